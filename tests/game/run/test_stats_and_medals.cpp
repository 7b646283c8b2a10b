// The run statistics and the end screen's arithmetic: level score, revive charge, the coin cap, row
// percentages, medals and the "Rank:" record.
#include <ostream>
#include <string>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/ui/localization.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/run/game_over_effects.h"
#include "game/run/preference_keys.h"
#include "game/run/stat_manager.h"
#include "game/shop/coin_explosion.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

// Feeds known figures into the run statistics and the end screen and checks scores, stored coins,
// medals and what is shown. StatsFixture holds one live StatManager; the end screen fixtures build
// on it, first with texts and buttons, then with animations, so each SetUp must call its base
// before using stats. Coins, ranks and owned items pass through the world's preference store,
// which tests fill beforehand to imitate earlier play. The percentage, medal and all-gold rules
// are static functions, and the first two are checked from tables without any world.
class StatsFixture : public WorldFixture {
 protected:
  void SetUp() override {
    world.Build([&] {
      ObjectRef o = world.CreateObject("Stats Manager");
      o->SetTag("Stats Manager");
      stats = o->AddComponent<StatManager>();
    });
    // One frame lets the manager start, so tests work on a running one.
    Frames(1);
  }
  Ref<StatManager> stats;
};

TEST_F(StatsFixture, TheLevelScoreIsOneCoinPerSecondFoodKillAndHit) {
  stats->SetDistance(20);
  stats->AddDonut();
  stats->AddKills(3);
  stats->AddHit();
  stats->AddHit();
  // Every unit is worth one coin: 20 seconds, 1 food, 3 kills and 2 hits make 26.
  EXPECT_EQ(stats->GetLevelScore(), 20 + 1 + 3 + 2);
}

// The charge is the smaller of the score and 50, and after is what remains: a score of 80 is
// charged 50 and keeps 30.
struct ChargeCase {
  int score, charge, after;
};

class ReviveCharge : public StatsFixture, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(ReviveCharge, NeverTakesMoreThanTheScore) {
  stats->SetDistance(GetParam().score);
  stats->Revive();
  stats->Revive();  // a second call in the same scene charges nothing more
  EXPECT_EQ(stats->GetRevivePenalty(), GetParam().charge);
  EXPECT_EQ(stats->GetLevelScore(), GetParam().after);
}

// 30 lies below the limit and is taken whole, 50 sits exactly on it, 80 lies above it, and 0 shows
// that the score cannot go negative.
INSTANTIATE_TEST_SUITE_P(Stats, ReviveCharge,
                         ::testing::Values(ChargeCase{30, 30, 0}, ChargeCase{50, 50, 0}, ChargeCase{80, 50, 30},
                                           ChargeCase{0, 0, 0}));

TEST_F(StatsFixture, TheReviveBonusDistanceIsPartOfTheDistanceOnce) {
  // The bonus is kept apart from the counter and added once: 22 + 7 gives 29, and the next second
  // 23 + 7 gives 30. Folding it into the stored distance would add it again with each update.
  stats->SetReviveDistanceDifference(7);
  stats->SetDistance(22);
  EXPECT_EQ(stats->GetDistance(), 29);
  EXPECT_EQ(stats->GetLevelScore(), 29);
  stats->SetDistance(23);  // the counter runs on from the half
  EXPECT_EQ(stats->GetDistance(), 30);
}

TEST_F(StatsFixture, FinishLevelAddsTheScoreToTheStoredCoinsUpToTheCap) {
  world.prefs().SetInt("TotalCoins", 99990);
  // The manager already started in SetUp, before the coins were stored, so it has to read them
  // again.
  stats->Start();  // reads the store again
  stats->SetDistance(25);
  stats->FinishLevel();
  // 99990 + 25 would be 100015; the cap holds it at 99999, both in memory and in the store.
  EXPECT_EQ(stats->GetCoins(), 99999);
  EXPECT_EQ(world.prefs().GetInt("TotalCoins", 0), 99999);
}

TEST_F(StatsFixture, ASceneLoadClearsTheSceneStatisticsButKeepsTheCoins) {
  stats->AddCoins(40, false);
  stats->SetDistance(10);
  stats->Revive();
  // Clearing the revived flag matters as much as the score: Revive charges once per scene, so a
  // flag left set would make the next scene's revive free.
  stats->OnSceneLoaded(2);
  EXPECT_EQ(stats->GetLevelScore(), 0);
  EXPECT_FALSE(stats->revived);
  EXPECT_EQ(stats->GetCoins(), 40);
}

// A gift in the hub writes the coins and asks the statistics to show them: the hub's own counter follows.
TEST_F(StatsFixture, TheHubsCounterShowsTheCoinsAfterAGift) {
  Ref<UiText> label;
  world.Build([&] {
    ObjectRef counter = world.CreateObject("Donut Counter");
    counter->SetTag("DonutCounter");
    ObjectRef text = world.CreateObject("Coins");
    text->SetParent(counter);
    label = text->AddComponent<UiText>();
    label->text = "00000";
  });
  Frames(1);
  // The counter is built first, so it can be found when the hub scene is announced.
  stats->OnSceneLoaded(1);
  // Written straight to the store, past the manager, so the label can only change if ReloadCoins
  // reads the store again.
  world.prefs().SetInt("TotalCoins", 500);
  stats->ReloadCoins();
  ASSERT_TRUE(label);
  // The label is padded to five digits, as many as the cap of 99999 needs.
  EXPECT_EQ(label->text, "00500");
}

TEST_F(StatsFixture, ALaterScenesCopyRemovesItself) {
  ObjectRef second;
  world.Build([&] {
    second = world.CreateObject("Stats Manager");
    second->SetTag("Stats Manager");
    second->AddComponent<StatManager>();
  });
  Frames(2);
  // A reference to a destroyed object tests as false, so this shows that the newcomer went and the
  // first manager stayed.
  EXPECT_FALSE(second);
  EXPECT_TRUE(stats);
}

// One stored-language situation before a reset. The language field is ignored when stored is
// false, and switchedTo is the language expected to be showing afterwards.
struct ResetCase {
  const char* name;
  bool stored;   // a language was chosen and stored
  int language;  // what was stored
  const char* switchedTo;
};

class FullReset : public StatsFixture, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(FullReset, ErasesEverythingButTheLanguageAndMarksEveryItemUnowned) {
  const ResetCase& c = GetParam();
  PreferenceStore& store = world.prefs();
  Localization& words = Localization::Get(world);
  // French is none of the stored choices, so a result of French can only mean that the reset left
  // the language alone.
  words.SetLanguage("French");  // what was showing before
  stats->AddCoins(500, false);
  store.SetInt("Cleared:7", 1);
  store.SetInt("Rank:3", 3);
  store.SetInt("212", 1);
  store.SetInt("CurrentOutfit", 208);
  if (c.stored) store.SetInt("language", c.language);
  stats->ResetData();
  EXPECT_EQ(stats->GetCoins(), 0);
  EXPECT_FALSE(store.HasKey("TotalCoins"));
  for (const char* gone : {"Cleared:7", "Rank:3", "CurrentOutfit"}) EXPECT_FALSE(store.HasKey(gone)) << gone;
  // Both ends of each range belong to it, as the loop's <= requires.
  for (auto [from, to] : {stats->weaponRange, stats->outfitRange, stats->petRange})
    for (int item = from; item <= to; ++item) {
      EXPECT_TRUE(store.HasKey(std::to_string(item))) << item;
      // An unowned item is a stored 0, not a missing key. The default of 1 makes a missing key
      // fail here as well.
      EXPECT_EQ(store.GetInt(std::to_string(item), 1), 0) << item;
    }
  EXPECT_EQ(store.HasKey("language"), c.stored);
  if (c.stored) {
    // The default of -5 matches none of the cases, so a lost key cannot pass as a kept one.
    EXPECT_EQ(store.GetInt("language", -5), c.language);
  }
  EXPECT_EQ(words.currentLanguage(), c.switchedTo);
}

// For 77 the number itself survives in the store although English is shown; the reset does not
// rewrite an unknown choice. With nothing stored, no key is created and French stays.
INSTANTIATE_TEST_SUITE_P(Reset, FullReset,
                         ::testing::Values(ResetCase{"Japanese", true, 9, "Japanese"},
                                           ResetCase{"English", true, 0, "English"},
                                           ResetCase{"UnknownNumberIsEnglish", true, 77, "English"},
                                           ResetCase{"NeverChosenStaysUnchosen", false, 0, "French"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ResetData marks items by number range, so a shipped item numbered outside its range would miss
// the reset. Widen the range when an item is added beyond it.
TEST_F(StatsFixture, TheResetRangesCoverEveryShippedItem) {
  auto inside = [](std::pair<int, int> range, int item) { return item >= range.first && item <= range.second; };
  for (const auto& w : ShippedItems().weapons()) EXPECT_TRUE(inside(stats->weaponRange, w.item)) << w.item;
  for (const auto& o : ShippedItems().outfits()) EXPECT_TRUE(inside(stats->outfitRange, o.item)) << o.item;
  for (const auto& p : ShippedItems().pets()) EXPECT_TRUE(inside(stats->petRange, p.item)) << p.item;
}

struct PercentCase {
  float value, total;
  int percent;
};

class Percentages : public ::testing::TestWithParam<PercentCase> {};

// The share is rounded up, so 1 of 3 gives 34 and 1 of 1000 still gives 1. 46 of 45 is held at
// 100, -3 of 10 at 0, and a total of 0 counts as 1, which makes 1 of 0 a full 100.
TEST_P(Percentages, RoundUpCapAndCountANoughtTotalAsOne) {
  EXPECT_EQ(GameOverEffects::Percent(GetParam().value, GetParam().total), GetParam().percent);
}

// 59 of 100 must stay 59: with rounding up, a float error just above the whole number would turn
// it into 60.
INSTANTIATE_TEST_SUITE_P(EndScreen, Percentages,
                         ::testing::Values(PercentCase{0, 0, 0}, PercentCase{0, 12, 0}, PercentCase{1, 3, 34},
                                           PercentCase{2, 3, 67}, PercentCase{45, 45, 100}, PercentCase{46, 45, 100},
                                           PercentCase{1, 0, 100}, PercentCase{59, 100, 59}, PercentCase{1, 1000, 1},
                                           PercentCase{-3, 10, 0}));

// Ranks are 3 for gold, 2 for silver and 1 for bronze.
struct MedalCase {
  int percent;
  bool buffet;
  int rank;
};

class Medals : public ::testing::TestWithParam<MedalCase> {};

// Gold starts at 90 in a story level but at 85 in a buffet; silver starts at 70 in both, and
// anything lower is bronze.
TEST_P(Medals, ThresholdsPerKindOfRun) {
  EXPECT_EQ(GameOverEffects::RankFor(GetParam().percent, GetParam().buffet), GetParam().rank);
}

INSTANTIATE_TEST_SUITE_P(EndScreen, Medals,
                         ::testing::Values(MedalCase{90, false, 3}, MedalCase{89, false, 2}, MedalCase{70, false, 2},
                                           MedalCase{69, false, 1}, MedalCase{0, false, 1}, MedalCase{85, true, 3},
                                           MedalCase{84, true, 2}, MedalCase{70, true, 2}, MedalCase{69, true, 1}));

// The end screen with its rows, over the real statistics.
class EndScreenFixture : public StatsFixture {
 protected:
  void SetUp() override {
    StatsFixture::SetUp();
    world.trace().CaptureInMemory();
    world.Build([&] {
      screen = world.CreateObject("End Screen");
      // Stays hidden until Finish has handed over the figures, because showing the screen starts
      // the count.
      screen->SetActive(false);
      fx = screen->AddComponent<GameOverEffects>();
      fx->statManager = stats;
      fx->textTime = 0.5f;
      fx->waitTime = 0.0f;
      auto text = [&](const char* name) {
        ObjectRef t = world.CreateObject(name, screen);
        return t->AddComponent<UiText>();
      };
      fx->distanceText = text("Distance");
      fx->donutsText = text("Food");
      fx->killsText = text("Kills");
      fx->shurikensText = text("Hits");
      fx->coinsText = text("Coins");
      // The buttons are found by child index below. The five texts already fill children 0 to 4,
      // so these become 5 to 8 in this order; another child created earlier would shift them all.
      for (const char* b : {"Home", "Retry", "Next", "Shop"}) world.CreateObject(b, screen);
      fx->homeButton = screen->child(5);
      fx->retryButton = screen->child(6);
      fx->nextButton = screen->child(7);
      fx->shopButton = screen->child(8);
    });
  }
  // A finished level: `percent` on every row but the last, which gets `lastRow`.
  void Finish(bool success, int percent, int lastRow) {
    // The distance is also the level score here, so FinishLevel banks exactly percent coins and
    // the coin counter should end on that number.
    stats->SetDistance(percent);
    stats->FinishLevel();
    // The 4 is the level number, which is why the tests look at the Rank:4 record. Success must
    // also be set before the screen is shown.
    fx->SetStats(static_cast<float>(percent), 100.0f, percent, 100, percent, 100, lastRow, 100, 0, 4, 0);
    fx->SetSuccess(success);
    screen->SetActive(true);
  }
  ObjectRef screen;
  Ref<GameOverEffects> fx;
};

TEST_F(EndScreenFixture, TheRowsCountUpThenTheButtonsAndTheMedalCome) {
  Finish(true, 100, 59);  // mean 89.75, whole 89: silver in a story level
  Frames(3);
  EXPECT_EQ(fx->Phase(), 1);
  EXPECT_EQ(fx->shurikensText->text.back(), '%');
  EXPECT_NE(fx->distanceText->text, "100%") << "still counting";
  // Just past the 0.5 s count: the rows have their final values, but the buttons come only in a
  // later phase.
  Seconds(0.6f);
  EXPECT_EQ(fx->distanceText->text, "100%");
  EXPECT_EQ(fx->shurikensText->text, "59%");
  EXPECT_EQ(fx->coinsText->text, "00100") << "the stored total once counted";
  EXPECT_FALSE(fx->retryButton->activeSelf());
  Seconds(0.6f);
  EXPECT_EQ(fx->Phase(), 3);
  EXPECT_TRUE(fx->retryButton->activeSelf());
  EXPECT_TRUE(fx->nextButton->activeSelf());
  EXPECT_EQ(fx->rank, 2);
  EXPECT_EQ(world.prefs().GetInt("Rank:4", 0), 2);
  EXPECT_NE(world.trace().captured().find("\"ev\":\"medal\",\"level\":4,\"rank\":2"), std::string::npos);
}

TEST_F(EndScreenFixture, ACountingTimeOfNothingShowsTheFinalValuesAtOnce) {
  // A count of zero length must go straight to the end values; progress worked out by dividing by
  // this time has to allow for that.
  fx->textTime = 0.0f;
  Finish(true, 40, 40);
  Frames(2);
  EXPECT_EQ(fx->distanceText->text, "40%");
  EXPECT_GE(fx->Phase(), 2);
}

TEST_F(EndScreenFixture, AGameOverShowsNoMedalAndKeepsTheStoredOne) {
  // All rows at 100 would earn gold on a clear, so an unchanged 1 shows that a game over writes no
  // medal.
  world.prefs().SetInt("Rank:4", 1);
  Finish(false, 100, 100);
  Seconds(2.0f);
  EXPECT_EQ(fx->Phase(), 3);
  EXPECT_EQ(fx->rank, 0);
  EXPECT_EQ(world.prefs().GetInt("Rank:4", 0), 1);
  EXPECT_FALSE(fx->nextButton->activeSelf());
  EXPECT_TRUE(fx->retryButton->activeSelf());
}

TEST_F(EndScreenFixture, ALowerMedalLeavesTheStoredOneAndIsSavedWhenBetter) {
  world.prefs().SetInt("Rank:4", 3);
  // A mean of 50 earns bronze, rank 1, which is below the stored 3 and must not replace it.
  Finish(true, 50, 50);
  Seconds(2.0f);
  EXPECT_EQ(fx->rank, 1);
  EXPECT_EQ(world.prefs().GetInt("Rank:4", 0), 3);
  const std::string& t = world.trace().captured();
  // The first and last match coincide only if the key was traced no more than once.
  EXPECT_EQ(t.find("\"key\":\"Rank:4\""), t.rfind("\"key\":\"Rank:4\"")) << "only the test's own write";
}

TEST_F(EndScreenFixture, TheFirstClearOfABossLevelOffersOnlyTheWayHome) {
  // An ordinary clear also shows the retry and next buttons; the boss setting is what holds them
  // back here.
  fx->bossLevel = true;
  fx->bossString = "VavDefeat";
  Finish(true, 100, 100);
  Seconds(2.0f);
  EXPECT_TRUE(fx->homeButton->activeSelf());
  EXPECT_FALSE(fx->retryButton->activeSelf());
  EXPECT_FALSE(fx->nextButton->activeSelf());
}

// The rows' coin bursts, the coin pile and the medal with its puff, on the game's own animation sets.
class EndScreenArtFixture : public EndScreenFixture {
 protected:
  void SetUp() override {
    EndScreenFixture::SetUp();
    world.Build([&] {
      // Pointers to the four fields let one loop create a burst for each row and store it in
      // place.
      Ref<CoinExplosion>* bursts[] = {&fx->goalExp, &fx->donutsExp, &fx->killExp, &fx->shurikensExp};
      for (Ref<CoinExplosion>* b : bursts) *b = world.CreateObject("Row Icon", screen)->AddComponent<CoinExplosion>();
      ObjectRef pileObject = world.CreateObject("Coin Pile", screen);
      pileObject->AddComponent<UiImage>();
      pile = pileObject->AddComponent<Animator>();
      pile->SetSet("ui/coin_pile");
      fx->coinExpAnim = pile;
      // Puts the animator and the image on the same object and returns the image, which is what
      // the end screen holds; Anim finds the animator again from there.
      auto picture = [&](const char* name, const char* set) {
        ObjectRef o = world.CreateObject(name, screen);
        o->AddComponent<Animator>()->SetSet(set);
        return o->AddComponent<UiImage>();
      };
      fx->rankSmoke = picture("Smoke", "ui/smoke_ui");
      fx->shurikenRank = picture("Medal", "ui/medal");
    });
  }
  Ref<Animator> Anim(const Ref<UiImage>& image) { return image->gameObject().GetComponent<Animator>(); }
  Ref<Animator> pile;
};

TEST_F(EndScreenArtFixture, OnlyRowsWorthSomethingPayOutAndThePileFollowsTheCount) {
  Finish(true, 100, 0);  // the kunai row earned nothing
  Frames(3);
  EXPECT_TRUE(fx->goalExp->exploded);
  EXPECT_TRUE(fx->killExp->exploded);
  EXPECT_FALSE(fx->shurikensExp->exploded) << "a row of nothing stays quiet";
  EXPECT_TRUE(pile->IsPlaying("Counting"));
  // With three rows at 100 and one at 0 the mean is 300 / 4 = 75, which is silver in a story
  // level.
  Seconds(1.2f);
  EXPECT_EQ(fx->Phase(), 3);
  EXPECT_TRUE(pile->IsPlaying("Full"));
  EXPECT_EQ(fx->rank, 2) << "mean 75";
  EXPECT_TRUE(Anim(fx->shurikenRank)->IsPlaying("Silver"));
  EXPECT_TRUE(Anim(fx->rankSmoke)->IsPlaying("SmokeUI"));
}

TEST_F(EndScreenArtFixture, EachMedalHasItsOwnAnimation) {
  // Calls GetRank directly, without a finished level. 95 is gold and 50 is bronze for both kinds
  // of run, so the result does not depend on the buffet thresholds.
  for (auto [percent, state] : {std::pair{95, "Gold"}, std::pair{50, "Bronze"}}) {
    fx->rankPerc = percent;
    fx->GetRank();
    Frames(1);
    EXPECT_TRUE(Anim(fx->shurikenRank)->IsPlaying(state)) << percent;
  }
}

TEST_F(EndScreenArtFixture, NothingEarnedLeavesThePileEmptyAndLeavingEarlyPaysEveryRowAtOnce) {
  // A ten-second count is still running when InstantText is called, so the bursts below cannot
  // come from a count that ended by itself.
  fx->textTime = 10.0f;
  stats->FinishLevel();
  fx->SetStats(0.0f, 100.0f, 0, 10, 0, 10, 0, 10, 0, 4, 0);
  screen->SetActive(true);
  Frames(3);
  EXPECT_TRUE(pile->IsPlaying("Empty"));
  EXPECT_FALSE(fx->goalExp->exploded);

  // New figures while the screen is open: the rows are worth 30, 20, 0 and 10 percent, and the
  // three that earned something must burst at once.
  fx->SetStats(30.0f, 100.0f, 2, 10, 0, 10, 1, 10, 0, 4, 0);
  fx->InstantText();
  EXPECT_TRUE(fx->goalExp->exploded);
  EXPECT_TRUE(fx->donutsExp->exploded);
  EXPECT_TRUE(fx->shurikensExp->exploded);
}

TEST_F(EndScreenFixture, AllGoldNeedsEveryStoryLevelOfBothParts) {
  // Only levels 1 to 31 are gold at first, so the check fails until 37 to 42 are gold too.
  for (int n = 1; n <= 31; ++n) world.prefs().SetInt(keys::Rank(n), 3);
  EXPECT_FALSE(GameOverEffects::AllGold(world.prefs(), 31, 37, 42));
  for (int n = 37; n <= 42; ++n) world.prefs().SetInt(keys::Rank(n), 3);
  EXPECT_TRUE(GameOverEffects::AllGold(world.prefs(), 31, 37, 42)) << "levels 32-36 do not count";
  // A single silver in the first part is enough to lose it again.
  world.prefs().SetInt(keys::Rank(17), 2);
  EXPECT_FALSE(GameOverEffects::AllGold(world.prefs(), 31, 37, 42));
}

}  // namespace
}  // namespace zz::test
