#pragma once
// A full-height screen overlay that flashes a colour and fades back to none; the left variant covers
// only the left quarter of the screen.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class FilterFlash : public Component {
 public:
  bool left = false;
  Color flashColor;
  Color noColor;
  float flashCounter = 0.0f;
  float flashTime = 0.0f;

  void Flash() { flashCounter = flashTime; }

  void Start() override;
  void Update() override;
};

}  // namespace zz
