/*
 * Flies a three-leg path by steering towards one targetPos at one moveSpeed. Each arrival calls
 * IncPhase, which sets the next target, speed and animation: wait and dive, then leave. Once the
 * run is over the target becomes exitPos whatever the phase, and reaching exitPos destroys the
 * object.
 */
#include "game/enemies/falcon.h"

#include "engine/scene/world.h"
#include "engine/anim/animator.h"

namespace zz {

void Falcon::Start() {
  links_ = RosterLinks::Find(world());
  scrollSpeed = links_.levelSpeed;
  targetPos = enterPos;
  enterSpeed = enterFactor * scrollSpeed;
  attackSpeed = attackFactor * scrollSpeed;
  exitSpeed = exitFactor * scrollSpeed;
  moveSpeed = enterSpeed;
}

void Falcon::Play(const char* state) {
  if (auto anim = gameObject().GetComponent<Animator>()) anim->Play(state);
}

// Adds one frame per call and resets itself when done; at 0.2 s a frame, a 0.5 s pause ends on the
// third call.
bool Falcon::DoNothing(float time) {
  nothingTime = time;
  nothingCounter += this->time().deltaTime();
  if (nothingCounter < nothingTime) return false;
  nothingCounter = 0.0f;
  return true;
}

void Falcon::Update() {
  GameObject& o = gameObject();
  o.SetPosition(MoveTowards(o.position(), targetPos, moveSpeed * time().deltaTime()));
  if (links_.RunOver() && targetPos != exitPos) {
    targetPos = exitPos;
    moveSpeed = exitSpeed;
  } else if (o.position() == exitPos) {
    // Tested before the general arrival check, so reaching the exit ends the flight and does not
    // advance the phase.
    world().Destroy(object());
    return;
  } else if (o.position() == targetPos) {
    IncPhase();
  }
  if (!lastAnim && o.position().x > 0.0f) {
    lastAnim = true;
    Play("Falcon");
  }
}

void Falcon::IncPhase() {
  switch (phase) {
    case 0:
      if (!DoNothing(pauseTime)) return;
      links_.PlaySound(kDiveSound);
      Play("FalconDive");
      targetPos = links_.playerHome;
      moveSpeed = attackSpeed;
      phase = 1;
      break;
    case 1:
      Play("FalconAttack");
      targetPos = exitPos;
      moveSpeed = exitSpeed;
      phase = 2;
      break;
    default:
      break;
  }
}

}  // namespace zz
