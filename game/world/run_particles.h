#pragma once
// Keeps the player's running dust at his feet: follows an object's x, keeps its own height.
#include "engine/scene/component.h"

namespace zz {

class RunParticles : public Component {
 public:
  ObjectRef followObject;
  float offsetX = 0.0f;

  void LateUpdate() override;
};

}  // namespace zz
