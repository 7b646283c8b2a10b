#pragma once
// A one-off image flash in real time (it runs while the game is paused); the object hides when done.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class QuickFlash : public Component {
 public:
  float flashCounter = 0.0f;
  float flashTime = 0.0f;
  Color startColor;
  Color endColor;

  void OnEnable() override;
  void Update() override;
};

}  // namespace zz
