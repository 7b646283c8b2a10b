#pragma once
// A shell from the background submarine: it flies out of the background towards the player's plane,
// growing, blinks during its last second and blows up where it lands. It goes harmlessly with its
// submarine.
#include "engine/scene/component.h"

namespace zz {

class FlashAction;

class BGCannonball : public Component {
 public:
  Ref<FlashAction> flashAction;
  ObjectRef boss;
  Vec2 minScale{0.3f, 0.3f}, maxScale{1.0f, 1.0f};
  float travelCounter = 0.0f, travelTime = 2.0f;
  Vec2 targetPos, ogPos;
  float warningTime = 1.0f;

  void Explode();

  void Start() override;
  void Update() override;

 private:
  bool warned_ = false;
  bool gone_ = false;
};

}  // namespace zz
