/*
 * Restarts the shine animation whenever a counter in scaled game time reaches the pause.
 */
#include "game/frontend/title_shuriken.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/scene/world.h"

namespace zz {

void TitleShuriken::Start() {
  if (!anim) anim = gameObject().GetComponent<Animator>();
}

void TitleShuriken::Update() {
  pauseCounter += time().deltaTime();
  const float pause = std::max(pauseTime, kMinPause);
  if (pauseCounter < pause) return;
  // Zeroed, not reduced by the pause, so a long frame yields one shine.
  pauseCounter = 0.0f;
  if (anim) anim->Play("Shuriken Shine", true);
  world().trace().Emit("title-shine");
}

}  // namespace zz
