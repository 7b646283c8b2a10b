#pragma once
// The launcher under the truck's missile hatch: bursts of homing missiles from its shot points,
// patternMax bursts per turn, then it tells the truck its turn is over.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace zz {

class GameManager;

class HomingMissileLauncher : public Component {
 public:
  static constexpr int kShootSound = 70;

  int patternCounter = 0;
  int patternMax = 2;
  std::vector<Vec2> shotLocations;  // in the launcher's parent's space
  Vec2 missileOffset;
  Prefab shotSmoke;
  Ref<GameManager> gameManager;
  float shootCounter = 0.0f, shootTime = 1.0f;
  Prefab basicMissile;
  float rotationMin = 20.0f, rotationMax = 60.0f;
  bool bursting = false;
  float burstCounter = 0.0f, burstTime = 0.25f;
  int burstAmount = 0, burstMax = 3;
  Ref<Animator> anim;
  bool phaseDone = false;

  bool CheckPhase();
  void Shoot();

  void Start() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace zz
