#pragma once
// Sends interface clouds across a menu: a copy of the cloud template at random intervals, at a random
// offset from the spawner, drawn under the last ten elements of the spawner's parent.
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/prefab.h"

namespace zz {

class CloudSpawning : public Component {
 public:
  // Elements of the parent that stay drawn above the clouds.
  static constexpr int kElementsAbove = 10;
  static constexpr float kMinInterval = 0.1f;

  Prefab cloud;
  float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;  // offset range
  float spawnCounter = 0.0f;
  float spawnTime = 0.0f;
  float spawnMin = 2.0f, spawnMax = 5.0f;  // interval range
  Vec2 scale{1.0f, 1.0f};

  float DrawInterval();
  void SpawnCloud();

  void Start() override;
  void Update() override;
};

}  // namespace zz
