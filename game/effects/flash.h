#pragma once
// Blinks a sprite between two colours on the game clock. The wave is not normalised, so a flash time
// above 1 holds the flash colour for part of each cycle.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class Flash : public Component {
 public:
  float flashTime = 0.0f;
  Color ogColor;
  Color flashColor;

  void Update() override;
};

}  // namespace zz
