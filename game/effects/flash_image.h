#pragma once
// Flashes an interface image to a colour and blends it back to its resting colour.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class FlashImage : public Component {
 public:
  bool flashing = false;
  float flashCounter = 0.0f;
  float flashTime = 0.0f;
  Color startColor;
  Color flashColor;

  void Flash();
  void Update() override;
};

}  // namespace zz
