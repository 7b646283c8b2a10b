#include "engine/platform/sqlite_preference_store.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace zz {

namespace {

constexpr int kKindInt = 0;
constexpr int kKindText = 1;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT)";
constexpr const char* kSelectAll = "SELECT key, kind, int_value, text_value FROM prefs";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kDeleteOne = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kBegin = "BEGIN IMMEDIATE";  // takes the write lock up front: a busy file fails here
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";

// Entries made with the store for keys set in play (the memory copy's and the pending changes'), so
// a key written for the first time allocates nothing.
constexpr std::size_t kKeptEntries = 32;

// Another copy of the game mid-save is waited for only briefly: a failed save is retried at the next
// one anyway.
constexpr int kBusyTimeoutMs = 200;

// Candidates for "<path>.corrupt-<n>"; more than this many moved-aside files means something else is wrong.
constexpr int kMaxCorruptCopies = 1000;

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// One row of kSelectAll into the map; false for a row that holds no valid value of its kind.
bool LoadRow(sqlite3_stmt* row, PreferenceValues& into) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) return false;
  const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
  if (kind == kKindInt && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(row, 2);
    if (value < INT_MIN || value > INT_MAX) return false;
    into.Set(ColumnText(row, 0), static_cast<int>(value));
    return true;
  }
  if (kind == kKindText && sqlite3_column_type(row, 3) == SQLITE_TEXT) {
    into.Set(ColumnText(row, 0), ColumnText(row, 3));
    return true;
  }
  return false;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_STATIC: the text outlives the step that uses it.
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// SQLite meets a garbage file only after it has opened (and may tidy away) the -wal and -shm
// beside it, so plain garbage is recognised here first. An empty file is a database that has not
// been written yet (its pages may still sit in the WAL), so it passes.
bool HasDatabaseHeader(const std::string& path) {
  static constexpr char kHeader[] = "SQLite format 3";  // 16 bytes with the terminating zero
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;  // missing or unreadable: leave the verdict to SQLite
  char bytes[sizeof kHeader] = {};
  in.read(bytes, sizeof bytes);
  if (in.gcount() == 0) return true;
  return in.gcount() == sizeof bytes && std::memcmp(bytes, kHeader, sizeof bytes) == 0;
}

struct Finalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using ReadStatement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Reads every row of the table, if the file has one, into `loaded`. SQLITE_OK, or the failing code with
// `layout` set when the table (or a view or index of its name) has a layout the store cannot use.
int ReadRows(sqlite3* db, PreferenceValues& loaded, int& skipped, bool& found, bool& layout) {
  found = layout = false;
  sqlite3_stmt* raw = nullptr;
  // Names are matched as SQLite matches them: "PREFS" is the same table.
  int rc = sqlite3_prepare_v2(
      db, "SELECT 1 FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE AND type IN ('table', 'view', 'index')",
      -1, &raw, nullptr);
  ReadStatement exists(raw);
  if (rc == SQLITE_OK) rc = sqlite3_step(exists.get());
  if (rc == SQLITE_DONE) return SQLITE_OK;
  if (rc != SQLITE_ROW) return rc;
  found = true;
  raw = nullptr;
  rc = sqlite3_prepare_v2(db, kSelectAll, -1, &raw, nullptr);
  ReadStatement select(raw);
  if (rc != SQLITE_OK) {
    layout = true;  // some other layout
    return rc;
  }
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    if (!LoadRow(select.get(), loaded)) ++skipped;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A file: URI for `path`, for the query parameters only URIs can carry.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    } else {
      uri.push_back(static_cast<char>(c));
    }
  }
  return uri + query;
}

bool PathExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

void SqlitePreferenceStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, Log& log) {
  auto store = std::make_unique<SqlitePreferenceStore>(PassKey{}, path, log);
  store->OpenOrRecover();
  store->cache_.KeepRoom(kKeptEntries);
  {
    Changes made;
    store->spareEntries_.reserve(2 * kKeptEntries);
    for (std::size_t i = 0; i < kKeptEntries; ++i) {
      std::string key(PreferenceValues::kKeptKeyRoom, ' ');
      made.emplace(key + std::to_string(i), std::nullopt);
    }
    store->Recycle(made);
    store->entriesMade_ = kKeptEntries;
  }
  if (store->db_) {
    try {
      store->writer_ = std::thread([raw = store.get()] { raw->WriterLoop(); });
    } catch (const std::system_error& e) {
      log.Error("preference store '" + path + "' cannot start its writer (" + e.what() +
                "); progress is kept in memory only");
      for (Statement* statement : {&store->upsert_, &store->deleteOne_, &store->deleteAll_, &store->begin_,
                                   &store->commit_, &store->rollback_})
        statement->reset();
      store->db_.reset();
    }
  }
  return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(PassKey, std::string path, Log& log) : path_(std::move(path)), log_(log) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (writer_.joinable()) {
    Flush();  // every save made is written first
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    writer_.join();
  }
  if (db_ && hasPendingChanges()) {
    log_.Info("preference store '" + path_ + "' closed with " +
              std::to_string(pending_.size() + retry_.size() + (deleteAllPending_ || retryDeleteAll_ ? 1 : 0)) +
              " unsaved change(s); they were never saved and are dropped");
  }
}

bool SqlitePreferenceStore::hasPendingChanges() const {
  std::lock_guard lock(mutex_);
  return deleteAllPending_ || !pending_.empty() || queuedDeleteAll_ || !queued_.empty() || writing_ ||
         retryDeleteAll_ || !retry_.empty();
}

void SqlitePreferenceStore::OpenOrRecover() {
  if (path_.empty()) {
    log_.Error("preference store has no file path; progress is kept in memory only");
    return;
  }

  const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) {
      log_.Error("cannot create the folder '" + parent.string() + "' for the preference store (" + ec.message() +
                 "); progress is kept in memory only");
      return;
    }
  }

  // A FIFO or a device there would block the header check, or SQLite, for ever.
  std::error_code statusError;
  const auto status = std::filesystem::status(path_, statusError);  // a symlink to a file is fine
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    log_.Error("preference store '" + path_ + "' is not a regular file; progress is kept in memory only");
    return;
  }

  std::string error;
  OpenResult result = OpenResult::Corrupt;
  if (HasDatabaseHeader(path_)) {
    result = TryOpen(error);
  } else {
    error = "not a database file";
  }
  if (result == OpenResult::Corrupt) {
    std::string moveError;
    if (!MoveAside(moveError)) {
      log_.Error("preference store '" + path_ + "' is unreadable (" + error + ") and cannot be moved aside (" +
                 moveError + "); progress is kept in memory only");
      return;
    }
    log_.Error("preference store '" + path_ + "' was unreadable (" + error + "); moved it to '" + movedAsidePath_ +
               "' and started an empty store");
    result = TryOpen(error);
  }
  if (result != OpenResult::Ok) {
    std::string readError;
    if (OpenReadOnly(readError)) {
      log_.Error("preference store '" + path_ + "' cannot be written (" + error +
                 "); the saved progress is read, but this session's changes will not be kept");
      return;
    }
    log_.Error("cannot open the preference store '" + path_ + "' (" + error + "); progress is kept in memory only");
  }
}

bool SqlitePreferenceStore::OpenReadOnly(std::string& error) {
  // "mode=ro" reads a WAL file where its -shm exists or can be made; in a folder where nothing can be
  // made, "immutable=1" reads the file as it stands (a clean exit leaves no -wal to miss).
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    sqlite3* rawDb = nullptr;
    int rc = sqlite3_open_v2(FileUri(path_, query).c_str(), &rawDb, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    DbHandle db(rawDb);
    PreferenceValues loaded;
    int skipped = 0;
    bool found = false, layout = false;
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
      rc = ReadRows(db.get(), loaded, skipped, found, layout);
    }
    if (rc == SQLITE_OK) {
      cache_ = std::move(loaded);
      readOnly_ = true;
      return true;
    }
    error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
    // A busy or broken file is not read past its locks.
    const int primary = rc & 0xff;
    if (primary != SQLITE_READONLY && primary != SQLITE_CANTOPEN) return false;
  }
  return false;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::TryOpen(std::string& error) {
  sqlite3* rawDb = nullptr;
  const int openRc = sqlite3_open_v2(path_.c_str(), &rawDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbHandle db(rawDb);  // a failed open still hands out a handle that must be closed
  if (openRc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(openRc);
    return IsCorruption(openRc) ? OpenResult::Corrupt : OpenResult::Failed;
  }
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

  // A locked or unwritable file is not corrupt: only NOTADB/CORRUPT (and a table we cannot read)
  // justify moving the player's file aside.
  const auto fail = [&](int rc, bool schemaProblem = false) {
    error = sqlite3_errmsg(db.get());
    const bool corrupt = IsCorruption(rc) || (schemaProblem && (rc & 0xff) == SQLITE_ERROR);
    return corrupt ? OpenResult::Corrupt : OpenResult::Failed;
  };
  const auto prepare = [&](const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
    out.reset(raw);
    return rc;
  };

  // Everything is read, and every write prepared, before anything is written: a file that turns out
  // to be broken is moved aside exactly as it was found.
  PreferenceValues loaded;
  int skipped = 0;
  bool found = false, layout = false;
  if (const int rc = ReadRows(db.get(), loaded, skipped, found, layout); rc != SQLITE_OK) return fail(rc, layout);
  Statement upsert, deleteOne, deleteAll, begin, commit, rollback;
  const std::pair<const char*, Statement*> writers[] = {{kUpsert, &upsert}, {kDeleteOne, &deleteOne},
                                                        {kDeleteAll, &deleteAll}, {kBegin, &begin},
                                                        {kCommit, &commit}, {kRollback, &rollback}};
  const auto prepareWriters = [&] {
    for (const auto& [sql, statement] : writers)
      if (const int rc = prepare(sql, *statement); rc != SQLITE_OK) return rc;
    return SQLITE_OK;
  };
  if (found) {
    if (const int rc = prepareWriters(); rc != SQLITE_OK) return fail(rc, true);
  }

  {
    Statement journal;
    int rc = prepare("PRAGMA journal_mode=WAL", journal);
    if (rc == SQLITE_OK) rc = sqlite3_step(journal.get());
    if (rc != SQLITE_ROW) return fail(rc);
    const std::string mode = ColumnText(journal.get(), 0);
    if (mode != "wal") log_.Warning("preference store '" + path_ + "' runs in journal mode '" + mode + "', not WAL");
  }
  // WAL with NORMAL sync survives a crash of the game; only a power cut may drop the latest saves.
  if (const int rc = sqlite3_exec(db.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return fail(rc);
  if (!found) {
    if (const int rc = sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr); rc != SQLITE_OK)
      return fail(rc, true);
    if (const int rc = prepareWriters(); rc != SQLITE_OK) return fail(rc, true);
  }

  if (skipped > 0) {
    // Rows the game never writes (another tool, an older layout); they stay in the file untouched.
    log_.Warning("preference store '" + path_ + "': ignored " + std::to_string(skipped) +
                 " row(s) without a valid integer or text value");
  }
  cache_ = std::move(loaded);
  db_ = std::move(db);
  upsert_ = std::move(upsert);
  deleteOne_ = std::move(deleteOne);
  deleteAll_ = std::move(deleteAll);
  begin_ = std::move(begin);
  commit_ = std::move(commit);
  rollback_ = std::move(rollback);
  return OpenResult::Ok;
}

bool SqlitePreferenceStore::MoveAside(std::string& error) {
  namespace fs = std::filesystem;
  for (int n = 1; n <= kMaxCorruptCopies; ++n) {
    const std::string target = path_ + ".corrupt-" + std::to_string(n);
    if (PathExists(target) || PathExists(target + "-wal") || PathExists(target + "-shm")) continue;

    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) {
      error = "rename to '" + target + "' failed: " + ec.message();
      return false;
    }
    // The companions go too: a stale WAL next to a fresh file would be replayed into it.
    for (const char* suffix : kCompanionSuffixes) {
      const std::string companion = path_ + suffix;
      if (!PathExists(companion)) continue;
      fs::rename(companion, target + suffix, ec);
      if (ec) {
        error = "rename of '" + companion + "' failed: " + ec.message();
        return false;
      }
    }
    movedAsidePath_ = target;
    return true;
  }
  error = "too many '" + path_ + ".corrupt-*' files";
  return false;
}

int SqlitePreferenceStore::DoGetInt(std::string_view key, int defaultValue) const {
  return cache_.GetInt(key, defaultValue);
}

std::string SqlitePreferenceStore::DoGetString(std::string_view key, std::string_view defaultValue) const {
  return cache_.GetString(key, defaultValue);
}

bool SqlitePreferenceStore::DoHasKey(std::string_view key) const { return cache_.Has(key); }

// The memory copy is what the file holds plus what is pending, so an equal value there needs no write.
bool SqlitePreferenceStore::Holds(std::string_view key, int value) const {
  const PreferenceValue* held = cache_.Find(key);
  const int* number = held ? std::get_if<int>(held) : nullptr;
  return number && *number == value;
}

bool SqlitePreferenceStore::Holds(std::string_view key, std::string_view value) const {
  const PreferenceValue* held = cache_.Find(key);
  const std::string* text = held ? std::get_if<std::string>(held) : nullptr;
  return text && *text == value;
}

SqlitePreferenceStore::Changes::iterator SqlitePreferenceStore::PendingEntry(std::string_view key) {
  if (auto it = pending_.find(key); it != pending_.end()) return it;
  std::lock_guard lock(mutex_);
  if (spareEntries_.empty()) {
    // Room to recycle it too, made now while this allocates anyway.
    ++entriesMade_;
    if (spareEntries_.capacity() < entriesMade_) spareEntries_.reserve(2 * entriesMade_);
    return pending_.emplace(std::string(key), std::nullopt).first;
  }
  Changes::node_type entry = std::move(spareEntries_.back());
  spareEntries_.pop_back();
  entry.key().assign(key);
  return pending_.insert(std::move(entry)).position;
}

void SqlitePreferenceStore::DoSetInt(std::string_view key, int value) {
  if (Holds(key, value)) return;
  cache_.Set(key, value);
  PendingEntry(key)->second = PreferenceValue(value);
}

void SqlitePreferenceStore::DoSetString(std::string_view key, std::string_view value) {
  if (Holds(key, value)) return;
  cache_.SetText(key, value);
  std::optional<PreferenceValue>& change = PendingEntry(key)->second;
  if (std::string* text = change ? std::get_if<std::string>(&*change) : nullptr) {
    text->assign(value);
  } else {
    change.emplace(std::in_place_type<std::string>, value);
  }
}

void SqlitePreferenceStore::DoDeleteKey(std::string_view key) {
  cache_.Erase(key);
  PendingEntry(key)->second = std::nullopt;
}

void SqlitePreferenceStore::DoDeleteAll() {
  cache_.Clear();
  // Everything written before is wiped by the table-wide delete, so those entries are moot.
  std::lock_guard lock(mutex_);
  Recycle(pending_);
  deleteAllPending_ = true;
}

void SqlitePreferenceStore::Recycle(Changes& changes) {
  while (!changes.empty()) spareEntries_.push_back(changes.extract(changes.begin()));
}

void SqlitePreferenceStore::Merge(Changes& from, Changes& into, bool fromIsNewer) {
  while (!from.empty()) {
    Changes::node_type entry = from.extract(from.begin());
    if (auto it = into.find(entry.key()); it != into.end()) {
      if (fromIsNewer) it->second = std::move(entry.mapped());
      spareEntries_.push_back(std::move(entry));
    } else {
      into.insert(std::move(entry));
    }
  }
}

void SqlitePreferenceStore::DoSave() {
  if (!db_) {
    if (!deleteAllPending_ && pending_.empty()) return;
    if (!warnedNotKept_) {
      warnedNotKept_ = true;
      log_.Warning("preference store '" + path_ + (readOnly_ ? "' is read-only; this session's changes will not be kept"
                                                             : "' is in memory only; progress is not written to disk"));
    }
    return;
  }
  ReportFailure();  // a save that failed since the last one
  {
    std::lock_guard lock(mutex_);
    if (!deleteAllPending_ && pending_.empty() && retry_.empty() && !retryDeleteAll_) return;
    if (deleteAllPending_) {
      Recycle(queued_);
      Recycle(retry_);
      retryDeleteAll_ = false;
      queuedDeleteAll_ = true;
      deleteAllPending_ = false;
    } else {
      QueueRetry();
    }
    Merge(pending_, queued_, true);
  }
  wake_.notify_one();
}

void SqlitePreferenceStore::QueueRetry() {
  Merge(retry_, queued_, false);
  queuedDeleteAll_ = queuedDeleteAll_ || std::exchange(retryDeleteAll_, false);
}

bool SqlitePreferenceStore::Flush() {
  if (!writer_.joinable()) return false;  // nothing reaches a file
  {
    std::unique_lock lock(mutex_);
    // A save that failed gets one more try here, not only at the next save: the game may be about to
    // end (closing, or sent to the background where the system may end it).
    if (!retry_.empty() || retryDeleteAll_) {
      QueueRetry();
      wake_.notify_one();
    }
    idle_.wait(lock, [this] { return !writing_ && !queuedDeleteAll_ && queued_.empty(); });
  }
  ReportFailure();
  std::lock_guard lock(mutex_);
  return retry_.empty() && !retryDeleteAll_;
}

bool SqlitePreferenceStore::ReportFailure() {
  std::string error;
  {
    std::lock_guard lock(mutex_);
    error.swap(failure_);
  }
  if (error.empty()) return false;
  log_.Error("cannot save the preference store '" + path_ + "' (" + error + "); will retry at the next save");
  return true;
}

void SqlitePreferenceStore::WriterLoop() {
  Changes batch;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || queuedDeleteAll_ || !queued_.empty(); });
    if (!queuedDeleteAll_ && queued_.empty()) return;  // closing, and every save is written
    batch.swap(queued_);
    const bool deleteAll = std::exchange(queuedDeleteAll_, false);
    writing_ = true;
    lock.unlock();
    std::string error;
    const bool written = Write(batch, deleteAll, error);
    lock.lock();
    writing_ = false;
    if (written) {
      Recycle(batch);
      failure_.clear();  // what failed before went out with this one
    } else {
      failure_ = error.empty() ? "unknown error" : error;
      if (queuedDeleteAll_) {
        Recycle(batch);  // a later save wipes the table anyway
      } else if (!queued_.empty()) {
        Merge(batch, queued_, false);  // goes out with the later save already waiting
        queuedDeleteAll_ = deleteAll;
      } else {
        Merge(batch, retry_, false);  // goes out with the next Save
        retryDeleteAll_ = retryDeleteAll_ || deleteAll;
      }
    }
    idle_.notify_all();
  }
}

bool SqlitePreferenceStore::Write(const Changes& changes, bool deleteAll, std::string& error) {
  sqlite3* db = db_.get();
  // Steps a prepared statement once and leaves it ready for the next use.
  const auto run = [&](sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && error.empty()) error = sqlite3_errmsg(db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
  };
  const auto fail = [&] {
    if (!sqlite3_get_autocommit(db)) run(rollback_.get());
    return false;
  };

  if (!run(begin_.get())) return fail();
  if (deleteAll && !run(deleteAll_.get())) return fail();
  for (const auto& [key, change] : changes) {
    sqlite3_stmt* statement = change ? upsert_.get() : deleteOne_.get();
    BindText(statement, 1, key);
    if (change) {
      if (const int* number = std::get_if<int>(&*change)) {
        sqlite3_bind_int(statement, 2, kKindInt);
        sqlite3_bind_int(statement, 3, *number);
        sqlite3_bind_null(statement, 4);
      } else {
        sqlite3_bind_int(statement, 2, kKindText);
        sqlite3_bind_null(statement, 3);
        BindText(statement, 4, std::get<std::string>(*change));
      }
    }
    if (!run(statement)) return fail();
  }
  if (!run(commit_.get())) return fail();
  return true;
}

}  // namespace zz
