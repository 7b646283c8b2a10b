// The preference store: the key/value contract shared by the memory and SQLite stores, and the
// SQLite store's persistence and recovery from broken files.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/memory_preference_store.h"
#include "engine/platform/sqlite_preference_store.h"
#include "engine/scene/world.h"

namespace zz {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test (and each parameter), removed afterwards.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    path_ = fs::path("/tmp") / ("zz-prefs-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A second, independent connection to the store's file: what another process would see.
class RawDb {
 public:
  explicit RawDb(const fs::path& path) {
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    db_.reset(raw);
  }
  void Exec(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (message ? message : "");
    sqlite3_free(message);
  }
  // First column of the first row as text.
  std::string Query(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
    std::string result;
    if (statement && sqlite3_step(statement) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      if (text) result = text;
    }
    sqlite3_finalize(statement);
    return result;
  }

 private:
  struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
  };
  std::unique_ptr<sqlite3, Closer> db_;
};

constexpr int kNoInt = -1;
constexpr const char* kNoText = "<none>";

// ---------------------------------------------------------------------------------------------
// The contract every store keeps. The SQLite store is checked twice: straight from its memory
// copy, and after Save and a reopen, which is where the kind of a value could get lost.

enum class StoreKind { Memory, Sqlite, SqliteReopened };

const char* StoreKindName(StoreKind kind) {
  switch (kind) {
    case StoreKind::Memory:
      return "Memory";
    case StoreKind::Sqlite:
      return "Sqlite";
    case StoreKind::SqliteReopened:
      return "SqliteReopened";
  }
  return "Unknown";
}

void PrintTo(StoreKind kind, std::ostream* out) { *out << StoreKindName(kind); }

struct ContractCase {
  const char* name;
  std::function<void(PreferenceStore&)> arrange;
  const char* key;
  int expectInt;           // read with default kNoInt
  std::string expectText;  // read with default kNoText
  bool expectHas;
};

const std::vector<ContractCase>& ContractCases() {
  static const std::vector<ContractCase> cases = {
      {"absent key gives the reader's default", [](PreferenceStore&) {}, "Coins", kNoInt, kNoText, false},
      {"integer reads back; a text reader gets its default", [](PreferenceStore& s) { s.SetInt("Coins", 42); }, "Coins",
       42, kNoText, true},
      {"numeric text is not an integer", [](PreferenceStore& s) { s.SetString("LastRoulette", "12345"); },
       "LastRoulette", kNoInt, "12345", true},
      {"zero is a value, not absence", [](PreferenceStore& s) { s.SetInt("PowerUp", 0); }, "PowerUp", 0, kNoText, true},
      {"empty text is a value, not absence", [](PreferenceStore& s) { s.SetString("Name", ""); }, "Name", kNoInt, "",
       true},
      {"later write wins",
       [](PreferenceStore& s) {
         s.SetInt("Coins", 1);
         s.SetInt("Coins", 2);
       },
       "Coins", 2, kNoText, true},
      {"later write changes the kind",
       [](PreferenceStore& s) {
         s.SetInt("Mixed", 1);
         s.SetString("Mixed", "one");
       },
       "Mixed", kNoInt, "one", true},
      {"keys are case-sensitive", [](PreferenceStore& s) { s.SetInt("coins", 5); }, "Coins", kNoInt, kNoText, false},
      {"delete removes the key",
       [](PreferenceStore& s) {
         s.SetInt("TotalCoins", 9);
         s.DeleteKey("TotalCoins");
       },
       "TotalCoins", kNoInt, kNoText, false},
      {"delete leaves other keys",
       [](PreferenceStore& s) {
         s.SetInt("Keep", 3);
         s.SetInt("Gone", 4);
         s.DeleteKey("Gone");
       },
       "Keep", 3, kNoText, true},
      {"delete of an absent key is harmless", [](PreferenceStore& s) { s.DeleteKey("Never"); }, "Never", kNoInt,
       kNoText, false},
      {"delete all removes every key",
       [](PreferenceStore& s) {
         s.SetInt("A", 1);
         s.SetString("B", "b");
         s.DeleteAll();
       },
       "B", kNoInt, kNoText, false},
      {"write after delete all stays",
       [](PreferenceStore& s) {
         s.SetInt("A", 1);
         s.DeleteAll();
         s.SetInt("A", 7);
       },
       "A", 7, kNoText, true},
  };
  return cases;
}

class StoreContractTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  StoreContractTest() { log.SetSink(capture.Sink()); }

  TempDir dir;
  LogCapture capture;
  Log log;
};

TEST_P(StoreContractTest, GetSetHasDelete) {
  for (size_t i = 0; i < ContractCases().size(); ++i) {
    const ContractCase& c = ContractCases()[i];
    SCOPED_TRACE(c.name);
    const std::string path = (dir.path() / ("case" + std::to_string(i) + ".db")).string();

    std::unique_ptr<PreferenceStore> store;
    if (GetParam() == StoreKind::Memory) {
      store = std::make_unique<MemoryPreferenceStore>();
    } else {
      store = SqlitePreferenceStore::Open(path, log);
    }
    c.arrange(*store);
    if (GetParam() == StoreKind::SqliteReopened) {
      store->Save();
      store.reset();
      store = SqlitePreferenceStore::Open(path, log);
    }

    EXPECT_EQ(store->GetInt(c.key, kNoInt), c.expectInt);
    EXPECT_EQ(store->GetString(c.key, kNoText), c.expectText);
    EXPECT_EQ(store->HasKey(c.key), c.expectHas);
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContractTest,
                         ::testing::Values(StoreKind::Memory, StoreKind::Sqlite, StoreKind::SqliteReopened),
                         [](const auto& info) { return std::string(StoreKindName(info.param)); });

TEST(MemoryPreferenceStoreTest, CountsSaves) {
  MemoryPreferenceStore store;
  store.SetInt("Coins", 1);
  store.Save();
  store.Save();
  EXPECT_EQ(store.saveCount(), 2);
}

// Saves are written on the store's own thread; a game sent to the background may be ended by the system
// without a word, so what was saved must be on disk before it goes.
TEST(MemoryPreferenceStoreTest, GoingToTheBackgroundWritesWhatWasSaved) {
  auto owned = std::make_unique<MemoryPreferenceStore>();
  MemoryPreferenceStore& store = *owned;
  Services services;
  services.prefs = std::move(owned);
  World world(std::move(services));
  world.SendApplicationPause(false);
  EXPECT_EQ(store.flushCount(), 0) << "coming back writes nothing";
  world.SendApplicationPause(true);
  EXPECT_EQ(store.flushCount(), 1);
}

// ---------------------------------------------------------------------------------------------
// The SQLite store on disk.

class SqliteStoreTest : public ::testing::Test {
 protected:
  SqliteStoreTest() { log.SetSink(capture.Sink()); }

  std::unique_ptr<SqlitePreferenceStore> Open() { return SqlitePreferenceStore::Open(path.string(), log); }

  TempDir dir;
  fs::path path = dir.path() / "progress.db";
  LogCapture capture;
  Log log;
};

TEST_F(SqliteStoreTest, MissingFileAndFolderAreCreatedInWalMode) {
  path = dir.path() / "deeper" / "still" / "progress.db";
  auto store = Open();
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(RawDb(path).Query("PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteStoreTest, SavedValuesSurviveAReopenUnsavedOnesDoNot) {
  {
    auto store = Open();
    store->SetInt("Coins", 120);
    store->SetString("LastRoulette", "639334944000000000");
    store->SetInt("Dropped", 1);
    store->Save();
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->hasPendingChanges());

    store->SetInt("Coins", 999);  // changed after the save
    store->SetInt("NeverSaved", 5);
    store->DeleteKey("Dropped");
    EXPECT_TRUE(store->hasPendingChanges());
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("Coins"), 120);
  EXPECT_EQ(store->GetString("LastRoulette"), "639334944000000000");
  EXPECT_EQ(store->GetInt("Dropped"), 1);
  EXPECT_FALSE(store->HasKey("NeverSaved"));
}

TEST_F(SqliteStoreTest, OneSaveWritesEveryKindOfChange) {
  {
    auto store = Open();
    store->SetInt("Old", 1);
    store->SetInt("Doomed", 2);
    store->Save();
  }
  {
    auto store = Open();
    store->DeleteKey("Doomed");
    store->SetInt("Old", 10);
    for (int i = 0; i < 50; ++i) store->SetInt("Item" + std::to_string(i), i);
    store->SetString("Language", "3");
    store->Save();
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("Doomed"));
  EXPECT_EQ(store->GetInt("Old"), 10);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(store->GetInt("Item" + std::to_string(i), -1), i);
  EXPECT_EQ(store->GetString("Language"), "3");
}

TEST_F(SqliteStoreTest, DeleteAllThenSaveLeavesAnEmptyFile) {
  {
    auto store = Open();
    store->SetInt("A", 1);
    store->SetString("B", "b");
    store->Save();
    store->DeleteAll();
    store->Save();
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("A"));
  EXPECT_FALSE(store->HasKey("B"));
  EXPECT_EQ(RawDb(path).Query("SELECT count(*) FROM prefs"), "0");
}

TEST_F(SqliteStoreTest, DeleteAllThenNewWritesKeepsOnlyTheNewOnes) {
  {
    auto store = Open();
    store->SetInt("Old", 1);
    store->Save();
    store->SetInt("AlsoOld", 2);
    store->DeleteAll();
    store->SetInt("101", 0);
    store->Save();
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("Old"));
  EXPECT_FALSE(store->HasKey("AlsoOld"));
  EXPECT_EQ(store->GetInt("101", -1), 0);
}

// Writing back what the file already holds leaves nothing to save (so a quiet session never touches
// the disk at exit); any real change, even one undone to another value, still reaches the file.
TEST_F(SqliteStoreTest, OnlyRealChangesArePendingAndEachIsSaved) {
  struct Case {
    const char* name;
    std::function<void(PreferenceStore&)> change;
    bool pending;
    int coins;          // "Coins" after a reopen (-1: gone or not an integer)
    std::string title;  // "Title" after a reopen
  };
  const Case cases[] = {
      {"same values", [](PreferenceStore& s) { s.SetInt("Coins", 120); s.SetString("Title", "Ninja"); }, false,
       120, "Ninja"},
      {"a new integer", [](PreferenceStore& s) { s.SetInt("Coins", 121); }, true, 121, "Ninja"},
      {"a new text", [](PreferenceStore& s) { s.SetString("Title", "Ninja!"); }, true, 120, "Ninja!"},
      {"changed and changed back", [](PreferenceStore& s) { s.SetInt("Coins", 5); s.SetInt("Coins", 120); }, true,
       120, "Ninja"},
      {"the same digits as a text", [](PreferenceStore& s) { s.SetString("Coins", "120"); }, true, -1, "Ninja"},
      {"deleted and written again", [](PreferenceStore& s) { s.DeleteKey("Coins"); s.SetInt("Coins", 120); }, true,
       120, "Ninja"},
      {"all deleted, one written again", [](PreferenceStore& s) { s.DeleteAll(); s.SetInt("Coins", 120); }, true,
       120, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(path);
    {
      auto store = Open();
      store->SetInt("Coins", 120);
      store->SetString("Title", "Ninja");
      store->Save();
    }
    {
      auto store = Open();
      c.change(*store);
      EXPECT_EQ(store->hasPendingChanges(), c.pending);
      store->Save();
      EXPECT_TRUE(store->Flush());
      EXPECT_FALSE(store->hasPendingChanges());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins", -1), c.coins);
    EXPECT_EQ(store->GetString("Title"), c.title);
  }
}

// Keys and values go in as bound parameters, so nothing in them is read as SQL or cut short.
TEST_F(SqliteStoreTest, UnusualKeysAndValuesRoundTrip) {
  const std::string injection = "a'b\"c; DROP TABLE prefs; --";
  const std::string withNul("before\0after", 12);
  const std::string longText(100000, 'x');
  struct IntCase {
    std::string key;
    int value;
  };
  struct TextCase {
    std::string key;
    std::string value;
  };
  const std::vector<IntCase> ints = {{injection, 7}, {"Min", INT_MIN}, {"Max", INT_MAX}, {"", 5}};
  const std::vector<TextCase> texts = {{"Injection", injection},
                                       {"Unicode", "Zadoziz \xE5\xBF\x8D\xE8\x80\x85"},
                                       {"Nul", withNul},
                                       {withNul, "key with a nul"},
                                       {"Long", longText}};
  {
    auto store = Open();
    for (const auto& c : ints) store->SetInt(c.key, c.value);
    for (const auto& c : texts) store->SetString(c.key, c.value);
    store->Save();
  }
  auto store = Open();
  for (const auto& c : ints) EXPECT_EQ(store->GetInt(c.key, -1), c.value) << "key " << c.key;
  for (const auto& c : texts) EXPECT_EQ(store->GetString(c.key), c.value) << "key " << c.key;
  EXPECT_EQ(RawDb(path).Query("SELECT count(*) FROM prefs"), std::to_string(ints.size() + texts.size()));
}

TEST_F(SqliteStoreTest, ReadsComeFromMemoryNotFromTheFile) {
  auto store = Open();
  store->SetInt("Coins", 50);
  store->Save();
  store->Flush();

  RawDb(path).Exec("DELETE FROM prefs");
  EXPECT_EQ(store->GetInt("Coins"), 50);
  EXPECT_TRUE(store->HasKey("Coins"));
}

// Rows the game never writes (another tool, a hand edit) are skipped; the good ones still load.
TEST_F(SqliteStoreTest, RowsWithoutAValidValueAreIgnored) {
  {
    RawDb raw(path);
    raw.Exec(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT);"
        "INSERT INTO prefs VALUES('GoodInt', 0, 4, NULL);"
        "INSERT INTO prefs VALUES('GoodText', 1, NULL, 'hello');"
        "INSERT INTO prefs VALUES('NullText', 1, NULL, NULL);"
        "INSERT INTO prefs VALUES('TooBig', 0, 1099511627776, NULL);"
        "INSERT INTO prefs VALUES('TextInIntColumn', 0, 'abc', NULL);"
        "INSERT INTO prefs VALUES('UnknownKind', 7, 1, 'x');"
        "INSERT INTO prefs VALUES(NULL, 0, 1, NULL);");
  }
  auto store = Open();
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(store->movedAsidePath().empty());
  EXPECT_EQ(store->GetInt("GoodInt"), 4);
  EXPECT_EQ(store->GetString("GoodText"), "hello");
  for (const char* key : {"NullText", "TooBig", "TextInIntColumn", "UnknownKind"}) {
    EXPECT_FALSE(store->HasKey(key)) << key;
  }
  EXPECT_TRUE(capture.Contains("ignored 5 row(s)"));
}

struct CorruptCase {
  const char* name;
  std::function<void(const fs::path&)> spoil;
};

void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

class SqliteCorruptFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(SqliteCorruptFileTest, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().spoil(path);
  const std::string oldBytes = ReadFile(path);
  ASSERT_FALSE(oldBytes.empty());

  {
    auto store = Open();
    EXPECT_TRUE(store->persistent());
    EXPECT_FALSE(store->HasKey("Coins"));
    const fs::path aside = path.string() + ".corrupt-1";
    EXPECT_EQ(store->movedAsidePath(), aside.string());
    EXPECT_TRUE(ReadFile(aside) == oldBytes) << "the moved file must keep the old bytes";
    EXPECT_TRUE(capture.Contains("moved it to '" + aside.string() + "'"))
        << "log: " << testing::PrintToString(capture.lines);
    EXPECT_EQ(capture.lines.size(), 1u);

    store->SetInt("Coins", 3);
    store->Save();
  }
  EXPECT_EQ(Open()->GetInt("Coins"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Spoils, SqliteCorruptFileTest,
    ::testing::Values(
        CorruptCase{"GarbageBytes",
                    [](const fs::path& p) {
                      std::string garbage;
                      for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 37 + 11) % 256));
                      WriteFile(p, garbage);
                    }},
        CorruptCase{"TextFile", [](const fs::path& p) { WriteFile(p, "coins=999\nthis is not a database\n"); }},
        CorruptCase{
            "HeaderThenGarbage",
            [](const fs::path& p) { WriteFile(p, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a')); }},
        CorruptCase{"TableOfAnotherLayout",
                    [](const fs::path& p) { RawDb(p).Exec("CREATE TABLE prefs(name TEXT, data BLOB)"); }},
        // Both are found broken only when the store prepares its writes: that must happen before the
        // switch to WAL rewrites the header, so the moved copy is the file as it was.
        CorruptCase{"ViewNamedPrefs", [](const fs::path& p) { RawDb(p).Exec("CREATE VIEW prefs AS SELECT 1 AS key"); }},
        CorruptCase{"TableInCapitals",
                    [](const fs::path& p) { RawDb(p).Exec("CREATE TABLE PREFS(name TEXT, data BLOB)"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, EveryCorruptCopyIsKept) {
  WriteFile(path, std::string(2048, 'A'));
  Open();
  WriteFile(path, std::string(2048, 'B'));
  Open();

  EXPECT_TRUE(ReadFile(path.string() + ".corrupt-1") == std::string(2048, 'A'));
  EXPECT_TRUE(ReadFile(path.string() + ".corrupt-2") == std::string(2048, 'B'));
}

// A write-ahead log left beside a garbage file goes with it; otherwise the fresh file would get it.
TEST_F(SqliteStoreTest, CompanionFilesMoveWithTheCorruptFile) {
  WriteFile(path, std::string(2048, 'A'));
  WriteFile(path.string() + "-wal", "old log");
  WriteFile(path.string() + "-shm", "old index");
  Open();
  EXPECT_EQ(ReadFile(path.string() + ".corrupt-1-wal"), "old log");
  EXPECT_EQ(ReadFile(path.string() + ".corrupt-1-shm"), "old index");
}

struct UnwritableCase {
  const char* name;
  std::function<fs::path(const fs::path& dir)> makePath;
};

void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }

class SqliteUnwritableTest : public SqliteStoreTest, public ::testing::WithParamInterface<UnwritableCase> {};

// Tests may run as root, where permission bits do not stop anything, so the blockers are
// structural: a file where a folder should be, a folder where the file should be.
TEST_P(SqliteUnwritableTest, FallsBackToMemoryAndKeepsWorking) {
  path = GetParam().makePath(dir.path());
  auto store = Open();
  EXPECT_FALSE(store->persistent());
  EXPECT_TRUE(capture.Contains("memory only")) << testing::PrintToString(capture.lines);

  store->SetInt("Coins", 12);
  store->SetString("Name", "zz");
  store->Save();
  store->Save();
  EXPECT_EQ(store->GetInt("Coins"), 12);
  EXPECT_EQ(store->GetString("Name"), "zz");
  EXPECT_TRUE(store->hasPendingChanges());
}

INSTANTIATE_TEST_SUITE_P(Blockers, SqliteUnwritableTest,
                         ::testing::Values(UnwritableCase{"FileWhereAFolderShouldBe",
                                                          [](const fs::path& d) {
                                                            WriteFile(d / "blocker", "x");
                                                            return d / "blocker" / "sub" / "progress.db";
                                                          }},
                                           UnwritableCase{"FolderWhereTheFileShouldBe",
                                                          [](const fs::path& d) {
                                                            fs::create_directories(d / "progress.db");
                                                            return d / "progress.db";
                                                          }},
                                           UnwritableCase{"NoPath", [](const fs::path&) { return fs::path(); }},
                                           // Reading it would wait for a writer for ever.
                                           UnwritableCase{"FifoWhereTheFileShouldBe",
                                                          [](const fs::path& d) {
                                                            EXPECT_EQ(::mkfifo((d / "progress.db").c_str(), 0600), 0);
                                                            return d / "progress.db";
                                                          }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A data folder the player may read but not write (a read-only mount, another user's folder): the saved
// progress is played with, and the log says this session's changes will not be kept. The file is in WAL
// mode as the game leaves it, or in rollback mode as an older copy may be.
class SqliteReadOnlyTest : public SqliteStoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SqliteReadOnlyTest, KeepsTheSavedProgressAndSaysChangesAreNotKept) {
  {
    auto store = Open();
    store->SetInt("Coins", 42);
    store->SetString("Name", "zz");
    store->Save();
  }
  if (!GetParam()) RawDb(path).Exec("PRAGMA journal_mode=DELETE");
  const std::string before = ReadFile(path);
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // Permission bits do not stop root, so the child gives root up first.
  const auto readOnlySession = [&] {
    if (::getuid() == 0 && ::setuid(65534) != 0) std::_Exit(3);
    bool ok = false;
    {
      LogCapture lines;
      Log childLog;
      childLog.SetSink(lines.Sink());
      auto store = SqlitePreferenceStore::Open(path.string(), childLog);
      ok = store->GetInt("Coins", -1) == 42 && store->GetString("Name", "") == "zz" && !store->persistent() &&
           lines.Contains("will not be kept");
      store->SetInt("Coins", 50);
      store->Save();
      ok = ok && store->GetInt("Coins", -1) == 50;
      if (!ok)
        std::fprintf(stderr, "coins %d, log: %s\n", store->GetInt("Coins", -1),
                     testing::PrintToString(lines.lines).c_str());
    }
    std::exit(ok ? 0 : 1);
  };
  EXPECT_EXIT(readOnlySession(), ::testing::ExitedWithCode(0), "");
  fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(ReadFile(path) == before) << "nothing is written, nothing moved aside";
  EXPECT_FALSE(fs::exists(path.string() + ".corrupt-1"));
}

INSTANTIATE_TEST_SUITE_P(Journals, SqliteReadOnlyTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Wal" : "Rollback"); });

// Another process holding the write lock makes a save fail; nothing is lost and the next save
// writes it all, a later value of a key winning over the failed save's.
TEST_F(SqliteStoreTest, FailedSaveKeepsChangesForTheNextSave) {
  auto store = Open();
  store->SetInt("Coins", 77);
  store->SetInt("Lives", 1);
  store->DeleteKey("Gone");
  {
    RawDb other(path);
    other.Exec("BEGIN IMMEDIATE");
    store->Save();
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(capture.Contains("cannot save")) << testing::PrintToString(capture.lines);
    EXPECT_TRUE(store->hasPendingChanges());
    other.Exec("ROLLBACK");
  }
  store->SetString("Later", "yes");
  store->SetInt("Lives", 2);
  store->Save();
  EXPECT_TRUE(store->Flush());
  EXPECT_FALSE(store->hasPendingChanges());
  store.reset();

  store = Open();
  EXPECT_EQ(store->GetInt("Coins"), 77);
  EXPECT_EQ(store->GetInt("Lives"), 2);
  EXPECT_EQ(store->GetString("Later"), "yes");
}

// A save that failed is tried again by a flush (the game closing or going to the background), not
// only by a later save, and once it is written no failure is left to report.
TEST_F(SqliteStoreTest, AFlushTriesAFailedSaveAgain) {
  auto store = Open();
  store->SetInt("Coins", 41);
  {
    RawDb other(path);
    other.Exec("BEGIN IMMEDIATE");
    store->Save();
    EXPECT_FALSE(store->Flush());
    other.Exec("ROLLBACK");
  }
  capture.lines.clear();
  EXPECT_TRUE(store->Flush());
  EXPECT_FALSE(store->hasPendingChanges());
  store->Save();
  EXPECT_TRUE(store->Flush());
  EXPECT_FALSE(capture.Contains("cannot save")) << testing::PrintToString(capture.lines);
  {
    auto reader = Open();
    EXPECT_EQ(reader->GetInt("Coins"), 41) << "on disk while the first store is still open";
  }
}

// Saves are written by the store's own thread, one after another in the order they were made: many
// saves in a row, each changing keys the one before changed, end with the last values in the file,
// and closing the store writes every save made before it goes.
TEST_F(SqliteStoreTest, SavesInARowAreWrittenInOrderAndAllBeforeClosing) {
  const auto named = [](const char* stem, int n) {
    std::string name = stem;
    name += std::to_string(n);
    return name;
  };
  {
    auto store = Open();
    for (int i = 1; i <= 200; ++i) {
      store->SetInt("Coins", i);
      store->SetString("Name", named("n", i % 7));
      if (i % 50 == 0) store->DeleteKey("Name");
      if (i == 120) store->DeleteAll();
      store->SetInt(named("Key", i % 40), i);
      store->Save();
    }
    store->SetInt("Unsaved", 1);  // never saved: dropped at close
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("Coins"), 200);
  EXPECT_FALSE(store->HasKey("Name")) << "deleted by the last save that touched it";
  EXPECT_FALSE(store->HasKey("Unsaved"));
  for (int k = 0; k < 40; ++k) EXPECT_EQ(store->GetInt(named("Key", k)), 160 + (k == 0 ? 40 : k));
  EXPECT_EQ(RawDb(path).Query("SELECT count(*) FROM prefs"), "41");
}

// A locked file is busy, not broken: it must never be moved aside.
TEST_F(SqliteStoreTest, LockedFileIsNotTreatedAsCorrupt) {
  Open()->Save();
  RawDb other(path);
  other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE");
  auto store = Open();
  EXPECT_FALSE(store->persistent());
  EXPECT_FALSE(fs::exists(path.string() + ".corrupt-1"));
  other.Exec("ROLLBACK");
}

}  // namespace
}  // namespace zz
