#pragma once
// The berserker that leaps from above at the player's spot, screams on the way down, lands in a
// cloud of dust and then stands on the ground, swinging his axe when the player comes close.
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/prefab.h"
#include "game/enemies/roster_links.h"

namespace zz {

class Jumpserker : public Component {
 public:
  static constexpr float kLandY = -2.75f;
  static constexpr int kScreamSound = 77;

  int screamDistance = 4;
  bool screamed = false;
  Prefab landEffect;
  Vec2 targetPos, exitPos;
  Vec2 dustOffset;
  float scrollSpeed = 0.0f, moveSpeed = 0.0f;
  float moveFactor = 1.0f;
  float landY = kLandY;  // at or below this height it has landed

  void Slash();

  void Start() override;
  void Update() override;

 private:
  RosterLinks links_;
};

}  // namespace zz
