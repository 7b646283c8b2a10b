#include "game/enemies/enemy_manager.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "game/bosses/boss.h"
#include "game/run/game_manager.h"
#include "game/world/run_surface.h"
#include "game/enemies/enemy_health.h"
#include "game/enemies/explode.h"

namespace zz {

namespace {
// Ordinary enemies draw in front of the boss.
constexpr int kInFrontOfBoss = 9;
}  // namespace

void EnemyManager::SetOgSpawnTime(float seconds) {
  spawnCounter = 0.0f;
  ogSpawnTime = spawnTime = seconds;
}

void EnemyManager::ChangeOgSpeed(float factor) {
  spawnCounter = 0.0f;
  // A zero or broken factor would make the interval infinite or negative: keep the interval.
  if (!(factor > 0.0f)) return;
  ogSpawnTime /= factor;
  spawnTime = ogSpawnTime;
}

void EnemyManager::SetEnemies(const std::vector<Prefab>& enemies) {
  tmpBoss = {};
  possibleEnemies = enemies;
  prevSpawn = -1;  // indices of the old list mean nothing now
}

void EnemyManager::SetBoss(const Prefab& newBoss) {
  bossDelayCounter = 0.0f;
  bossSpawned = false;
  boss = newBoss;
}

void EnemyManager::ForgetBoss() {
  boss = {};
  tmpBoss = {};
  bossSpawned = false;
  ready = false;
  bossDelayCounter = 0.0f;
}

void EnemyManager::SetTmpBoss(ObjectRef newBoss) {
  tmpBoss = newBoss;
  // The boss continues in this object; the level stays a boss level even if it had no template.
  if (!boss) {
    boss.name = newBoss ? newBoss->name() : std::string{};
    boss.build = [](GameObject&) {};
  }
}

void EnemyManager::Revive() {
  if (!tmpBoss) return;
  tmpBoss->SetActive(true);
  if (auto b = tmpBoss->GetComponent<Boss>()) b->PlayerRevive();
}

bool EnemyManager::CheckClear() const {
  return std::none_of(spawnedEnemies.begin(), spawnedEnemies.end(), [](const ObjectRef& e) { return bool(e); });
}

void EnemyManager::ClearScreen() {
  World& w = world();
  for (ObjectRef o : w.FindAllWithTag("EnemyHurtBox"))
    if (o)
      if (auto health = o->GetComponent<EnemyHealth>()) health->Die(0);
  for (ObjectRef o : w.FindAllWithTag("EnemyThreatIgnore"))
    if (o) w.Destroy(o->parent() ? o->parent() : o);
  for (ObjectRef o : w.FindAllWithTag("EnemyExplosive")) {
    if (!o) continue;
    if (auto boom = o->GetComponent<Explode>()) {
      boom->SafeBoom();
    } else {
      w.Destroy(o);
    }
  }
}

void EnemyManager::TutorialClear() {
  World& w = world();
  for (ObjectRef o : w.FindAllWithTag("EnemyHurtBox"))
    if (o) w.Destroy(o->parent() ? o->parent() : o);
  for (ObjectRef o : w.FindAllWithTag("EnemyThreatIgnore"))
    if (o) w.Destroy(o->parent() ? o->parent() : o);
  for (ObjectRef o : w.FindAllWithTag("EnemyExplosive"))
    if (o) w.Destroy(o);
}

void EnemyManager::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  spawnTime = ogSpawnTime;
}

void EnemyManager::Update() {
  float dt = time().deltaTime();
  if (spawning && !tutorial) {
    if (gameManager && gameManager->TimeOver()) {
      if (!boss) {
        gameManager->SetEnemyComplete(CheckClear());
        return;
      }
      if (!bossSpawned) {
        bossDelayCounter += dt;
        if (bossDelayCounter >= bossDelayTime) SpawnBoss();
        return;
      }
      if (!ready) return;
    }
    OrdinarySpawn(dt);
  } else if (tutorialSpawning && tutorial && (!onlyOne || CheckClear())) {
    TutorialSpawn(dt);
  }
}

int EnemyManager::PickIndex(int count) {
  if (count <= 0) return -1;
  if (!nonRepeating || count < 2 || prevSpawn < 0 || prevSpawn >= count) {
    int index = random().Range(0, count);
    if (nonRepeating) prevSpawn = index;
    return index;
  }
  // Uniform over every index but the last one: draw from one fewer and step over it.
  int index = random().Range(0, count - 1);
  if (index >= prevSpawn) ++index;
  prevSpawn = index;
  return index;
}

void EnemyManager::OrdinarySpawn(float dt) {
  spawnCounter += dt;
  if (spawnCounter < spawnTime) return;
  int index = PickIndex(static_cast<int>(possibleEnemies.size()));
  if (index >= 0) {
    const Prefab& t = possibleEnemies[static_cast<size_t>(index)];
    if (t) {
      ObjectRef enemy = world().Spawn(t);
      if (enemy) {
        world().trace().Emit("spawn", {{"template", t.name}});
        if (gameManager && !enemy->GetComponentInChildren<RunSurface>()) gameManager->SpawnVulnEnemy();
        if (boss)
          if (auto sprite = enemy->GetComponent<Sprite>()) sprite->sortingOrder = kInFrontOfBoss;
        Track(enemy);
      }
    }
  }
  // Also after a failed attempt: the next one waits a full interval.
  spawnCounter = 0.0f;
  spawnTime = ogSpawnTime;
}

void EnemyManager::TutorialSpawn(float dt) {
  tutorialCounter += dt;
  if (tutorialCounter < tutorialTime) return;
  tutorialCounter = 0.0f;
  if (tutorialEnemies.empty()) return;
  const Prefab& t = tutorialEnemies[static_cast<size_t>(random().Range(0, static_cast<int>(tutorialEnemies.size())))];
  if (!t) return;
  Track(world().Spawn(t, t.pose.position, 0.0f));
}

void EnemyManager::SpawnBoss() {
  if (bossTaunt) bossTaunt->SetActive(true);
  bossSpawned = true;
  tmpBoss = world().Spawn(boss, boss.pose.position, 0.0f);
}

void EnemyManager::Track(ObjectRef enemy) {
  if (!enemy) return;
  // Gone enemies read as empty either way; dropping them keeps the list short over a long run.
  std::erase_if(spawnedEnemies, [](const ObjectRef& e) { return !e; });
  spawnedEnemies.push_back(enemy);
}

}  // namespace zz
