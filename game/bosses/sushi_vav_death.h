#pragma once
// Sushi Vav's body flung from the truck in the defeat: it lands with a thud and lies there.
#include "engine/scene/component.h"

namespace zz {

class SushiVavDeath : public Component {
 public:
  static constexpr int kThudSound = 14;
  Vec2 initForce{-150.0f, 250.0f};

  void Start() override;
  void OnCollisionEnter(const Contact& contact) override;
  void OnTriggerEnter(const Contact& contact) override;

 private:
  void Land(const Contact& contact);
  bool landed_ = false;
};

}  // namespace zz
