#pragma once
// A scenery piece that glides from one place to another and loops back to the first.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class BGParallax : public Component {
 public:
  Vec2 startPos;  // local positions
  Vec2 endPos;
  float moveSpeed = 1.0f;  // units per second

  void Update() override;
};

}  // namespace zz
