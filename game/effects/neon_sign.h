#pragma once
// A sign that slowly breathes between opaque and transparent.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class NeonSign : public Component {
 public:
  bool inc = false;
  float gradualCounter = 0.0f;
  float gradualTime = 0.0f;
  Color opaque;
  Color transparent;

  void Update() override;
};

}  // namespace zz
