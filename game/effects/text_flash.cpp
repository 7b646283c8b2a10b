/*
 * Blends a text and its outline from the flash colours to the resting ones on game time; each call
 * to Flash starts the blend over.
 */
#include "game/effects/text_flash.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace zz {

void TextFlash::Awake() {
  text_ = gameObject().GetComponent<UiText>();
  // With defaultWhite set, the resting colours already held in the fields are used instead.
  if (text_ && !defaultWhite) {
    ogTextColor = text_->color;
    ogOutlineColor = text_->outlineColor;
  }
  // Must follow the reads above, because Flash writes ogTextColor to the text.
  if (!dontFlashStart) Flash();
}

void TextFlash::Flash() {
  if (text_) text_->color = ogTextColor;
  isFlashing = true;
  flashCounter = 0.0f;
}

void TextFlash::Update() {
  if (!isFlashing) {
    flashCounter = 0.0f;
    return;
  }
  if (text_) {
    float t = Progress(flashCounter, flashTimer);
    text_->color = Lerp(flashTextColor, ogTextColor, t);
    text_->outlineColor = Lerp(flashOutlineColor, ogOutlineColor, t);
  }
  flashCounter += time().deltaTime();
}

}  // namespace zz
