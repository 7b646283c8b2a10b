#pragma once
// An on-screen card that introduces an enemy: after a delay it slides in to its target, stays a
// while, slides back out to where it started and hides.
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace zz {

class EnemyInfo : public Component {
 public:
  bool exitting = false;
  Vec2 targetPos;
  Vec2 exitPos;
  float stayCounter = 0.0f;
  float stayTime = 2.0f;
  float moveSpeed = 1500.0f;
  float delayTime = 0.5f;
  bool started = false;

  void Start() override;
  void Update() override;

 private:
  Sequence Delay();
  Ref<RectTransform> rect_;
};

}  // namespace zz
