#pragma once
// Pulses a sprite between two colours in real time, starting from the start colour when it appears.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class Glow : public Component {
 public:
  float startTime = 0.0f;
  float glowSpeed = 0.0f;
  Color startColor;
  Color endColor;

  void Start() override;
  void Update() override;
};

}  // namespace zz
