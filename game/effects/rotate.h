#pragma once
// Spins an object at a steady rate.
#include "engine/scene/component.h"

namespace zz {

class Rotate : public Component {
 public:
  float rotationSpeed = 0.0f;  // degrees per second, counter-clockwise

  void Update() override;
};

}  // namespace zz
