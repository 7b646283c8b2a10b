#pragma once
// The persistent key/value store of integers and texts that holds all of the player's progress.
// Reads never fail: an absent key yields the reader's default.
#include <functional>
#include <string>
#include <string_view>

namespace zz {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  int GetInt(std::string_view key, int defaultValue = 0) const { return DoGetInt(key, defaultValue); }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const {
    return DoGetString(key, defaultValue);
  }
  void SetInt(std::string_view key, int value) {
    DoSetInt(key, value);
    if (onIntWritten) onIntWritten(key, value);
  }
  void SetString(std::string_view key, std::string_view value) {
    DoSetString(key, value);
    if (onTextWritten) onTextWritten(key, value);
  }
  bool HasKey(std::string_view key) const { return DoHasKey(key); }
  void DeleteKey(std::string_view key) { DoDeleteKey(key); }
  void DeleteAll() { DoDeleteAll(); }
  // Writes every pending change to persistent storage.
  void Save() {
    DoSave();
    if (onSaved) onSaved();
  }
  // Waits until every save made so far has reached persistent storage (or failed and said so).
  void Flush() { DoFlush(); }

  // Observers for the trace; they see every write and save.
  std::function<void(std::string_view key, int value)> onIntWritten;
  std::function<void(std::string_view key, std::string_view value)> onTextWritten;
  std::function<void()> onSaved;

 protected:
  virtual int DoGetInt(std::string_view key, int defaultValue) const = 0;
  virtual std::string DoGetString(std::string_view key, std::string_view defaultValue) const = 0;
  virtual void DoSetInt(std::string_view key, int value) = 0;
  virtual void DoSetString(std::string_view key, std::string_view value) = 0;
  virtual bool DoHasKey(std::string_view key) const = 0;
  virtual void DoDeleteKey(std::string_view key) = 0;
  virtual void DoDeleteAll() = 0;
  virtual void DoSave() = 0;
  virtual void DoFlush() {}
};

}  // namespace zz
