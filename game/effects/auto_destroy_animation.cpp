/*
 * Times an effect's removal, tint and follow-up from the length of its animation state. Start
 * schedules the removal at that length plus delay, and Update blends the colour over the same
 * span.
 */
#include "game/effects/auto_destroy_animation.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "game/effects/effect_target.h"

namespace zz {

float AutoDestroyAnimation::StateLength() const {
  auto anim = gameObject().GetComponent<Animator>();
  return anim ? anim->StateLength() : 0.0f;
}

void AutoDestroyAnimation::Start() {
  colorTime = StateLength() + delay;
  GameObject& o = gameObject();
  // Falls back to the object itself when there is no parent to remove.
  ObjectRef target = parentDestroy && o.parent() ? o.parent() : object();
  if (disable)
    target->SetActive(false);
  else
    world().Destroy(target, colorTime);
}

void AutoDestroyAnimation::Update() {
  float dt = time().deltaTime();
  GameObject& o = gameObject();
  if (delayedEffect && !effectSpawned) {
    effectWaitCounter += dt;
    // A 1 second state with a delay of 0.2 spawns the follow-up at 0.8 seconds, while removal
    // waits until 1.2.
    if (effectWaitCounter >= StateLength() - delay) {
      effectSpawned = true;
      world().Spawn(delayedEffect, o.position() + effectOffset);
    }
  }
  colorCounter += dt;
  if (muteColor) return;
  Color c = Lerp(startColor, endColor, Progress(colorCounter, colorTime));
  EffectTarget self = EffectTarget::Of(o);
  if (self.sprite) {
    self.sprite->color = c;
    if (diffColor) return;
    for (ObjectRef child : o.children())
      if (child)
        if (auto s = child->GetComponent<Sprite>()) s->color = c;
  } else if (self.image) {
    self.image->color = c;
  }
}

}  // namespace zz
