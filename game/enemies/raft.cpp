#include "game/enemies/raft.h"

#include "engine/scene/world.h"

#include "game/enemies/cannon.h"

namespace zz {

void Raft::Start() {
  links_ = RosterLinks::Find(world());
  scrollSpeed = links_.levelSpeed;
  enterSpeed = enterFactor * scrollSpeed;
  exitSpeed = exitFactor * scrollSpeed;
  // Read once: one that starts during the ball keeps the slower pace after it.
  if (links_.playerInBall) {
    enterSpeed *= 0.5f;
    exitSpeed *= 0.5f;
  }
}

void Raft::Update() {
  float dt = time().deltaTime();
  GameObject& o = gameObject();
  if (!enter) {
    o.SetPosition(MoveTowards(o.position(), exitPos, exitSpeed * dt));
    return;
  }
  o.SetPosition(MoveTowards(o.position(), enterPos, enterSpeed * dt));
  if (o.position() == enterPos && !fired_) {
    fired_ = true;
    if (cannon) cannon->Shoot();
    // Without a cannon there is nothing to wait for.
    if (!cannon) enter = false;
  }
}

}  // namespace zz
