#pragma once
// The level's food spawner (tag "Food Manager"): a spawn attempt on a fixed rhythm while play runs,
// each a chance at a donut; now and then a special food instead (once in a story level, again and
// again in boss levels and the buffet). Once the play time is out the level may end when every
// food is gone; in a boss level food keeps coming through the fight.
#include <vector>

#include "engine/scene/prefab.h"
#include "engine/scene/math.h"
#include "game/run/run_ports.h"

namespace zz {

class EnemyManager;
class GameManager;
class RazEveza;

class FoodManager : public FoodSpawnControl {
 public:
  Ref<RazEveza> player;
  int donutChance = 100;  // percent of attempts that make a food
  bool tutorial = false;
  bool bossLevel = false;
  bool spawning = false;
  Prefab boss;  // the enemy manager's, refreshed whenever spawning switches on
  Ref<GameManager> gameManager;
  Prefab donut;  // its pose is where every food enters
  std::vector<ObjectRef> spawnedFoods;
  float ogSpawnTime = 2.0f;
  float spawnCounter = 0.0f;
  float spawnTime = 0.0f;  // the interval running now; the first attempt uses the initial value
  bool intro = false;
  Prefab tutorialDonuts;
  std::vector<Prefab> specialDonuts;  // entry 0 is the shield food
  float specialDonutCounter = 0.0f;
  float specialDonutTime = 0.0f;
  Vec2 specialDonutTimeRange{20.0f, 30.0f};  // x = min, y = max seconds between special foods
  bool special = false;
  bool aycb = false;  // the buffet mode
  bool storySpawned = false;
  bool repeats = false;

  static constexpr float kStorySpecialShare = 0.25f;  // of the play time

  // ---- the level run's port -----------------------------------------------------------------
  void SetSpawnTime(float seconds) override { SetOgSpawnTime(seconds); }
  float GetOgSpawnTime() const override { return ogSpawnTime; }
  void ResetSpawnCounter() override { spawnCounter = 0.0f; }
  void SetSpawning(bool on) override;
  void ClearFood() override { ClearScreen(false); }

  bool GetSpawning() const { return spawning; }
  void ChangeOgSpeed(float factor);
  void SetOgSpawnTime(float newSpawnTime);
  void AddFood(ObjectRef newFood);
  bool CheckComplete() const;
  // Every food still on screen goes: crumbs and all when collect is set, silently otherwise.
  void ClearScreen(bool collect);

  void Start() override;
  void Update() override;

 private:
  void SpawnAttempt(float dt);
  ObjectRef SpawnFood();
  ObjectRef SpawnSpecial();
  bool PlayerHasShield() const;
  bool HasBoss() const { return static_cast<bool>(boss); }
  void RefreshBoss();
  float DrawSpecialTime();

  Ref<EnemyManager> enemyManager_;
};

}  // namespace zz
