#include "game/food/food_manager.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "game/run/game_manager.h"
#include "game/player/raz_eveza.h"
#include "game/enemies/enemy_manager.h"
#include "game/food/food.h"

namespace zz {

void FoodManager::SetSpawning(bool on) {
  if (on && !spawning) RefreshBoss();
  spawning = on;
}

void FoodManager::RefreshBoss() {
  if (!enemyManager_) enemyManager_ = world().FindComponentWithTag<EnemyManager>("Enemy Manager");
  boss = enemyManager_ ? enemyManager_->GetBoss() : Prefab{};
}

void FoodManager::ChangeOgSpeed(float factor) {
  spawnCounter = 0.0f;
  // A zero or broken factor would make the interval infinite or negative: keep the interval.
  if (!(factor > 0.0f)) {
    world().log().Warning("food manager: ignored spawn speed factor " + std::to_string(factor));
    return;
  }
  ogSpawnTime /= factor;
}

void FoodManager::SetOgSpawnTime(float newSpawnTime) {
  spawnCounter = 0.0f;
  ogSpawnTime = newSpawnTime;
}

void FoodManager::AddFood(ObjectRef newFood) {
  if (!newFood) return;
  // Gone foods read as empty either way; dropping them keeps the list short over a long buffet run.
  std::erase_if(spawnedFoods, [](const ObjectRef& f) { return !f; });
  spawnedFoods.push_back(newFood);
}

bool FoodManager::CheckComplete() const {
  if (bossLevel) return false;
  return std::none_of(spawnedFoods.begin(), spawnedFoods.end(), [](const ObjectRef& f) { return bool(f); });
}

void FoodManager::ClearScreen(bool collect) {
  for (ObjectRef f : spawnedFoods) {
    if (!f) continue;
    auto food = f->GetComponent<Food>();
    if (collect && food)
      food->Collect();
    else
      world().Destroy(f);
  }
}

float FoodManager::DrawSpecialTime() {
  float lo = std::min(specialDonutTimeRange.x, specialDonutTimeRange.y);
  float hi = std::max(specialDonutTimeRange.x, specialDonutTimeRange.y);
  return random().Range(lo, hi);
}

void FoodManager::Start() {
  World& w = world();
  if (!gameManager) gameManager = w.FindComponentWithTag<GameManager>("Game Manager");
  if (!player) player = w.FindComponentWithTag<RazEveza>("Player");
  RefreshBoss();
  special = !specialDonuts.empty();
  if (special) specialDonutTime = DrawSpecialTime();
  bossLevel = HasBoss();
  repeats = bossLevel || aycb;
  // A story level's one special food is due a quarter of the way through.
  if (!repeats && gameManager) specialDonutTime = gameManager->playTime * kStorySpecialShare;
}

void FoodManager::Update() {
  float dt = time().deltaTime();
  if (intro) {
    if (spawning) SpawnAttempt(dt);
    return;
  }
  if (!spawning || tutorial) return;
  if (gameManager && gameManager->TimeOver() && !HasBoss())
    gameManager->SetFoodComplete(CheckComplete());
  else
    SpawnAttempt(dt);
  if (special) specialDonutCounter += dt;
}

bool FoodManager::PlayerHasShield() const { return player && player->shield; }

void FoodManager::SpawnAttempt(float dt) {
  spawnCounter += dt;
  if (spawnCounter < spawnTime) return;
  if (random().Range(0, 100) < donutChance) {
    ObjectRef made = SpawnFood();
    if (made) {
      if (auto food = made->GetComponent<Food>()) {
        food->intro = intro;
        food->Initialize(gameManager);
      }
      AddFood(made);
      if (gameManager) gameManager->SpawnDonut();
    }
  }
  // Also after a failed attempt: the next one waits a full interval.
  spawnCounter = 0.0f;
  spawnTime = ogSpawnTime;
}

ObjectRef FoodManager::SpawnFood() {
  if (tutorial) return tutorialDonuts ? world().Spawn(tutorialDonuts, donut.pose.position, 0.0f) : ObjectRef{};
  if (!storySpawned && special && specialDonutCounter >= specialDonutTime) return SpawnSpecial();
  return donut ? world().Spawn(donut) : ObjectRef{};
}

ObjectRef FoodManager::SpawnSpecial() {
  const int count = static_cast<int>(specialDonuts.size());
  // With a shield already on, the shield food (entry 0) is not offered while there is another.
  int index = count >= 2 && PlayerHasShield() ? random().Range(1, count) : random().Range(0, count);
  specialDonutCounter = 0.0f;
  specialDonutTime = DrawSpecialTime();
  if (!repeats) storySpawned = true;
  const Prefab& t = specialDonuts[static_cast<size_t>(index)];
  if (!t) {
    world().log().Warning("food manager: special food " + std::to_string(index) + " has no template");
    return {};
  }
  return world().Spawn(t);
}

}  // namespace zz
