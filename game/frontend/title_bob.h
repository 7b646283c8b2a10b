#pragma once
// The title's floating pieces (the ninja, the words): each bobs between two fractions of its start
// height, rising for one second and falling for the next.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class TitleBob : public Component {
 public:
  float low = 0.95f;
  float high = 1.05f;
  float halfPeriod = 1.0f;

  void Start() override;
  void Update() override;

 private:
  Vec2 start_;
  float t_ = 0.0f;
};

}  // namespace zz
