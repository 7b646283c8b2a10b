#pragma once
// A hit picture that plays its animation state once and then hides. Its counter is not reset when it
// shows again, so a reused object hides at once unless its owner resets it.
#include "engine/scene/component.h"

namespace zz {

class DamageAnimation : public Component {
 public:
  float animCounter = 0.0f;
  float animTime = 0.0f;

  void Start() override;
  void Update() override;
};

}  // namespace zz
