#pragma once
// Removes its object after a while of game time.
#include "engine/scene/component.h"

namespace zz {

class AutoDestroy : public Component {
 public:
  float destroyCounter = 0.0f;
  float destroyTime = 0.0f;

  void Update() override;
};

}  // namespace zz
