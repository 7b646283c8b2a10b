#pragma once
// A preference store that lives only in memory: the stand-in for tests and for runs that must not
// touch the player's progress. Save and Flush only count, so tests can check that a writer saved.
#include "engine/platform/preference_store.h"
#include "engine/platform/preference_values.h"

namespace zz {

class MemoryPreferenceStore : public PreferenceStore {
 public:
  int saveCount() const { return saveCount_; }
  int flushCount() const { return flushCount_; }
  const PreferenceValues& values() const { return values_; }

 protected:
  int DoGetInt(std::string_view key, int defaultValue) const override;
  std::string DoGetString(std::string_view key, std::string_view defaultValue) const override;
  void DoSetInt(std::string_view key, int value) override;
  void DoSetString(std::string_view key, std::string_view value) override;
  bool DoHasKey(std::string_view key) const override;
  void DoDeleteKey(std::string_view key) override;
  void DoDeleteAll() override;
  void DoSave() override;
  void DoFlush() override { ++flushCount_; }

 private:
  PreferenceValues values_;
  int saveCount_ = 0;
  int flushCount_ = 0;
};

}  // namespace zz
