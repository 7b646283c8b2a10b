/*
 * Drives a rider in, has it throw its carried bomb and drives it out again. The enter flag picks
 * the direction, and a finished run forces the way out even with the bomb still held. ThrowBomb
 * and DropBomb share bombThrow, so the bomb is released at most once.
 */
#include "game/enemies/moped_enemy.h"

#include "engine/scene/world.h"
#include "engine/anim/animator.h"
#include "game/enemies/bomb.h"

namespace zz {

void MopedEnemy::Start() {
  links_ = RosterLinks::Find(world());
  hold_.Take(bomb);
  scrollSpeed = links_.levelSpeed;
  enterSpeed = enterFactor * scrollSpeed;
  exitSpeed = exitFactor * scrollSpeed;
  enter = true;
}

void MopedEnemy::Update() {
  float dt = time().deltaTime();
  GameObject& o = gameObject();
  if (links_.RunOver() || !enter) {
    o.SetPosition(MoveTowards(o.position(), exitDestination, exitSpeed * dt));
    hold_.Follow(o);
    return;
  }
  o.SetPosition(MoveTowards(o.position(), enterDestination, enterSpeed * dt));
  hold_.Follow(o);
  // Only x is compared, so a height difference does not delay the throw.
  if (o.position().x != enterDestination.x) return;
  if (!ItemLive(bomb)) {
    enter = false;  // nothing left to throw: on its way
    return;
  }
  if (!animPlay) {
    animPlay = true;
    if (auto anim = o.GetComponent<Animator>()) anim->Play("MopedThrow");
  }
  // Counts only once the rider has arrived; at 0.2 s a frame, the second update there reaches 0.4
  // and throws.
  throwCounter += dt;
  if (throwCounter >= kThrowDelay) {
    ThrowBomb();
    enter = false;
  }
}

void MopedEnemy::ThrowBomb() {
  if (bombThrow || !ItemLive(bomb)) return;
  bombThrow = true;
  links_.PlaySound(kThrowSound);
  if (auto b = bomb->GetComponent<Bomb>()) b->Release(bombForce);
  // Clearing the ref gives up the bomb, so removing the rider later leaves it alone.
  bomb = {};
}

void MopedEnemy::DropBomb() {
  if (bombThrow || !ItemLive(bomb)) return;
  bombThrow = true;
  if (auto b = bomb->GetComponent<Bomb>()) b->Release({0.0f, 0.0f});
  bomb = {};
}

void MopedEnemy::OnDestroy(RemoveReason reason) {
  // The bomb goes on alone, also when the rider is cleared; never while the scene is torn down.
  if (reason == RemoveReason::Play) DropBomb();
}

}  // namespace zz
