/*
 * Tests the lookup of translated terms, first against small language files written to a temporary
 * folder and then against the tables in the source tree. The first fixture writes a list and three
 * languages before each test; a test may overwrite or delete some of them, then calls Open, which
 * builds a world over that folder and sends its log to a capture. Files therefore have to be in
 * place before Open, or be picked up later through Reload. Parameterised suites cover the fallback
 * order and broken files, while single tests cover the list, change notifications and reloading.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/scene/world.h"
#include "engine/ui/localization.h"

namespace zz {
namespace {

namespace fs = std::filesystem;

// A world over a content root of its own, so each test writes the language files it needs.
class LocalizationTest : public ::testing::Test {
 protected:
  // The folder name holds the process id and the test name, so tests run in parallel don't write
  // over each other's files. The numbers 0, 2 and 7 leave gaps on purpose: a lookup by number must
  // not be a lookup by position.
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("zz_lang_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "data/lang");
    Write("languages.json", R"j([
      {"index": 0, "name": "English", "file": "english.json"},
      {"index": 2, "name": "French", "file": "french.json"},
      {"index": 7, "name": "Portuguese (Portugal)", "file": "portuguese.json", "aliases": ["Portuguese"]}
    ])j");
    Write("english.json", R"({"play": "Play", "quit": "Quit", "untranslated": "Later"})");
    Write("french.json", R"({"play": "Jouer", "untranslated": ""})");
    Write("portuguese.json", R"({"play": "Jogar"})");
  }
  // The world goes before its folder does. The error_code overload reports a failed removal
  // without throwing, so cleanup can't fail a test.
  void TearDown() override {
    world.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void Write(const std::string& file, const std::string& text) { std::ofstream(root / "data/lang" / file) << text; }
  // The sink is set before Localization::Get, so that complaints about the language list, made
  // while it is first read, land in the capture.
  Localization& Open() {
    Services s;
    s.contentRoot = root.string();
    world = std::make_unique<World>(std::move(s));
    world->log().SetSink(log.Sink());
    return Localization::Get(*world);
  }

  fs::path root;
  // Declared before the world, so it is destroyed after it and the sink doesn't outlive its
  // target.
  LogCapture log;
  std::unique_ptr<World> world;
};

struct FallbackCase {
  const char* language;
  const char* term;
  const char* expected;
};

class LocalizationFallbackTest : public LocalizationTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(LocalizationFallbackTest, CurrentThenEnglishThenTheTerm) {
  const FallbackCase& c = GetParam();
  Localization& loc = Open();
  ASSERT_TRUE(loc.SetLanguage(c.language));
  EXPECT_EQ(loc.Translate(c.term), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Terms, LocalizationFallbackTest,
                         ::testing::Values(FallbackCase{"French", "play", "Jouer"},
                                           FallbackCase{"French", "quit", "Quit"},                // missing: English
                                           FallbackCase{"French", "untranslated", "Later"},       // empty: English
                                           FallbackCase{"French", "no-such-term", "no-such-term"},  // nowhere: the term
                                           FallbackCase{"English", "play", "Play"},
                                           FallbackCase{"English", "", ""}));

// Lookup ignores case and accepts aliases, but the language then reports its listed name:
// "portuguese" gives "Portuguese (Portugal)". A number in a gap, such as 5, gives an empty name.
TEST_F(LocalizationTest, StartsInEnglishAndFindsLanguagesByNameAliasOrNumber) {
  Localization& loc = Open();
  EXPECT_EQ(loc.currentLanguage(), "English");
  EXPECT_TRUE(loc.SetLanguage("portuguese"));
  EXPECT_EQ(loc.currentLanguage(), "Portuguese (Portugal)");
  EXPECT_EQ(loc.Translate("play"), "Jogar");
  EXPECT_EQ(loc.LanguageName(2), "French");
  EXPECT_EQ(loc.LanguageName(5), "");
  EXPECT_EQ(loc.LanguageIndex("Portuguese (Portugal)"), 7);
  EXPECT_EQ(loc.languageNames(), (std::vector<std::string>{"English", "French", "Portuguese (Portugal)"}));
}

TEST_F(LocalizationTest, UnknownLanguageLogsAndKeepsTheCurrentOne) {
  Localization& loc = Open();
  loc.SetLanguage("French");
  // Counting starts after French is chosen, so either refused call would show up as a change.
  int changes = 0;
  auto sub = loc.OnLanguageChanged([&](const std::string&) { ++changes; });
  EXPECT_FALSE(loc.SetLanguage("Klingon"));
  EXPECT_FALSE(loc.SetLanguage(""));
  EXPECT_EQ(loc.currentLanguage(), "French");
  EXPECT_EQ(loc.Translate("play"), "Jouer");
  EXPECT_TRUE(log.Contains("'Klingon'"));
  EXPECT_EQ(changes, 0);
}

struct BrokenCase {
  const char* name;
  const char* text;
  const char* logPart;
  const char* playInFrench;  // what "play" reads after loading
};

class LocalizationBrokenFileTest : public LocalizationTest, public ::testing::WithParamInterface<BrokenCase> {};

// The broken file replaces the good one before Open. Opening must log nothing, because a
// language's table is read only when that language is chosen.
TEST_P(LocalizationBrokenFileTest, ReportedWithTheFileNameAndIgnored) {
  const BrokenCase& c = GetParam();
  Write("french.json", c.text);
  Localization& loc = Open();
  // The streamed message is evaluated only when the check fails, and then there is a line for
  // front() to return. The later checks can fail with an empty log, hence their guards.
  EXPECT_TRUE(log.lines.empty()) << "read before French was chosen: " << log.lines.front();
  ASSERT_TRUE(loc.SetLanguage("French"));  // still listed; what it lacks comes from English
  EXPECT_TRUE(log.Contains("data/lang/french.json")) << (log.lines.empty() ? "" : log.lines.front());
  EXPECT_TRUE(log.Contains(c.logPart)) << (log.lines.empty() ? "" : log.lines.front());
  EXPECT_EQ(loc.Translate("play"), c.playInFrench);
  EXPECT_EQ(loc.Translate("quit"), "Quit");
  // Reload returns false as long as the chosen language's file still has something wrong with it,
  // even a single bad term.
  EXPECT_FALSE(loc.Reload());
}

// A file that doesn't parse loses all its terms, even the complete "play" pair in NotJson, whereas
// one non-text value loses only itself: NonStringValue keeps "Jouer" and takes "Quit" from
// English. NotUtf8 needs an ordinary literal, since a raw one would keep the backslashes; its
// second escape ends at the "r", which is no hex digit.
INSTANTIATE_TEST_SUITE_P(
    Files, LocalizationBrokenFileTest,
    ::testing::Values(BrokenCase{"NotJson", R"({"play": "Jouer",)", "not valid JSON", "Play"},
                      BrokenCase{"NotUtf8", "{\"play\": \"Jou\xff\xfer\"}", "not valid JSON", "Play"},
                      BrokenCase{"Empty", "", "not valid JSON", "Play"},
                      BrokenCase{"NotAnObject", R"(["play", "Jouer"])", "expected an object", "Play"},
                      BrokenCase{"NonStringValue", R"({"play": "Jouer", "quit": 5})", "term 'quit' is not text",
                                 "Jouer"},
                      BrokenCase{"NestedValue", R"({"play": {"text": "Jouer"}})", "term 'play' is not text", "Play"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, MissingLanguageFileFallsBackToEnglish) {
  fs::remove(root / "data/lang/french.json");
  Localization& loc = Open();
  ASSERT_TRUE(loc.SetLanguage("French"));
  EXPECT_TRUE(log.Contains("data/lang/french.json: file not found"));
  EXPECT_EQ(loc.Translate("play"), "Play");
}

// English doesn't depend on the list, but French does: its file is still there, yet it can't be
// chosen.
TEST_F(LocalizationTest, BrokenLanguageListStillReadsEnglish) {
  Write("languages.json", "{ nope");
  Localization& loc = Open();
  EXPECT_TRUE(log.Contains("data/lang/languages.json"));
  EXPECT_EQ(loc.Translate("play"), "Play");
  EXPECT_FALSE(loc.SetLanguage("French"));
}

// Entries are counted from zero, so "entry 4" is the one without a number. Of two entries with the
// same number, or with names differing only in case, the first stays: English beats Twin for 0,
// and "french" beats "French". A file path that leads out of the language folder is refused.
TEST_F(LocalizationTest, BadListEntriesAreSkipped) {
  Write("languages.json", R"([
    {"index": 0, "name": "English", "file": "english.json"},
    {"index": 1, "name": "Sneaky", "file": "../../secret.json"},
    {"index": 0, "name": "Twin", "file": "french.json"},
    {"index": 2, "name": "french", "file": "french.json"},
    {"name": "NoNumber", "file": "french.json"},
    {"index": 3, "name": "French", "file": "french.json"}
  ])");
  Localization& loc = Open();
  EXPECT_TRUE(log.Contains("'Sneaky'"));
  EXPECT_TRUE(log.Contains("'Twin'"));
  EXPECT_TRUE(log.Contains("entry 4"));
  EXPECT_EQ(loc.languageNames(), (std::vector<std::string>{"English", "french"}));
  EXPECT_FALSE(loc.SetLanguage("Sneaky"));
}

TEST_F(LocalizationTest, ChangeNotificationFiresOncePerChange) {
  Localization& loc = Open();
  std::vector<std::string> heard;
  auto sub = loc.OnLanguageChanged([&](const std::string& l) { heard.push_back(l); });
  loc.SetLanguage("French");
  loc.SetLanguage("French");
  // Another spelling of the current language is no change, so nothing is heard.
  loc.SetLanguage("french");
  loc.SetLanguage("English");
  EXPECT_EQ(heard, (std::vector<std::string>{"French", "English"}));
}

// Each listener leaves in a different way: a stays for both changes and counts 2, b is reset
// between them, and c ends with the scope of the object its registration was moved to.
TEST_F(LocalizationTest, NoNotificationAfterUnsubscribing) {
  Localization& loc = Open();
  int a = 0, b = 0, c = 0;
  auto subA = loc.OnLanguageChanged([&](const std::string&) { ++a; });
  LanguageSubscription subB = loc.OnLanguageChanged([&](const std::string&) { ++b; });
  {
    auto subC = loc.OnLanguageChanged([&](const std::string&) { ++c; });
    LanguageSubscription moved = std::move(subC);  // the move carries the registration
    loc.SetLanguage("French");
    EXPECT_FALSE(subC.active());
    EXPECT_TRUE(moved.active());
  }
  subB.Reset();
  loc.SetLanguage("English");
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 1);
}

TEST_F(LocalizationTest, ListenerMayUnsubscribeAnotherDuringTheNotification) {
  Localization& loc = Open();
  int second = 0;
  // Declared before subFirst because that listener's lambda refers to it. The first listener runs
  // before the second and removes it mid-notification, so the second must be skipped in that same
  // round.
  LanguageSubscription subSecond;
  auto subFirst = loc.OnLanguageChanged([&](const std::string&) { subSecond.Reset(); });
  subSecond = loc.OnLanguageChanged([&](const std::string&) { ++second; });
  loc.SetLanguage("French");
  EXPECT_EQ(second, 0);
}

TEST_F(LocalizationTest, SubscriptionOutlivingTheWorldIsHarmless) {
  Localization& loc = Open();
  LanguageSubscription sub = loc.OnLanguageChanged([](const std::string&) {});
  // From here on only the subscription is used; loc refers into the world that has just gone.
  world.reset();
  EXPECT_FALSE(sub.active());
  sub.Reset();
}

TEST_F(LocalizationTest, ReloadReadsEditedFilesKeepsTheLanguageAndNotifiesOnce) {
  Localization& loc = Open();
  loc.SetLanguage("French");
  int changes = 0;
  auto sub = loc.OnLanguageChanged([&](const std::string&) { ++changes; });
  Write("french.json", R"({"play": "Jouer !", "quit": "Quitter"})");
  EXPECT_TRUE(loc.Reload());
  EXPECT_EQ(loc.currentLanguage(), "French");
  EXPECT_EQ(loc.Translate("play"), "Jouer !");
  EXPECT_EQ(loc.Translate("quit"), "Quitter");
  // The language keeps its name but its texts may differ, so listeners are told, once.
  EXPECT_EQ(changes, 1);
}

TEST_F(LocalizationTest, ReloadDropsALanguageNoLongerListed) {
  Localization& loc = Open();
  loc.SetLanguage("French");
  Write("languages.json", R"([{"index": 0, "name": "English", "file": "english.json"}])");
  loc.Reload();
  EXPECT_EQ(loc.currentLanguage(), "English");
}

// The shipped tables.
class ShippedLanguagesTest : public ::testing::Test {
 protected:
  // Reads the real content folder and writes nothing, so there is no folder to clean up.
  void SetUp() override {
    Services s;
    s.contentRoot = ZZ_SOURCE_ROOT;
    world = std::make_unique<World>(std::move(s));
    world->log().SetSink(log.Sink());
  }
  LogCapture log;
  std::unique_ptr<World> world;
};

TEST_F(ShippedLanguagesTest, AllThirteenLoadCleanlyInTheGamesNumbering) {
  Localization& loc = Localization::Get(*world);
  // Tables are read on choice, so each language has to be selected before an empty log says
  // anything about its file.
  for (const std::string& name : loc.languageNames()) ASSERT_TRUE(loc.SetLanguage(name));  // each table read
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  const char* names[] = {"English", "Spanish", "French", "German", "Italian", "Russian", "Turkish",
                         "Portuguese (Portugal)", "Portuguese (Brazil)", "Japanese", "Chinese (Traditional)",
                         "Chinese (Simplified)", "Korean"};
  // Pins the number of each language from 0 to 12; reordering the numbers in the list breaks this.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(loc.LanguageName(i), names[i]) << i;
  EXPECT_EQ(loc.LanguageIndex("Portuguese"), 7);
}

TEST_F(ShippedLanguagesTest, EveryLanguageTranslatesTheCoreTerms) {
  Localization& loc = Localization::Get(*world);
  const char* terms[] = {"play",    "options", "language", "equip",   "unequip",   "leaderboard-5",
                         "resume",  "restart", "quit",     "victory", "game-over", "next"};
  for (const std::string& name : loc.languageNames()) {
    ASSERT_TRUE(loc.SetLanguage(name));
    // Translate can't reveal a gap, since it falls back to English or to the term itself, so
    // HasTranslation is asked.
    for (const char* term : terms) EXPECT_TRUE(loc.HasTranslation(term)) << name << ": " << term;
  }
  loc.SetLanguage("Japanese");
  EXPECT_EQ(loc.Translate("victory"), "勝利！");
  loc.SetLanguage("German");
  EXPECT_EQ(loc.Translate("equip"), "Ausrüsten");
}

}  // namespace
}  // namespace zz
