#pragma once
// The player's progress on disk: one SQLite file in WAL mode, table
// prefs(key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER, text_value TEXT).
//
// The whole table is read into memory when the store opens, so reads never touch the disk. Writes
// change the memory copy and are remembered as pending; Save hands every pending change to the
// store's writer thread, which writes each save in one transaction, in the order they were made, so
// a save costs the frame that asks for it no disk work and no allocation. Flush waits until every
// save handed over is written (or has failed) and reports a failure; the destructor flushes the saves
// made, then closes the file WITHOUT saving what came after the last Save: the game saves explicitly
// at the moments it chooses, and whatever it wrote after its last Save is dropped, as when a phone
// kills the app.
//
// Nothing here fails towards the game:
//  - a missing file or directory is created;
//  - a file that is not a database, or whose table cannot be read, is moved aside to
//    "<path>.corrupt-<n>" (with its -wal/-shm companions), never deleted, and a fresh store starts;
//  - a FIFO, device or folder where the file should be is not touched: the store works in memory only;
//  - a file that can be read but not written (a read-only folder) is read, and the session's changes
//    stay in memory;
//  - when no file can be created at all, the store works in memory only for the session;
//  - a failed save keeps its changes, so the next Save tries them again (a later value of a key wins).
// Each of these is one line in the log, written by the thread that saves, flushes or closes the store.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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
  // Changes not yet written: pending, handed to the writer, or left by a failed save.
  bool hasPendingChanges() const;
  // Waits until every save made so far is written or has failed, and logs a failure; true when all
  // of them reached the file.
  bool Flush();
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
  void DoFlush() override { Flush(); }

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

  // Keys changed, each a value to write or nullopt to delete.
  using Changes = std::map<std::string, std::optional<PreferenceValue>, std::less<>>;

  void OpenOrRecover();
  OpenResult TryOpen(std::string& error);
  // The saved progress of a file that cannot be written; the session then runs in memory.
  bool OpenReadOnly(std::string& error);
  bool MoveAside(std::string& error);
  // On the writer thread: one save in one transaction.
  bool Write(const Changes& changes, bool deleteAll, std::string& error);
  void WriterLoop();
  // Under the lock: moves `from`'s entries into `into`, a key in both taking `from`'s value when it is
  // the newer, keeping or recycling the entries so nothing is allocated.
  void Merge(Changes& from, Changes& into, bool fromIsNewer);
  // Under the lock: the changes of a save that failed go out with the next write.
  void QueueRetry();
  void Recycle(Changes& changes);
  // An entry for a key pending in the game's thread: a recycled one when there is one.
  Changes::iterator PendingEntry(std::string_view key);
  // Logs the last failed save's error, once; true if there was one.
  bool ReportFailure();
  // Whether the memory copy already holds exactly this value under the key.
  bool Holds(std::string_view key, int value) const;
  bool Holds(std::string_view key, std::string_view value) const;

  std::string path_;
  Log& log_;
  PreferenceValues cache_;
  // The game's thread's changes since its last Save.
  Changes pending_;
  // Set by DeleteAll: the table is emptied before the pending keys are written.
  bool deleteAllPending_ = false;
  std::string movedAsidePath_;
  bool readOnly_ = false;  // the saved progress was read from a file that cannot be written
  bool warnedNotKept_ = false;

  // Shared with the writer thread, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a save to write, or the store closing
  std::condition_variable idle_;  // a save written or failed
  Changes queued_;                // saves handed over, merged, not yet taken
  bool queuedDeleteAll_ = false;
  Changes retry_;                 // a failed save's changes, handed over again with the next Save
  bool retryDeleteAll_ = false;
  bool writing_ = false;
  bool stop_ = false;
  std::string failure_;  // the last failed save's error, not yet logged
  // Entries of written saves, for pending keys to reuse: room for every entry there is.
  std::vector<Changes::node_type> spareEntries_;
  std::size_t entriesMade_ = 0;

  // Used only by the writer thread once it runs. Declared before the statements so they are
  // finalized first.
  DbHandle db_;
  Statement upsert_;
  Statement deleteOne_;
  Statement deleteAll_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  std::thread writer_;  // last: started when the file is open, joined first
};

}  // namespace zz
