/*
 * Checks how three daily missions are drawn, stored and advanced. The prefs hold the state that
 * outlives a manager: the day of the last draw, and per slot the mission index, its progress and
 * whether it is complete. The tests write or read those keys around a manager built over a chosen
 * number of missions, and move the day with a fake clock. Restart destroys the objects but keeps
 * the prefs, so the next Start behaves like a new launch.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/test_device.h"
#include "engine/scene/world.h"
#include "game/run/game_manager.h"
#include "game/shop/daily_missions_manager.h"
#include "scenes/missions_builder.h"

namespace zz::test {
namespace {

class Missions : public ::testing::Test {
 protected:
  Missions() : world(Make(clock)) { world.trace().CaptureInMemory(); }
  // The raw pointer is taken before ownership moves into the services, so tests can still set the
  // time. In the fixture clock must stay declared before world: its null initialiser would
  // otherwise run after this call and wipe the pointer.
  static Services Make(FakeClock*& clock) {
    Services s;
    auto c = std::make_unique<FakeClock>();
    clock = c.get();
    s.clock = std::move(c);
    return s;
  }
  // A manager over `count` missions; mission i counts kills with target 10 * (i + 1).
  Ref<DailyMissionsManager> Start(int count) {
    Ref<DailyMissionsManager> manager;
    world.Build([&] {
      ObjectRef o = world.CreateObject("Daily Missions Manager");
      o->SetTag("Daily Missions Manager");
      manager = o->AddComponent<DailyMissionsManager>();
      for (int i = 0; i < count; ++i) {
        auto m = world.CreateObject("Mission", o)->AddComponent<DailyMission>();
        m->index = i;
        m->targetProgress = 10 * (i + 1);
        manager->dailyMissions.push_back(m);
      }
    });
    return manager;
  }
  // Missions 0, 1 and 2 drawn today, in slots 0, 1 and 2.
  Ref<DailyMissionsManager> StartWithTodaysDraw() {
    // The stored day has to match the clock, or the manager would replace these slots with a fresh
    // draw. The targets are then 10, 20 and 30 for slots 0, 1 and 2.
    world.prefs().SetString("LastLogin", clock->TodayText());
    for (int slot = 0; slot < 3; ++slot) world.prefs().SetInt(std::to_string(slot) + " daily", slot);
    return Start(3);
  }
  // The default of -99 keeps a slot that was never written apart from mission 0.
  int Stored(int slot) { return world.prefs().GetInt(std::to_string(slot) + " daily", -99); }
  std::vector<int> Drawn() { return {Stored(0), Stored(1), Stored(2)}; }
  void Restart() {
    // The loop runs over a copy of the roots because destroying objects can change the list
    // itself. The frame afterwards lets the removal take effect before another manager is built.
    for (ObjectRef r : std::vector<ObjectRef>(world.roots())) world.Destroy(r);
    world.Frame(1.0f / 60.0f);
  }

  FakeClock* clock = nullptr;  // owned by the world
  World world;
};

TEST_F(Missions, TheDrawByDayAndListLength) {
  struct Case {
    int count;
    int distinct;  // valid indices drawn
  } cases[] = {{8, 3}, {3, 3}, {2, 2}, {1, 1}, {0, 0}};
  for (const Case& c : cases) {
    // Clearing the prefs also clears the last login, so each list length gets a new draw. The set
    // folds duplicates: with 8 missions its size is 3 only if the three slots differ.
    world.prefs().DeleteAll();
    Start(c.count);
    std::set<int> valid;
    for (int index : Drawn())
      if (index >= 0) valid.insert(index);
    EXPECT_EQ(static_cast<int>(valid.size()), c.distinct) << c.count << " missions";
    for (int index : valid) EXPECT_LT(index, c.count);
    EXPECT_EQ(world.prefs().GetString("LastLogin"), clock->TodayText());
    Restart();
  }
}

TEST_F(Missions, SameDayKeepsTheDrawAndANewDayReplacesItWithProgressCleared) {
  auto manager = Start(8);
  std::vector<int> first = Drawn();
  // 4 kills stay below the smallest target of 10, so no mission completes and the stored number
  // can be compared after the restart.
  manager->ReportProgress(MissionGoal::Kills, 4);
  Restart();
  Start(8);
  EXPECT_EQ(Drawn(), first);
  EXPECT_EQ(world.prefs().GetInt("0 daily progress"), 4);
  Restart();
  // 86400 seconds are one day. The complete flag is set by hand so that its clearing can be seen.
  // The new indices are not compared with the old ones, since a new draw may turn out the same.
  clock->Advance(86400.0);
  world.prefs().SetInt("0 daily complete", 1);
  world.random().Seed(99);
  Start(8);
  EXPECT_EQ(world.prefs().GetString("LastLogin"), clock->TodayText());
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(world.prefs().GetInt(std::to_string(slot) + " daily progress"), 0);
    EXPECT_EQ(world.prefs().GetInt(std::to_string(slot) + " daily complete"), 0);
  }
}

TEST_F(Missions, StoredIndicesOutsideTheListAndTargetZero) {
  world.prefs().SetString("LastLogin", clock->TodayText());
  world.prefs().SetInt("0 daily", 7);   // the list shrank since
  world.prefs().SetInt("0 daily progress", 500);
  world.prefs().SetInt("1 daily", -3);
  world.prefs().SetInt("2 daily", 0);
  auto manager = Start(2);
  manager->dailyMissions[0]->targetProgress = 0;
  // The target is changed after the manager has started, so the slots are loaded a second time.
  // Slot 2 then holds progress 0 against target 0, while slot 0 has 500 but points at index 7 in a
  // list of 2.
  manager->LoadCurrentMissions();
  EXPECT_FALSE(manager->currCompletion[0]) << "an index outside the list is never complete";
  EXPECT_FALSE(manager->MissionAt(0));
  EXPECT_FALSE(manager->currCompletion[1]);
  EXPECT_TRUE(manager->currCompletion[2]) << "target 0 loads as complete";
}

TEST_F(Missions, ProgressCountsTheMatchingGoalUntilComplete) {
  auto manager = StartWithTodaysDraw();
  manager->dailyMissions[2]->goal = MissionGoal::Food;
  int saves = 0;
  // Hooked up after the start, so saves made during the setup are not counted.
  world.prefs().onSaved = [&] { ++saves; };
  manager->ReportProgress(MissionGoal::Kills, 9);
  EXPECT_EQ(saves, 0) << "kills wait for the run's own save";
  manager->ReportProgress(MissionGoal::Kills, 1);
  EXPECT_TRUE(manager->currCompletion[0]);
  EXPECT_EQ(world.prefs().GetInt("0 daily complete"), 1);
  EXPECT_EQ(saves, 1) << "a completed mission is saved at once";
  // After 9 + 1 kills slot 0 is complete at 10 and slot 1 stands at 10 of 20; these 5 move just
  // slot 1, to 15. Slot 2 wants food, so kills pass it by, and the negative amount below leaves it
  // at 0.
  manager->ReportProgress(MissionGoal::Kills, 5);
  EXPECT_EQ(manager->currProgress[0], 10) << "a finished mission stops counting";
  EXPECT_EQ(manager->currProgress[1], 15);
  EXPECT_EQ(manager->currProgress[2], 0);
  manager->ReportProgress(MissionGoal::Food, -4);
  EXPECT_EQ(manager->currProgress[2], 0);
  EXPECT_NE(world.trace().captured().find(R"("ev":"daily","slot":1,"mission":1,"progress":15)"), std::string::npos);
}

TEST_F(Missions, TheRunReportsKillsAndFoodToTheManager) {
  auto manager = StartWithTodaysDraw();
  manager->dailyMissions[1]->goal = MissionGoal::Food;
  manager->dailyMissions[2]->goal = MissionGoal::Distance;
  Ref<GameManager> run;
  world.Build([&] {
    ObjectRef g = world.CreateObject("Game Manager");
    run = g->AddComponent<GameManager>();
    // The run is disabled and no frame follows, so the counts come from the direct calls below: 1
    // + 3 kills and one donut.
    run->SetEnabled(false);
  });
  run->AddKill();
  run->AddKill(3);
  run->GetDonut();
  EXPECT_EQ(manager->currProgress[0], 4);
  EXPECT_EQ(manager->currProgress[1], 1);
}

TEST_F(Missions, ASecondManagerRemovesItself) {
  BuildDailyMissions(world);
  world.Frame(1.0f / 60.0f);
  BuildDailyMissions(world);
  // Two builder calls and this hand-made manager come together here, and one tagged object must
  // remain a frame later.
  Start(1);
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(world.CountWithTag("Daily Missions Manager"), 1);
}

}  // namespace
}  // namespace zz::test
