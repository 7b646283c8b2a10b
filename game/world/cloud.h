#pragma once
// An interface cloud: drifts sideways by targetX and is gone a little after its animation's pass.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class Cloud : public Component {
 public:
  ObjectRef referenceObject;  // kept for scenes that set it
  float targetX = 0.0f;       // horizontal travel
  float delay = 0.0f;         // extra life after the animation's length
  float speed = 50.0f;        // units per second
  Vec2 targetDestination;

  void Start() override;
  void Update() override;
};

}  // namespace zz
