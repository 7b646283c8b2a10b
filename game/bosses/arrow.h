#pragma once
// An arrow of Darorov's archer: flies straight, sticks in the floor and scrolls away with it, and is
// spent on a kunai. It goes when its archer does.
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace zz {

class Arrow : public Component {
 public:
  static constexpr int kFloorSound = 4;

  Prefab slashEffect;
  ObjectRef boss;
  float speed = 12.0f;
  Vec2 direction{-1.0f, 0.0f};
  bool stuck = false;

  void HitSomething();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(const Contact& contact) override;
};

}  // namespace zz
