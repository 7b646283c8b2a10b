/*
 * Restarts its counter and measures the animation afresh on each enable; without an Animator only
 * the delay counts.
 */
#include "game/effects/auto_deactivate.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"

namespace zz {

void AutoDeactivate::OnEnable() {
  autoCounter = 0.0f;
  auto anim = gameObject().GetComponent<Animator>();
  autoTime = (anim ? anim->StateLength() : 0.0f) + delay;
}

void AutoDeactivate::Update() {
  autoCounter += time().deltaTime();
  if (autoCounter >= autoTime) gameObject().SetActive(false);
}

}  // namespace zz
