#pragma once
// A barrel that rolls in with the ground, optionally bouncing, with a run surface on its top. A boss
// can own it (SetBoss): it then goes off harmlessly once its boss is gone, and the boss can stop and
// restart its roll (SetInactive).
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "game/enemies/roster_links.h"

namespace zz {

class Barrel : public Component {
 public:
  static constexpr Vec2 kRunSurfaceAt{0.0f, -0.057f};
  static constexpr float kFallFactor = 1.25f;

  ObjectRef runSurface;
  bool bossBarrel = false;
  ObjectRef boss;
  bool bouncing = false;
  float bounceHeight = 1.0f, bounceFactor = 0.5f;
  Vec2 bounceRange;  // x: ground height, y: top height
  float bounceSpeed = 0.0f;
  bool bouncingUp = true;

  void SetBoss(ObjectRef newBoss);
  void SetInactive(bool inactive);
  void SafeExplode();
  void Explode();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  RosterLinks links_;
};

}  // namespace zz
