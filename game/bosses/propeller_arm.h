#pragma once
// The submarine's blade arm: holds a fresh blade, then after a random while sends it off. A blade not
// yet sent goes with the arm.
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace zz {

class GameManager;

class PropellerArm : public Component {
 public:
  static constexpr int kShootSound = 68;

  Ref<GameManager> gameManager;
  ObjectRef currBlade;
  Prefab blade;  // with PizzaCutter, disabled until shot
  float shootCounter = 0.0f, shootTime = 1.0f;
  float shootMin = 0.6f, shootMax = 1.2f;
  bool shot = false;

  void Shoot();

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace zz
