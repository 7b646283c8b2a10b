#pragma once
// The rider: drives in to enterDestination, throws its bomb 0.3 s into "MopedThrow" and drives off
// to exitDestination. Removed before the throw, it lets the bomb fall where it is.
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "game/enemies/roster_links.h"

namespace zz {

class MopedEnemy : public Component {
 public:
  static constexpr float kThrowDelay = 0.3f;
  static constexpr int kThrowSound = 75;

  float scrollSpeed = 0.0f;
  ObjectRef bomb;
  bool enter = true;
  bool animPlay = false;
  Vec2 enterDestination, exitDestination;
  float enterSpeed = 0.0f, exitSpeed = 0.0f;
  float enterFactor = 1.0f, exitFactor = 1.0f;
  float throwCounter = 0.0f;
  Vec2 bombForce;
  bool bombThrow = false;

  void ThrowBomb();
  void DropBomb();

  void Start() override;
  void Update() override;
  void OnDestroy(RemoveReason reason) override;

 private:
  RosterLinks links_;
  CarriedItem hold_;
};

}  // namespace zz
