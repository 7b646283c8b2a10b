/*
 * Moves a barrel's bounce in the physics step, while Update watches over its boss and its run
 * surface. The forward roll belongs to MoveWithBG, which SetInactive switches off and on.
 */
#include "game/enemies/barrel.h"

#include "engine/scene/world.h"
#include "engine/anim/animator.h"
#include "game/enemies/explode.h"
#include "game/run/game_manager.h"
#include "game/run/run_ports.h"
#include "game/world/move_with_bg.h"

namespace zz {

// Call this before Start if the barrel should begin held still, since Start checks bossBarrel only
// once.
void Barrel::SetBoss(ObjectRef newBoss) {
  bossBarrel = true;
  boss = newBoss;
}

// Stops the roll only; a bouncing barrel keeps bouncing in place.
void Barrel::SetInactive(bool inactive) {
  if (auto follow = gameObject().GetComponent<MoveWithBG>()) follow->SetEnabled(!inactive);
}

void Barrel::SafeExplode() {
  if (auto boom = gameObject().GetComponent<zz::Explode>()) boom->SafeBoom();
}

void Barrel::Explode() {
  if (auto boom = gameObject().GetComponent<zz::Explode>()) boom->Boom();
}

void Barrel::Start() {
  links_ = RosterLinks::Find(world());
  if (bouncing) {
    auto follow = gameObject().GetComponent<MoveWithBG>();
    float ground = follow ? follow->CheckGround() : gameObject().position().y;
    bounceRange = {ground, ground + bounceHeight};
    // Fixed once here, so later speed changes do not alter the bounce. A setting speed of 8 with a
    // factor of 0.5 rises at 4 units per second and falls at 5.
    bounceSpeed = (links_.gameManager ? links_.gameManager->GetOgSettingSpeed() : links_.levelSpeed) * bounceFactor;
  }
  if (bossBarrel) SetInactive(true);
}

void Barrel::Update() {
  // A boss barrel that was never given a boss goes off here too.
  if (bossBarrel && !boss) {
    SafeExplode();
    return;
  }
  if (!runSurface) return;
  bool ball = false;
  if (auto player = world().FindComponentWithTag<RunPlayerControl>("Player")) ball = player->InBallMode();
  // The surface is hidden while the player is in ball mode, and put back in its place on every
  // other frame.
  runSurface->SetActive(!ball);
  if (!ball) runSurface->SetLocalPosition(kRunSurfaceAt);
}

void Barrel::FixedUpdate() {
  if (!bouncing) return;
  GameObject& o = gameObject();
  Vec2 p = o.position();
  float step = bounceSpeed * time().fixedDeltaTime();
  if (bouncingUp) {
    p.y = MoveTowards(p.y, bounceRange.y, step);
    // The exact comparison relies on MoveTowards ending on the limit itself.
    if (p.y == bounceRange.y) bouncingUp = false;
  } else {
    p.y = MoveTowards(p.y, bounceRange.x, step * kFallFactor);
    if (p.y == bounceRange.x) {
      // The animation restarts on ground contact, as the barrel turns upwards again.
      if (auto anim = o.GetComponent<Animator>()) anim->Play("Bounce", true);
      bouncingUp = true;
    }
  }
  o.SetPosition(p);
}

}  // namespace zz
