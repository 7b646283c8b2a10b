#pragma once
// The player's progress on disk: one SQLite file in WAL mode, table
// prefs(key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER, text_value TEXT).
//
// The whole table is read into memory when the store opens, so reads never touch the disk. Writes
// change the memory copy and are remembered as pending; Save writes every pending change in one
// transaction. The destructor closes the file WITHOUT saving: the game saves explicitly at the
// moments it chooses, and whatever it wrote after its last Save is dropped, as when a phone kills the app.
//
// Nothing here fails towards the game:
//  - a missing file or directory is created;
//  - a file that is not a database, or whose table cannot be read, is moved aside to
//    "<path>.corrupt-<n>" (with its -wal/-shm companions), never deleted, and a fresh store starts;
//  - a FIFO, device or folder where the file should be is not touched: the store works in memory only;
//  - a file that can be read but not written (a read-only folder) is read, and the session's changes
//    stay in memory;
//  - when no file can be created at all, the store works in memory only for the session;
//  - a failed Save keeps its pending changes, so the next Save tries them again.
// Each of these is one line in the log.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/log.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/preference_values.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zz {

class SqlitePreferenceStore : public PreferenceStore {
  // Only Open constructs; explicit keeps "{}" from forging the key.
  struct PassKey {
    explicit PassKey() = default;
  };

 public:
  // Never null. The log must outlive the store.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, Log& log);

  SqlitePreferenceStore(PassKey, std::string path, Log& log);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  const std::string& path() const { return path_; }
  // False when the store fell back to memory only: nothing will reach the disk this session.
  bool persistent() const { return db_ != nullptr; }
  bool hasPendingChanges() const { return deleteAllPending_ || !pending_.empty(); }
  // The corrupt file moved aside at open, or empty.
  const std::string& movedAsidePath() const { return movedAsidePath_; }

 protected:
  int DoGetInt(std::string_view key, int defaultValue) const override;
  std::string DoGetString(std::string_view key, std::string_view defaultValue) const override;
  void DoSetInt(std::string_view key, int value) override;
  void DoSetString(std::string_view key, std::string_view value) override;
  bool DoHasKey(std::string_view key) const override;
  void DoDeleteKey(std::string_view key) override;
  void DoDeleteAll() override;
  void DoSave() override;

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  enum class OpenResult { Ok, Corrupt, Failed };

  void OpenOrRecover();
  OpenResult TryOpen(std::string& error);
  // The saved progress of a file that cannot be written; the session then runs in memory.
  bool OpenReadOnly(std::string& error);
  bool MoveAside(std::string& error);
  bool WritePending(std::string& error);
  // Whether the memory copy already holds exactly this value under the key.
  bool Holds(std::string_view key, int value) const;
  bool Holds(std::string_view key, std::string_view value) const;

  std::string path_;
  Log& log_;
  PreferenceValues cache_;
  // Keys changed since the last successful Save: a value to write, or nullopt to delete.
  std::map<std::string, std::optional<PreferenceValue>, std::less<>> pending_;
  // Set by DeleteAll: the table is emptied before the pending keys are written.
  bool deleteAllPending_ = false;
  std::string movedAsidePath_;
  bool readOnly_ = false;  // the saved progress was read from a file that cannot be written

  // Declared before the statements so they are finalized first.
  DbHandle db_;
  Statement upsert_;
  Statement deleteOne_;
  Statement deleteAll_;
};

}  // namespace zz
