/*
 * Steps through delay, blend and ending in Update, on game time.
 */
#include "game/effects/fade_sprite.h"

#include "engine/scene/world.h"
#include "game/effects/effect_target.h"

namespace zz {

void FadeSprite::Reset() {
  EffectTarget::Of(gameObject()).SetColorSpriteFirst(ogColor);
  fadeDelayCounter = 0.0f;
  fadeCounter = 0.0f;
}

void FadeSprite::Start() { Reset(); }

void FadeSprite::OnEnable() {
  // Without resetsColor the old counters stay, so an object shown again after a finished fade goes
  // straight to the ending.
  if (resetsColor) Reset();
}

void FadeSprite::Update() {
  float dt = time().deltaTime();
  if (fadeDelayCounter < fadeDelayTime) {
    fadeDelayCounter += dt;
    return;
  }
  EffectTarget target = EffectTarget::Of(gameObject());
  if (fadeCounter < fadeTime) {
    fadeCounter += dt;
    target.SetColorSpriteFirst(Lerp(ogColor, endColor, Progress(fadeCounter, fadeTime)));
    if (fadeCounter < fadeTime) return;
  } else if (fadeTime <= 0.0f) {
    target.SetColorSpriteFirst(endColor);  // no fade time: straight to the end
  }
  // With dontDestroy set, this ending repeats every frame and keeps the companion on until
  // OnDisable switches it off.
  if (meterFlash) meterFlash->SetEnabled(true);
  if (!dontDestroy) world().Destroy(object());
}

void FadeSprite::OnDisable() {
  if (meterFlash) meterFlash->SetEnabled(false);
}

}  // namespace zz
