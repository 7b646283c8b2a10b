/*
 * Both flash methods set the white material and a countdown, and Update restores defaultMat when
 * it runs out. SelfFlashWhite touches this object alone, while AllFlashWhite also covers its
 * direct children.
 */
#include "game/effects/white_flash.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/effects/effect_target.h"

namespace zz {

void WhiteFlash::SetSelfMat(SpriteMaterial m) { EffectTarget::Of(gameObject()).SetMaterial(m); }

void WhiteFlash::SetAllMats(SpriteMaterial m) {
  GameObject& o = gameObject();
  EffectTarget self = EffectTarget::Of(o);
  if (self.image) {
    // An interface image flashes alone, never its children.
    self.image->material = m;
    return;
  }
  if (self.sprite) self.sprite->material = m;
  for (ObjectRef child : o.children()) {
    // These children are skipped when the flash starts and again when it ends, so their own
    // materials stay untouched.
    if (!child || child == exception || child->CompareTag("Shadow")) continue;
    if (auto s = child->GetComponent<Sprite>()) s->material = m;
  }
}

void WhiteFlash::SelfFlashWhite() {
  flashCounter = flashTime;
  SetSelfMat(whiteMat);
  flashing = true;
  if (changeColor) EffectTarget::Of(gameObject()).SetColor(flashColor);
}

void WhiteFlash::AllFlashWhite() {
  flashCounter = flashTime;
  SetAllMats(whiteMat);
  flashing = true;
}

void WhiteFlash::OnEnable() {
  // A flash cut short by disabling starts over with its full time, and setting the flag beforehand
  // makes the object flash as it appears.
  if (flashing) AllFlashWhite();
}

void WhiteFlash::Update() {
  if (!flashing) return;
  flashCounter -= time().deltaTime();
  if (flashCounter > 0.0f) return;
  // Goes back to plain white, not to a tint the object had earlier.
  if (changeColor) EffectTarget::Of(gameObject()).SetColor(Color::White());
  SetAllMats(defaultMat);
  flashing = false;
}

}  // namespace zz
