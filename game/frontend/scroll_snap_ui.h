#pragma once
// A dragged list that springs back inside its limits: horizontal lists on x between maxX's lower and
// upper limit, vertical ones on y with maxY. Each time it shows, a vertical list starts at its top.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class ScrollSnapUI : public Component {
 public:
  bool x = false;
  ObjectRef scrollObject;
  Vec2 maxX, maxY;  // first the upper limit, then the lower one
  float scrollBackSpeed = 2000.0f;

  // The next position of a list at `at` for one frame of `step` units.
  static float SnapBack(float at, Vec2 limits, float step);

  void OnEnable() override;
  void Update() override;
};

}  // namespace zz
