/*
 * Shoot starts the animation and a countdown on game time; when it ends, Update plays the sound,
 * sends the raft off and spawns the ball.
 */
#include "game/enemies/cannon.h"

#include "engine/scene/world.h"
#include "engine/anim/animator.h"
#include "game/enemies/raft.h"

namespace zz {

void Cannon::Start() { links_ = RosterLinks::Find(world()); }

void Cannon::Shoot() {
  float length = 0.0f;
  if (auto anim = gameObject().GetComponent<Animator>()) {
    anim->SetEnabled(true);
    anim->Play(kShotState, true);
    length = anim->ClipLength(kShotState);
  }
  // A clip of 2 seconds with a delay of -0.5 fires after 1.5. Without an Animator the time is
  // negative, so the next Update fires.
  animationTime = length + delay;
  // Calling Shoot again before the shot restarts the wait.
  animationCounter = 0.0f;
  animating = true;
}

void Cannon::Update() {
  if (!animating) return;
  if (animationCounter >= animationTime) {
    links_.PlaySound(kShotSound);
    if (raft) raft->Exit();
    if (cannonBall) world().Spawn(cannonBall, gameObject().position(), cannonBall.pose.rotation);
    animating = false;
    animationCounter = 0.0f;
    return;
  }
  animationCounter += time().deltaTime();
}

}  // namespace zz
