/*
 * Looks up the Animator on first use and plays animState unless that is empty.
 */
#include "game/frontend/level_select_shuriken.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"

namespace zz {

void LevelSelectShuriken::PlayAnim() {
  if (!anim_) anim_ = gameObject().GetComponent<Animator>();
  if (anim_ && !animState.empty()) anim_->Play(animState, true);
}

}  // namespace zz
