#pragma once
// Beside the death sequence of Vuvi's first phase: a building comes into the scene under the player, who
// jumps and lands on its roof, the roof becoming the floor of the fight on foot.
#include "engine/scene/component.h"

namespace zz {

class BossDeath;
class GameManager;

class VuviDeath1 : public Component {
 public:
  ObjectRef floor_;
  Ref<GameManager> gameManager;
  ObjectRef zadoziz;
  bool jumped = false;
  float jumpPercent = 0.45f, floorPercent = 0.6f;
  ObjectRef building;
  Vec2 buildingOgPos, buildingTargetPos;
  Ref<BossDeath> bossDeath;
  float explodingCounter = 0.0f, explodingTime = 1.0f;

  void Jump();
  void ActivateFloor();

  void Start() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace zz
