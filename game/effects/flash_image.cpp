/*
 * Flash paints the image at once and restarts the counter; Update then blends it to startColor on
 * game time.
 */
#include "game/effects/flash_image.h"

#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"

namespace zz {

void FlashImage::Flash() {
  auto img = gameObject().GetComponent<UiImage>();
  if (!img) return;
  img->color = flashColor;
  flashCounter = 0.0f;
  flashing = true;
}

void FlashImage::Update() {
  if (!flashing) return;
  auto img = gameObject().GetComponent<UiImage>();
  if (!img) {
    flashing = false;
    return;
  }
  img->color = Lerp(flashColor, startColor, Progress(flashCounter, flashTime));
  // Tested before the counter grows, so the exact resting colour is written once flashTime has
  // passed.
  if (flashCounter >= flashTime) {
    img->color = startColor;
    flashing = false;
  }
  flashCounter += time().deltaTime();
}

}  // namespace zz
