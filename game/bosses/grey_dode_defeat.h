#pragma once
// The grey Dode flung off the screen when beaten.
#include "engine/scene/component.h"

namespace zz {

class GreyDodeDefeat : public Component {
 public:
  Vec2 dodeForce{250.0f, 500.0f};
  void Start() override;
};

}  // namespace zz
