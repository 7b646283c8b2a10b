/*
 * Swings a sprite's colour on the unscaled clock, measured from the moment Start ran, so slowing
 * or stopping game time does not hold it.
 */
#include "game/effects/glow.h"

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/effects/effect_target.h"

namespace zz {

void Glow::Start() { startTime = static_cast<float>(time().unscaledTime()); }

void Glow::Update() {
  auto sprite = gameObject().GetComponent<Sprite>();
  if (!sprite) return;
  float since = static_cast<float>(time().unscaledTime()) - startTime;
  sprite->color = Lerp(startColor, endColor, Progress(Triangle(since, glowSpeed), glowSpeed));
}

}  // namespace zz
