/*
 * Hides the object once animCounter reaches the animator's state length; without an animator the
 * default zero hides it on the first update.
 */
#include "game/enemies/damage_animation.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"

namespace zz {

void DamageAnimation::Start() {
  if (auto anim = gameObject().GetComponent<Animator>()) animTime = anim->StateLength();
}

void DamageAnimation::Update() {
  animCounter += time().deltaTime();
  if (animCounter >= animTime) gameObject().SetActive(false);
}

}  // namespace zz
