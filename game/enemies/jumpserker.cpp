/*
 * Leaps towards the player's home spot until it drops to landY or runs out of way, then does its
 * landing work once. That work sets the animator flag, spawns dust and hands movement to
 * MoveWithBG. Slash is separate and can be called from outside at any time.
 */
#include "game/enemies/jumpserker.h"

#include "engine/scene/world.h"
#include "engine/anim/animator.h"
#include "game/world/move_with_bg.h"

namespace zz {

void Jumpserker::Start() {
  links_ = RosterLinks::Find(world());
  targetPos = links_.playerHome;
  exitPos = targetPos + Vec2{-20.0f, 0.0f};
  scrollSpeed = links_.levelSpeed;
  moveSpeed = scrollSpeed * moveFactor;
}

void Jumpserker::Update() {
  GameObject& o = gameObject();
  if (o.position().y > landY) {
    o.SetPosition(MoveTowards(o.position(), targetPos, moveSpeed * time().deltaTime()));
    // The screamed flag limits this to one sound, since the distance stays under the limit for the
    // rest of the leap.
    if (!screamed && Vec2::Distance(o.position(), targetPos) < static_cast<float>(screamDistance)) {
      screamed = true;
      links_.PlaySound(kScreamSound);
    }
    // A leap that has run out of way (aimed above the landing line) ends where it stands.
    if (o.position() != targetPos) return;
  }
  if (auto anim = o.GetComponent<Animator>()) anim->SetBool("OnFloor", true);
  if (landEffect) world().Spawn(landEffect, o.position() + dustOffset, 0.0f);
  if (auto follow = o.GetComponent<MoveWithBG>()) {
    follow->SetEnabled(true);
    follow->CheckGround();
  }
  // Switching itself off keeps the landing from running again and spawning dust every frame.
  SetEnabled(false);
}

void Jumpserker::Slash() {
  if (auto anim = gameObject().GetComponent<Animator>()) anim->Play("AxeSlash1", true);
}

}  // namespace zz
