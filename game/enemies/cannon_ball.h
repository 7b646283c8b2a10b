#pragma once
// A cannon ball: flies along its own left at speed; the floor or a kunai sets it off harmlessly.
#include "engine/scene/component.h"

namespace zz {

class CannonBall : public Component {
 public:
  float speed = 8.0f;

  void SafeExplode();
  void Explode();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(const Contact& contact) override;
  void OnTriggerExit(const Contact& contact) override;
};

}  // namespace zz
