/*
 * Adds up frame time until it passes chewTime, then drops the whole count, excess included, and
 * plays.
 */
#include "game/enemies/chew.h"

#include "engine/scene/world.h"
#include "engine/anim/animator.h"

namespace zz {

void Chew::Update() {
  chewCounter += time().deltaTime();
  if (chewCounter <= chewTime) return;
  chewCounter = 0.0f;
  if (auto anim = gameObject().GetComponent<Animator>()) anim->Play("Chew", true);
}

}  // namespace zz
