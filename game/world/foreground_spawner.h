#pragma once
// Sends decorative pieces along the ground at random intervals, each a copy of one of the level's
// templates at that template's own place, and clears them once they leave its area (a trigger).
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "game/run/run_ports.h"

namespace zz {

class GameManager;

class ForegroundSpawner : public ForegroundControl {
 public:
  // Collision layer of the pieces and of the spawner's area, so they meet only each other.
  static constexpr uint16_t kPieceLayer = 0x4000;
  // Shortest interval drawn, so a zero or negative setting cannot spawn every frame.
  static constexpr float kMinInterval = 0.1f;

  Ref<GameManager> gameManager;
  float spawnCounter = 0.0f;
  float spawnTimer = 0.0f;     // current interval
  float ogSpawnTimer = 4.0f;   // base interval
  float spawnRange = 2.0f;     // random spread of the interval, either way
  std::vector<Prefab> possibleObjects;

  // ForegroundControl.
  void SetFGObjects(const std::vector<Prefab>& objects) override;
  void ClearForeground() override;

  // A fresh interval: ogSpawnTimer give or take spawnRange.
  float DrawInterval();

  void Start() override;
  void Update() override;
  void OnTriggerExit(const Contact& contact) override;
};

}  // namespace zz
