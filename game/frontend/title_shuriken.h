#pragma once
// The title's big shuriken: a glint runs round its blades every `pauseTime` seconds.
#include "engine/scene/component.h"

namespace zz {

class Animator;

class TitleShuriken : public Component {
 public:
  static constexpr float kMinPause = 0.05f;  // a pause at or below zero would restart the shine every frame
  float pauseCounter = 0.0f;
  float pauseTime = 3.0f;
  Ref<Animator> anim;  // its own animator when not set

  void Start() override;
  void Update() override;
};

}  // namespace zz
