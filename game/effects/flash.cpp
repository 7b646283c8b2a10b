/*
 * Recolours the sprite every frame from the game clock alone, so sprites with equal flash times
 * blink in step.
 */
#include "game/effects/flash.h"

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/effects/effect_target.h"

namespace zz {

void Flash::Update() {
  auto sprite = gameObject().GetComponent<Sprite>();
  if (!sprite) return;
  float now = static_cast<float>(time().time());
  sprite->color = Lerp(ogColor, flashColor, Triangle(now, flashTime));
}

}  // namespace zz
