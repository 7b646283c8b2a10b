#pragma once
// Hides its object after a while; the time already waited counts again when it is shown next.
#include "engine/scene/component.h"

namespace zz {

class Delay : public Component {
 public:
  float pauseCounter = 0.0f;
  float pauseTime = 0.0f;

  void Update() override;
};

}  // namespace zz
