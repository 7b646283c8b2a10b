#pragma once
// Pulses an interface image between two colours on the game clock.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class GlowImage : public Component {
 public:
  Color startColor;
  Color endColor;
  float glowSpeed = 0.0f;

  void Update() override;
};

}  // namespace zz
