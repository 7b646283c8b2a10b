/*
 * Fades on unscaled time, so a slowed or stopped game clock does not hold it up. Nothing runs, not
 * even the delay, until fading is set.
 */
#include "game/effects/fade_away.h"

#include "engine/scene/world.h"
#include "game/effects/effect_target.h"

namespace zz {

void FadeAway::Update() {
  if (!fading) return;
  float dt = time().unscaledDeltaTime();
  if (fadeDelayCounter > 0.0f) {
    fadeDelayCounter -= dt;
    return;
  }
  fadeCounter += dt;
  EffectTarget::Of(gameObject()).SetColor(Lerp(StartColor(), endColor, Progress(fadeCounter, fadeTime)));
  if (fadeCounter < fadeTime) return;
  fading = false;
  if (disableParent)
    if (ObjectRef p = gameObject().parent()) p->SetActive(false);
  if (!dontDestroy) world().Destroy(object());
}

// Rearms the fade but leaves it off, so Fade() must be called again. Objects without a sprite are
// left untouched.
void FadeAway::ResetColor() {
  EffectTarget target = EffectTarget::Of(gameObject());
  if (!target.sprite) return;
  fadeCounter = 0.0f;
  fadeDelayCounter = ogFadeDelayCounter;
  fading = false;
  target.SetColor(StartColor());
}

void FadeAway::OnDisable() {
  if (disableDestroy) world().Destroy(object());
}

}  // namespace zz
