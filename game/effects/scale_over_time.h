#pragma once
// Scales an object in real time from one scale to another, then shows another object and stops.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class ScaleOverTime : public Component {
 public:
  Vec2 ogScale;
  Vec2 targetScale;
  float scaleTime = 0.0f;
  float scaleCounter = 0.0f;
  ObjectRef activateObject;

  void Update() override;
};

}  // namespace zz
