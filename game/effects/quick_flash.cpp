/*
 * Starts afresh whenever the object is enabled and switches the object off at the end, so showing
 * it again replays the flash.
 */
#include "game/effects/quick_flash.h"

#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "game/run/preference_keys.h"

namespace zz {

void QuickFlash::OnEnable() {
  flashCounter = 0.0f;
  // Read once per showing, so changing the preference during a flash does not switch its colours
  // midway.
  reduced_ = fullScreen && keys::Get(prefs(), keys::kReduceFlashing) == 1;
  if (auto img = gameObject().GetComponent<UiImage>()) img->color = From();
}

void QuickFlash::Update() {
  flashCounter += time().unscaledDeltaTime();
  if (auto img = gameObject().GetComponent<UiImage>())
    img->color = Lerp(From(), To(), Progress(flashCounter, flashTime));
  if (flashCounter < flashTime) return;
  flashCounter = 0.0f;
  gameObject().SetActive(false);
}

}  // namespace zz
