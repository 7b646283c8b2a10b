#pragma once
// Hides its object once the animation it shows with has played through (plus a delay), each time it
// is shown: for pooled one-shot effects.
#include "engine/scene/component.h"

namespace zz {

class AutoDeactivate : public Component {
 public:
  float autoCounter = 0.0f;
  float autoTime = 0.0f;
  float delay = 0.0f;

  void OnEnable() override;
  void Update() override;
};

}  // namespace zz
