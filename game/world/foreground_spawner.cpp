/*
 * Counts time up to a random interval, spawns one randomly picked template and draws the next
 * interval. A game over or an empty set halts the count without resetting it. Changing the set
 * also removes the pieces already out, and a piece leaving the trigger is destroyed.
 */
#include "game/world/foreground_spawner.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "game/world/foreground_object.h"
#include "game/run/game_manager.h"

namespace zz {

namespace {
// The tag alone is not enough: without the component, an object tagged Foreground is not treated
// as a piece and is left alone.
bool IsPiece(ObjectRef o) { return o && o->CompareTag("Foreground") && o->GetComponent<ForegroundObject>(); }
}  // namespace

void ForegroundSpawner::SetFGObjects(const std::vector<Prefab>& objects) {
  possibleObjects = objects;
  ClearForeground();
}

void ForegroundSpawner::ClearForeground() {
  for (ObjectRef o : world().FindAllWithTag("Foreground"))
    if (IsPiece(o)) world().Destroy(o);
}

float ForegroundSpawner::DrawInterval() {
  // The absolute value keeps the bounds in order for a negative spread; the defaults draw from 2
  // to 6 seconds.
  float spread = std::fabs(spawnRange);
  float t = ogSpawnTimer + random().Range(-spread, spread);
  return std::isfinite(t) ? std::max(t, kMinInterval) : kMinInterval;
}

void ForegroundSpawner::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  spawnTimer = DrawInterval();
}

void ForegroundSpawner::Update() {
  if (gameManager && gameManager->GetGameOver()) return;
  if (possibleObjects.empty()) return;
  spawnCounter += time().deltaTime();
  if (spawnCounter < spawnTimer) return;
  int pick = random().Range(0, static_cast<int>(possibleObjects.size()));
  const Prefab chosen = possibleObjects[static_cast<size_t>(pick)];  // a spawn hook may swap the set
  // An empty template spawns nothing but still uses up its interval.
  if (chosen) world().Spawn(chosen);
  spawnTimer = DrawInterval();
  spawnCounter = 0.0f;
}

void ForegroundSpawner::OnTriggerExit(const Contact& contact) {
  if (IsPiece(contact.other)) world().Destroy(contact.other);
}

}  // namespace zz
