#pragma once
// Pops an object in from nothing to its own scale after a delay; clearing expand shrinks it away.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class ExpandShrink : public Component {
 public:
  float delayCounter = 0.0f;
  float delayTime = 0.0f;
  float speed = 0.0f;  // scale units per second
  bool expand = false;
  Vec2 ogScale;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace zz
