/*
 * Looks up the animator once and enters its clip at a random point.
 */
#include "game/effects/rand_start_anim.h"

#include "engine/scene/world.h"

namespace zz {

void RandStartAnim::Start() {
  anim = gameObject().GetComponent<Animator>();
  if (anim) anim->PlayAt("Item Sparkle", random().Range(0.0f, 1.0f));
}

}  // namespace zz
