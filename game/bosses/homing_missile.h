#pragma once
// A homing missile: flies along its nose and turns towards its target point; it goes off harmlessly
// on the floor, on a kunai or when its launcher is gone, and harmfully at a game over.
#include "engine/scene/component.h"

namespace zz {

class GameManager;

class HomingMissile : public Component {
 public:
  ObjectRef boss;
  float angle = 0.0f;
  Ref<GameManager> gameManager;
  Vec2 targetPos;
  float minForce = 250.0f, maxForce = 350.0f, force = 300.0f;
  float minRotationSpeed = 1.0f, maxRotationSpeed = 3.0f, rotationSpeed = 2.0f;

  void Explode();
  void SafeExplode();

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(const Contact& contact) override;
  void OnTriggerStay(const Contact& contact) override;

 private:
  bool gone_ = false;
};

}  // namespace zz
