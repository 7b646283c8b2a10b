#include "game/effects/quick_flash.h"

#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"

namespace zz {

void QuickFlash::OnEnable() {
  flashCounter = 0.0f;
  if (auto img = gameObject().GetComponent<UiImage>()) img->color = startColor;
}

void QuickFlash::Update() {
  flashCounter += time().unscaledDeltaTime();
  if (auto img = gameObject().GetComponent<UiImage>())
    img->color = Lerp(startColor, endColor, Progress(flashCounter, flashTime));
  if (flashCounter < flashTime) return;
  flashCounter = 0.0f;
  gameObject().SetActive(false);
}

}  // namespace zz
