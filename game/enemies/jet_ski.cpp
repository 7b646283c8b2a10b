/*
 * Steps through three stages held in two flags: while stay is set it moves to leftStop, while rev
 * is set it backs to revStop, and with both clear it charges right until kGoneX. Each stage ends
 * on exact arrival and returns, so the next starts a frame later.
 */
#include "game/enemies/jet_ski.h"

#include "engine/scene/world.h"
#include "engine/anim/animator.h"

namespace zz {

void JetSki::Start() {
  links_ = RosterLinks::Find(world());
  scrollSpeed = links_.levelSpeed;
  // Read once: one that starts during the ball keeps the slower pace after it.
  if (links_.playerInBall) scrollSpeed /= 1.5f;
  // With both stops at the spawn point, the first two updates only clear the flags and the charge
  // begins on the third.
  if (instant) leftStop = revStop = gameObject().position();
  stopSpeed = stopFactor * scrollSpeed;
  revSpeed = revFactor * scrollSpeed;
  attackSpeed = attackFactor * scrollSpeed;
}

void JetSki::Update() {
  float dt = time().deltaTime();
  GameObject& o = gameObject();
  if (stay) {
    o.SetPosition(MoveTowards(o.position(), leftStop, stopSpeed * dt));
    if (o.position() != leftStop) return;
    if (horse)
      if (auto anim = o.GetComponent<Animator>()) anim->Play("Readying");
    stay = false;
    rev = true;
    return;
  }
  if (rev) {
    o.SetPosition(MoveTowards(o.position(), revStop, revSpeed * dt));
    if (o.position() != revStop) return;
    links_.PlaySound(soundEffectIndex);
    rev = false;
    return;
  }
  o.Translate({attackSpeed * dt, 0.0f});
  if (o.position().x >= kGoneX) world().Destroy(object());
}

}  // namespace zz
