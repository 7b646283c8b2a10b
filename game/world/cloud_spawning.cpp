/*
 * Counts frame time up to a random interval, then spawns a cloud near itself and draws the next
 * interval.
 */
#include "game/world/cloud_spawning.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"

namespace zz {

float CloudSpawning::DrawInterval() {
  float t = random().Range(std::min(spawnMin, spawnMax), std::max(spawnMin, spawnMax));
  // The floor keeps zero or negative settings from spawning a cloud every frame, and a non-finite
  // draw falls back to it.
  return std::isfinite(t) ? std::max(t, kMinInterval) : kMinInterval;
}

void CloudSpawning::SpawnCloud() {
  if (!cloud) return;
  GameObject& self = gameObject();
  ObjectRef parent = self.parent();
  // Counted before the spawn, so the new cloud is left out: 14 siblings give index 4, with ten
  // elements after it; ten or fewer give index 0.
  int siblings = parent ? static_cast<int>(parent->childCount()) : static_cast<int>(world().roots().size());
  ObjectRef c = world().Spawn(cloud, self.position(), 0.0f);
  if (!c) return;
  c->SetParent(parent, true);
  c->SetSiblingIndex(std::max(0, siblings - kElementsAbove));
  Vec2 offset{random().Range(std::min(minX, maxX), std::max(minX, maxX)),
              random().Range(std::min(minY, maxY), std::max(minY, maxY))};
  c->SetLocalPosition(self.localPosition() + offset);
  c->SetLocalScale(scale);
}

void CloudSpawning::Start() { spawnTime = DrawInterval(); }

void CloudSpawning::Update() {
  spawnCounter += time().deltaTime();
  if (spawnCounter < spawnTime) return;
  SpawnCloud();
  spawnTime = DrawInterval();
  spawnCounter = 0.0f;
}

}  // namespace zz
