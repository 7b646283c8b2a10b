#pragma once
// Pulses a text's outline: its colour and its thickness swing together on the game clock.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class GlowText : public Component {
 public:
  float minX = 0.0f;
  float maxX = 0.0f;
  float minY = 0.0f;
  float maxY = 0.0f;
  Color startColor;
  Color endColor;
  float colorFreq = 0.0f;

  void Update() override;
};

}  // namespace zz
