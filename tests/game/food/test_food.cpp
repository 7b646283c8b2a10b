// Food spawning: the attempt rhythm and chance, flight heights and bobbing, following the level
// speed, removal, the special-food rules, the end-of-level report and the screen clears.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/player/raz_eveza.h"
#include "tests/game/food/test_food_fixture.h"

namespace zz::test {
namespace {

// ---- the attempt rhythm -----------------------------------------------------------------------

struct RhythmCase {
  // Ends up as the suffix of the generated test's name, so it must be unique within the suite and
  // hold only letters and digits.
  const char* name;
  float initialSpawnTime;
  float seconds;
  int foods;
  // GoogleTest finds this by argument-dependent lookup and prints the case name in failure output
  // instead of the struct's raw bytes.
  friend void PrintTo(const RhythmCase& c, std::ostream* os) { *os << c.name; }
};

class SpawnRhythm : public FoodFixture, public ::testing::WithParamInterface<RhythmCase> {};

TEST_P(SpawnRhythm, FirstAttemptUsesTheInitialIntervalLaterOnesTheBase) {
  const RhythmCase& c = GetParam();
  BuildManager([&] { fm->spawnTime = c.initialSpawnTime; });
  Seconds(c.seconds);
  EXPECT_EQ(static_cast<int>(Spawned().size()), c.foods);
  EXPECT_EQ(run->totalDonuts, c.foods);
}

// Apart from the single-frame case, each duration ends at least 0.1 s from the nearest attempt, so
// frame rounding cannot move a food across the limit.
INSTANTIATE_TEST_SUITE_P(Food, SpawnRhythm,
                         ::testing::Values(RhythmCase{"ZeroStartsOnTheFirstFrame", 0.0f, 1.0f / 60.0f, 1},
                                           RhythmCase{"ThenEveryBaseInterval", 0.0f, 2.5f, 3},
                                           RhythmCase{"ASceneStartWaits", 0.5f, 0.4f, 0},
                                           RhythmCase{"ASceneStartComes", 0.5f, 0.6f, 1},
                                           RhythmCase{"ThenAFullBaseInterval", 0.5f, 1.4f, 1},
                                           RhythmCase{"AndTheNext", 0.5f, 1.6f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoodFixture, NothingSpawnsWhileSpawningIsOffOrInTheTutorialOutsideTheIntro) {
  BuildManager([&] { fm->SetSpawning(false); });
  Seconds(2.0f);
  EXPECT_TRUE(Spawned().empty());
  fm->SetSpawning(true);
  // Set before another frame runs, so no ordinary food slips out between turning spawning back on
  // and entering the tutorial.
  fm->tutorial = true;
  Seconds(2.0f);
  EXPECT_TRUE(Spawned().empty()) << "the tutorial steps feed him themselves";
  fm->intro = true;
  fm->tutorialDonuts = FoodMarker("Tutorial Donut");
  setting->value = 0.0f;  // it stays where it entered
  Seconds(0.1f);
  // Comparing the whole list checks two things at once: the tutorial template was used, and it
  // came exactly once.
  EXPECT_EQ(Spawned(), std::vector<std::string>{"Tutorial Donut"});
  ObjectRef tut = fm->spawnedFoods.back();
  EXPECT_TRUE(tut->GetComponent<Food>()->intro);
  EXPECT_FLOAT_EQ(tut->position().x, 13.5f) << "enters where the donut template does";
}

// 0 and 100 are the two ends of the percentage, so the expected counts do not depend on the random
// numbers drawn.
struct ChanceCase {
  int chance;
  int foods;
  friend void PrintTo(const ChanceCase& c, std::ostream* os) { *os << c.chance; }
};

class SpawnChance : public FoodFixture, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(SpawnChance, AFailedAttemptStillWaitsAFullInterval) {
  BuildManager([&] { fm->donutChance = GetParam().chance; });
  Seconds(2.5f);  // attempts at 0, 1 and 2 s
  EXPECT_EQ(static_cast<int>(Spawned().size()), GetParam().foods);
  // The last attempt came two seconds and a frame or two in.
  EXPECT_GT(fm->spawnCounter, 0.4f);
  // An attempt at about 2 s in a 2.5 s run leaves roughly 0.5 s on the counter, whether or not the
  // attempt produced food. The margin absorbs the frames by which attempts drift late.
  EXPECT_LT(fm->spawnCounter, 0.55f);
  EXPECT_FLOAT_EQ(fm->spawnTime, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Food, SpawnChance, ::testing::Values(ChanceCase{0, 0}, ChanceCase{100, 3}),
                         [](const auto& info) { return "Chance" + std::to_string(info.param.chance); });

TEST_F(FoodFixture, ANewBaseIntervalStartsAfterTheOneRunningAndRestartsTheCounter) {
  BuildManager();
  Seconds(0.5f);
  ASSERT_EQ(Spawned().size(), 1u);
  fm->SetOgSpawnTime(0.25f);
  EXPECT_FLOAT_EQ(fm->spawnCounter, 0.0f);
  Seconds(0.9f);
  EXPECT_EQ(Spawned().size(), 1u) << "the running interval is still the old one";
  Seconds(0.2f);
  EXPECT_EQ(Spawned().size(), 2u);
  Seconds(0.3f);
  EXPECT_EQ(Spawned().size(), 3u);
}

TEST_F(FoodFixture, SpeedChangesDivideTheBaseIntervalAndIgnoreBrokenFactors) {
  BuildManager();
  fm->spawnCounter = 0.7f;
  fm->ChangeOgSpeed(2.0f);
  EXPECT_FLOAT_EQ(fm->ogSpawnTime, 0.5f);
  EXPECT_FLOAT_EQ(fm->spawnCounter, 0.0f);
  fm->ChangeOgSpeed(0.5f);
  EXPECT_FLOAT_EQ(fm->GetOgSpawnTime(), 1.0f);
  fm->ChangeOgSpeed(0.0f);
  EXPECT_FLOAT_EQ(fm->ogSpawnTime, 1.0f);
}

// ---- flight ---------------------------------------------------------------------------------------

TEST_F(FoodFixture, PigeonDonutsFlyHighOtherFoodAtEitherHeight) {
  // An interval of 0.05 s is three or four frames, which gives 15 to 20 foods a second and enough
  // samples to see both heights.
  BuildManager([&] { fm->ogSpawnTime = 0.05f; });
  Seconds(1.0f);
  // Swapping the template affects later spawns only. Donuts already flying keep their name, which
  // is how the loop below sorts the two groups.
  fm->donut = FoodMarker("Pigeon Donut", {.pigeon = true});
  Seconds(1.0f);
  std::vector<float> plain, pigeon;
  for (const ObjectRef& f : fm->spawnedFoods) {
    // Foods removed since they spawned stay in the list as empty references.
    if (!f) continue;
    (f->name() == "Donut" ? plain : pigeon).push_back(f->GetComponent<Food>()->ogYPos);
  }
  // Without these minimums, an empty list would pass the height loops below without checking
  // anything.
  ASSERT_GE(plain.size(), 15u);
  ASSERT_GE(pigeon.size(), 15u);
  for (float y : pigeon) EXPECT_FLOAT_EQ(y, 3.5f);
  for (float y : plain) EXPECT_TRUE(y == 0.5f || y == 3.5f) << y;
  EXPECT_TRUE(std::count(plain.begin(), plain.end(), 0.5f) > 0 && std::count(plain.begin(), plain.end(), 3.5f) > 0);
}

TEST_F(FoodFixture, BobsBetweenItsLimitsAsATriangleWave) {
  BuildManager();
  Frames(1);
  ASSERT_EQ(fm->spawnedFoods.size(), 1u);
  ObjectRef o = fm->spawnedFoods[0];
  auto food = o->GetComponent<Food>();
  EXPECT_FLOAT_EQ(food->minFloatY, food->ogYPos - 0.25f);
  EXPECT_FLOAT_EQ(food->maxFloatY, food->ogYPos + 0.25f);
  // floatSpeed 0.5 s up, 0.5 s down.
  struct Point {
    float since, share;
  };
  // The wave spans 0.5 units, from 0.25 below the base height to 0.25 above. At 0.25 s it is
  // halfway up, which is the base height itself, and at 0.75 s it passes the same height on the
  // way down.
  for (Point p : {Point{0.0f, 0.0f}, Point{0.25f, 0.5f}, Point{0.5f, 1.0f}, Point{0.75f, 0.5f}, Point{1.0f, 0.0f}})
    EXPECT_NEAR(food->BobHeight(p.since), food->minFloatY + 0.5f * p.share, 1e-4f) << "at " << p.since;
  float lo = 1e9f, hi = -1e9f;
  // 70 frames are about 1.17 s, longer than the 1 s wave, so both the top and the bottom are
  // passed at least once.
  for (int i = 0; i < 70; ++i) {
    Frames(1);
    lo = std::min(lo, o->position().y);
    hi = std::max(hi, o->position().y);
  }
  EXPECT_GE(lo, food->minFloatY - 1e-4f);
  EXPECT_LE(hi, food->maxFloatY + 1e-4f);
  // The height changes by 1 unit per second, about 0.017 per frame, so some frame must land within
  // 0.05 of each limit. This shows that the food uses its full range and does not merely stay
  // inside it.
  EXPECT_LT(lo, food->minFloatY + 0.05f);
  EXPECT_GT(hi, food->maxFloatY - 0.05f);
}

TEST_F(FoodFixture, DriftsAtTheSettingSpeedAndFollowsItsChanges) {
  BuildManager();
  Frames(1);
  ObjectRef o = fm->spawnedFoods[0];
  float x0 = o->position().x;
  Seconds(1.0f);
  // The tolerance allows for a frame more or less, which is 0.1 units at speed 6.
  EXPECT_NEAR(x0 - o->position().x, 6.0f, 0.15f);
  setting->value = 12.0f;  // the ball mode speeds the world up
  float x1 = o->position().x;
  // Half a second at the doubled speed covers the same 6 units as the full second before. One
  // frame is now 0.2 units, hence the wider tolerance.
  Seconds(0.5f);
  EXPECT_NEAR(x1 - o->position().x, 6.0f, 0.25f);
  EXPECT_FLOAT_EQ(o->GetComponent<Food>()->speed, 12.0f);
}

TEST_F(FoodFixture, RemovedAtTheLeftBoundaryOrFarLeft) {
  BuildManager();
  Frames(1);
  ObjectRef a = fm->spawnedFoods[0];
  // At 6 units per second the food moves 0.1 per frame, so it starts just short of the limit and
  // crosses by drifting, not by being placed beyond it.
  a->SetPosition({-12.95f, 0.5f});
  Frames(2);
  EXPECT_FALSE(a) << "past its left boundary";
  fm->donut = FoodMarker("Far");
  Seconds(1.0f);
  ObjectRef b = fm->spawnedFoods.back();
  ASSERT_TRUE(b);
  // Moves the food's own boundary out of reach, so that only the fixed limit at -20 can remove it.
  // One frame of drift takes it from -19.95 to -20.05.
  b->GetComponent<Food>()->leftBoundary = -100.0f;
  b->SetPosition({-19.95f, 0.5f});
  Frames(2);
  EXPECT_FALSE(b) << "nothing lives beyond x = -20";
}

TEST_F(FoodFixture, AtGameOverItStopsDriftingButKeepsBobbing) {
  BuildManager();
  Frames(1);
  ObjectRef o = fm->spawnedFoods[0];
  run->gameOver = true;
  float x = o->position().x;
  float y = o->position().y;
  // Kept well short of the 1 s bob, since a full wave would bring the food back to the height it
  // started from.
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(o->position().x, x);
  EXPECT_NE(o->position().y, y);
}

TEST_F(FoodFixture, LeavingThePlayAreaRemovesIt) {
  BuildManager();
  Frames(1);
  ObjectRef o = fm->spawnedFoods[0];
  auto food = o->GetComponent<Food>();
  // The contact is filled in by hand and passed straight to the handler, so the test needs no real
  // overlap between colliders.
  Contact c;
  c.other = world.FindWithTag("Enemy Manager");  // not the play area: ignored
  food->OnTriggerExit(c);
  Frames(1);
  EXPECT_TRUE(o);
  // The run's own object counts as the play area here.
  c.other = run->object();
  food->OnTriggerExit(c);
  Frames(1);
  EXPECT_FALSE(o);
}

// ---- the magnet ---------------------------------------------------------------------------------------

class FoodMagnet : public FoodFixture {
 protected:
  // Leaves one donut in flight, entering near x = 13.5, with the player far to its left at x = -5.
  // The tests rely on that gap of nearly 20 units to tell drifting from being pulled.
  void SetUp() override {
    BuildManager([&] {
      ObjectRef p = world.CreateObject("Player");
      p->SetTag("Player");
      p->SetPosition({-5.0f, -2.3f});
      raz = p->AddComponent<RazEveza>();
      raz->SetEnabled(false);  // a still stand-in: only his magnet flag matters here
    });
    Frames(1);
    food = fm->spawnedFoods[0]->GetComponent<Food>();
  }
  float DistanceToPlayer() const { return (food->gameObject().position() - raz->gameObject().position()).Length(); }
  // Hands the food a contact with an object tagged "Magnet". This marks the food as magnetized,
  // which is separate from the player's own magnet flag: the pull needs both.
  void TouchField() {
    ObjectRef field = world.CreateObject("Magnet Field");
    field->SetTag("Magnet");
    Contact c;
    c.other = field;
    food->OnTriggerEnter(c);
  }

  Ref<RazEveza> raz;
  Ref<Food> food;
};

TEST_F(FoodMagnet, IgnoresTheMagnetUntilItTouchedTheField) {
  raz->magnet = true;
  Vec2 p = food->gameObject().position();
  Seconds(0.2f);
  // Drifting covers 1.2 units in 0.2 s, while a pull at 10 units per second would cover about 2,
  // so the tolerance clearly separates the two.
  EXPECT_NEAR(p.x - food->gameObject().position().x, 6.0f * 0.2f, 0.02f) << "drifts as usual";
  EXPECT_NE(food->gameObject().position().y, p.y) << "still bobbing";
}

TEST_F(FoodMagnet, OnceTouchedItIsPulledWheneverTheMagnetIsOn) {
  TouchField();
  EXPECT_TRUE(food->magnetized);
  raz->magnet = false;
  float x = food->gameObject().position().x;
  Seconds(0.5f);
  EXPECT_NEAR(x - food->gameObject().position().x, 6.0f * 0.5f, 0.02f) << "drifts while the magnet is off";

  raz->magnet = true;
  float d = DistanceToPlayer();
  Seconds(0.5f);
  EXPECT_NEAR(d - DistanceToPlayer(), 10.0f * 0.5f, 0.1f) << "straight at him at magnetSpeed";
  // About 11 units remain at this point and the pull could cover 20, so the distance of zero also
  // shows that the food stops at the player instead of overshooting.
  Seconds(2.0f);
  EXPECT_NEAR(DistanceToPlayer(), 0.0f, 1e-3f);
}

// ---- special foods ------------------------------------------------------------------------------------

struct SpecialCase {
  const char* name;
  bool boss;
  bool buffet;
  float seconds;
  // Inclusive bounds on the specials seen, because in the repeating modes the exact number depends
  // on how the gaps line up with the attempts.
  int minSpecials, maxSpecials;
  friend void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }
};

class SpecialFoods : public FoodFixture, public ::testing::WithParamInterface<SpecialCase> {
 protected:
  int Specials() const { return Count("Shield") + Count("Magnet"); }
};

TEST_P(SpecialFoods, StoryLevelsOnceAQuarterInBossAndBuffetAgainAndAgain) {
  const SpecialCase& c = GetParam();
  BuildManager([&] {
    run->playTime = 8.0f;  // a quarter is 2 s
    if (c.boss) {
      ObjectRef e = world.CreateObject("Enemy Manager");
      e->SetTag("Enemy Manager");
      // Having a boss set on the enemy manager is what makes this a boss level for the food
      // manager.
      Prefab boss = FoodMarker("Boss");
      e->AddComponent<EnemyManager>()->SetBoss(boss);
    }
    fm->aycb = c.buffet;
    fm->ogSpawnTime = 0.25f;
    fm->specialDonuts = {FoodMarker("Shield", {.shield = true}), FoodMarker("Magnet", {.magnet = true})};
    // Both ends are equal, so the gap drawn between specials is 1 s whatever the random numbers.
    fm->specialDonutTimeRange = {1.0f, 1.0f};
    setting->value = 0.0f;  // every food stays to be counted
  });
  Seconds(c.seconds);
  EXPECT_EQ(fm->bossLevel, c.boss);
  EXPECT_EQ(fm->repeats, c.boss || c.buffet);
  EXPECT_GE(Specials(), c.minSpecials);
  EXPECT_LE(Specials(), c.maxSpecials);
  EXPECT_EQ(run->totalDonuts, static_cast<int>(Spawned().size())) << "specials count as food too";
}

// With 1 s gaps, at most 6 specials fit in 6 s. If each also waits up to 0.25 s for the next
// attempt, 6 / 1.25 = 4.8 still leaves at least 4.
INSTANTIATE_TEST_SUITE_P(Food, SpecialFoods,
                         ::testing::Values(SpecialCase{"StoryBeforeAQuarter", false, false, 1.9f, 0, 0},
                                           SpecialCase{"StoryOnceAfterAQuarter", false, false, 6.0f, 1, 1},
                                           SpecialCase{"BossRepeats", true, false, 6.0f, 4, 6},
                                           SpecialCase{"BuffetRepeats", false, true, 6.0f, 4, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoodFixture, TheStorySpecialComesAtTheFirstAttemptAfterAQuarter) {
  BuildManager([&] {
    // Puts the quarter between the attempts at 2 and 3 s. The special is due from 2.1 s but has to
    // wait for the attempt at 3 s, which the second stretch, ending at 3.25 s, includes.
    run->playTime = 8.4f;  // a quarter is 2.1 s
    fm->specialDonuts = {FoodMarker("Magnet", {.magnet = true})};
  });
  Seconds(2.05f);  // attempts at 0, 1 and 2 s, all before the quarter
  EXPECT_EQ(Count("Magnet"), 0);
  Seconds(1.2f);
  EXPECT_EQ(Count("Magnet"), 1);
  EXPECT_TRUE(fm->storySpawned);
}

struct ShieldCase {
  const char* name;
  // How many entries of the fixed list Shield, Magnet, Doughjutsu are kept, counted from the
  // front, so the shield food is always among them.
  int entries;
  bool hasShield;
  bool shieldOffered;
  friend void PrintTo(const ShieldCase& c, std::ostream* os) { *os << c.name; }
};

class ShieldRule : public FoodFixture, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldRule, TheShieldFoodIsLeftOutWhileHeHasOneAndThereIsAnother) {
  const ShieldCase& c = GetParam();
  BuildManager([&] {
    ObjectRef p = world.CreateObject("Player");
    p->SetTag("Player");
    auto raz = p->AddComponent<RazEveza>();
    raz->SetEnabled(false);
    raz->shield = c.hasShield;
    fm->aycb = true;  // repeats, so many draws
    fm->ogSpawnTime = 0.05f;
    // With no gap between specials, nearly all attempts can draw one, which gives the rule many
    // chances to fail.
    fm->specialDonutTimeRange = {0.0f, 0.0f};
    std::vector<Prefab> list = {FoodMarker("Shield", {.shield = true}), FoodMarker("Magnet", {.magnet = true}),
                                FoodMarker("Doughjutsu", {.jutsu = true})};
    list.resize(static_cast<size_t>(c.entries));
    fm->specialDonuts = list;
  });
  Seconds(2.0f);
  EXPECT_GE(Spawned().size(), 30u);
  EXPECT_EQ(Count("Shield") > 0, c.shieldOffered);
  // With a single entry the list holds only the shield food, so there is no magnet to look for.
  if (c.entries > 1) {
    EXPECT_GT(Count("Magnet"), 0);
  }
}

// The last case is the exception: when the shield food is the only entry it is still offered to a
// player who has a shield, as there is nothing to put in its place.
INSTANTIATE_TEST_SUITE_P(Food, ShieldRule,
                         ::testing::Values(ShieldCase{"NoShieldAllOffered", 3, false, true},
                                           ShieldCase{"ShieldOnTwoEntries", 2, true, false},
                                           ShieldCase{"ShieldOnThreeEntries", 3, true, false},
                                           ShieldCase{"ShieldOnOnlyEntry", 1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the end of the level and the screen clears ------------------------------------------------------

TEST_F(FoodFixture, AfterThePlayTimeItReportsWhetherAnyFoodIsLeft) {
  BuildManager();
  Seconds(1.5f);
  ASSERT_EQ(Spawned().size(), 2u);
  // Jumps the clock to the end instead of playing the level out. Two foods are still flying, so
  // the level must not count as complete yet.
  run->playCounter = run->playTime;
  Frames(1);
  EXPECT_FALSE(run->foodComplete);
  // Long enough to include the attempt that would have come at 2 s.
  Seconds(1.0f);
  EXPECT_EQ(Spawned().size(), 2u) << "no more food once the time is out";
  RemoveAllFood();
  Frames(2);
  EXPECT_TRUE(fm->CheckComplete());
  EXPECT_TRUE(run->foodComplete);
}

TEST_F(FoodFixture, ABossLevelNeverReportsCompleteAndKeepsFeedingThroughTheFight) {
  BuildManager([&] {
    ObjectRef e = world.CreateObject("Enemy Manager");
    e->SetTag("Enemy Manager");
    e->AddComponent<EnemyManager>()->SetBoss(FoodMarker("Boss"));
  });
  // The play time is over from the start, yet the attempts at 0, 1 and 2 s must all still produce
  // food, unlike in a story level.
  run->playCounter = run->playTime;
  Seconds(2.5f);
  EXPECT_EQ(Spawned().size(), 3u);
  RemoveAllFood();
  Frames(2);
  // Neither the elapsed time nor the empty screen is enough here, though together they complete a
  // story level.
  EXPECT_FALSE(fm->CheckComplete());
  EXPECT_FALSE(run->foodComplete);
}

struct ClearCase {
  const char* name;
  bool collect;
  FoodFlags flags;
  // Crumb objects expected from the one food still present when the screen is cleared.
  int crumbs;
  friend void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }
};

class ClearScreen : public FoodFixture, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearScreen, RemovesEveryFoodWithCrumbsOnlyWhenCollected) {
  const ClearCase& c = GetParam();
  Prefab crumbs;
  crumbs.name = "Crumbs";
  // The tag is what lets the test count the crumbs in the world afterwards.
  crumbs.build = [](GameObject& o) { o.SetTag("Crumbs"); };
  BuildManager([&] { fm->donut = FoodMarker("Donut", c.flags, crumbs); });
  Seconds(1.5f);
  ASSERT_EQ(Spawned().size(), 2u);
  // Leaves an empty reference beside one live food. The clear has to step over it, and a collected
  // donut then yields one set of crumbs, not two.
  world.Destroy(fm->spawnedFoods[0]);  // one already gone reads as empty
  Frames(1);
  fm->ClearScreen(c.collect);
  Frames(1);
  EXPECT_TRUE(Spawned().empty());
  EXPECT_EQ(world.CountWithTag("Crumbs"), c.crumbs);
  EXPECT_EQ(stats->donutCount, 0) << "clearing eats nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Food, ClearScreen,
    ::testing::Values(ClearCase{"Collect", true, {}, 1}, ClearCase{"Remove", false, {}, 0},
                      ClearCase{"CollectAnAllPowerFood", true, {.shield = true, .magnet = true, .jutsu = true}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoodFixture, TheRunsClearRemovesWithoutCrumbsAndAddedFoodCounts) {
  BuildManager();
  Frames(1);
  ObjectRef extra = world.Spawn(FoodMarker("Dropped"));
  fm->AddFood(extra);
  // An empty reference must not count as food, so the total stays at two: the donut from the first
  // frame and the dropped one.
  fm->AddFood({});
  EXPECT_EQ(Spawned().size(), 2u);
  fm->ClearFood();
  Frames(1);
  EXPECT_TRUE(Spawned().empty());
}

}  // namespace
}  // namespace zz::test
