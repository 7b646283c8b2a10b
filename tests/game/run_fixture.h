/*
 * Supplies a small world in which a GameManager can be run frame by frame, with fakes in place of
 * the player, the statistics, the spawners and the scenery. The fakes keep plain public fields:
 * some record what the level run asked for, others are set by a test and read back by the run. A
 * test calls Build first, then moves time with Frames, Seconds or PressKey and reads the fakes
 * through the fixture's references. Build places the player and statistics fakes; a test that
 * needs food, enemies or scenery adds those itself.
 */
#pragma once
// A level run without its scenery: the level run, its countdown, a stand-in player and statistics.
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/run/countdown.h"
#include "game/run/game_manager.h"
#include "game/run/transition.h"

namespace zz::test {

// slowMotion and ballMode are inputs a test sets to steer the run; the other fields record calls.
// Revives and cancelled throws are counted, so a repeated call shows up.
class FakePlayer : public RunPlayerControl {
 public:
  bool clear = false, immune = false, slowMotion = false, ballMode = false;
  int revives = 0, cancelledThrows = 0;
  void SetClear(bool c) override { clear = c; }
  void Revive() override { ++revives; }
  void CancelThrow() override { ++cancelledThrows; }
  bool InSlowMotion() const override { return slowMotion; }
  bool InBallMode() const override { return ballMode; }
  void SetImmune(bool i) override { immune = i; }
  void SetCutscene(bool, float, bool) override {}
  void RestartRun() override {}
};

// The revive bonus counts in distance() but not in LevelScore(). With dist 100, bonus 50, 3 kills
// and 2 donuts, distance() is 150 and the score is 100 + 30 + 10 = 140.
class FakeStats : public RunStatistics {
 public:
  int dist = 0, bonus = 0, donutCount = 0, killCount = 0, hits = 0, finished = 0, charged = 0;
  void AddKills(int k) override { killCount += k; }
  void AddDonut() override { ++donutCount; }
  void AddHit() override { ++hits; }
  void SetDistance(int d) override { dist = d; }
  void SetReviveDistanceDifference(int d) override { bonus = d; }
  int distance() const override { return dist + bonus; }
  int donuts() const override { return donutCount; }
  int kills() const override { return killCount; }
  int LevelScore() const override { return dist + 10 * killCount + 5 * donutCount; }
  int GetCoins() const override { return 0; }
  int GetRevivePenalty() const override { return 0; }
  void FinishLevel() override { ++finished; }
  void ChargeRevive() override { ++charged; }
};

// Stand-ins for the spawners and the scenery that remember what the level run asked of them.
class FakeFood : public FoodSpawnControl {
 public:
  float interval = 1.0f;
  void SetSpawnTime(float s) override { interval = s; }
  float GetOgSpawnTime() const override { return interval; }
  void ResetSpawnCounter() override {}
  void SetSpawning(bool) override {}
  void ClearFood() override {}
};

class FakeEnemies : public EnemySpawnControl {
 public:
  float factor = 1.0f;
  int clears = 0;
  void SetOgSpawnTime(float) override {}
  // Factors multiply up, so a speed-up by 2 followed by 0.5 brings the value back to 1.
  void ChangeOgSpeed(float f) override { factor *= f; }
  void SetSpawning(bool) override {}
  void SetEnemies(const std::vector<Prefab>&) override {}
  void SetBoss(const Prefab&) override {}
  void ForgetBoss() override {}
  void ClearScreen() override { ++clears; }
  void Revive() override {}
};

class FakeScenery : public SceneryControl {
 public:
  float s = 0.0f;
  void SetSpeed(float v) override { s = v; }
  float speed() const override { return s; }
  void StopAll() override { s = 0.0f; }
};

class RunFixture : public ::testing::Test {
 public:  // table cases arrange the run through the fixture
  static constexpr float kFrame = 1.0f / 60.0f;

  // The manager receives its countdown, pause menu and pause button directly, but not the player
  // or statistics, which carry tags instead. Without a countdown both countdown references stay
  // empty.
  void Build(bool withCountdown = true) {
    world.Build([&] {
      ObjectRef p = world.CreateObject("Player");
      p->SetTag("Player");
      player = p->AddComponent<FakePlayer>();
      ObjectRef s = world.CreateObject("Stats");
      s->SetTag("Stats Manager");
      stats = s->AddComponent<FakeStats>();
      ObjectRef g = world.CreateObject("Game Manager");
      g->SetTag("Game Manager");
      gm = g->AddComponent<GameManager>();
      gm->levelIndex = 4;
      gm->playTime = 10.0f;
      gm->nextTime = 1.0f;
      gm->gameOverTime = 2.0f;
      gm->jutsuMult = 2.0f;
      if (withCountdown) {
        ObjectRef c = world.CreateObject("Countdown");
        countdown = c->AddComponent<Countdown>();
        gm->countdown = c;
      }
      ObjectRef menu = world.CreateObject("Pause Menu");
      menu->SetActive(false);
      gm->pauseMenu = menu;
      gm->pauseButton = world.CreateObject("Pause Button");
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // The added half rounds to the nearest frame: 0.02 s is 1.2 frames, which becomes 1.7 and is cut
  // to 1.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Press and release get a frame apiece, so the run sees the key held for one frame; a call
  // therefore costs two frames of time.
  void PressKey(Key k) {
    world.input().QueueKey(k, true);
    Frames(1);
    world.input().QueueKey(k, false);
    Frames(1);
  }

  World world;
  Ref<GameManager> gm;
  Ref<Countdown> countdown;
  Ref<FakePlayer> player;
  Ref<FakeStats> stats;
};

}  // namespace zz::test
