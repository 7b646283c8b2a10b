/*
 * Disables the Animator at start if the unlock preference is nonzero; at 0 the animation is left
 * alone.
 */
#include "game/enemies/zivur.h"

#include "engine/scene/world.h"
#include "engine/anim/animator.h"
#include "game/run/preference_keys.h"

namespace zz {

void Zivur::Start() {
  if (keys::Get(prefs(), keys::kNoodleUnlock) == 0) return;
  if (auto anim = gameObject().GetComponent<Animator>()) anim->SetEnabled(false);
}

}  // namespace zz
