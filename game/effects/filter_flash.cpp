/*
 * Sizes the overlay once in Start, then fades its tint from flashColor to noColor as flashCounter
 * runs down. Setting flashCounter to flashTime starts a new flash.
 */
#include "game/effects/filter_flash.h"

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace zz {

void FilterFlash::Start() {
  GameObject& o = gameObject();
  auto rt = o.GetComponent<RectTransform>();
  if (!rt) return;
  float width = world().screen().width;
  if (auto canvas = o.GetComponentInParent<Canvas>()) width = canvas->size().x;
  int quarter = static_cast<int>(width) / 4;
  rt->SetOffsetMin({0.0f, 0.0f});
  // For the left side the right edge is pulled in by three quarters: a width of 1920 gives a
  // quarter of 480 and an offset of -1440.
  rt->SetOffsetMax({left ? -3.0f * static_cast<float>(quarter) : 0.0f, 0.0f});
}

void FilterFlash::Update() {
  if (auto img = gameObject().GetComponent<UiImage>()) {
    // The counter runs down from flashTime; a flash time of 0 is over at once.
    float t = 1.0f - Progress(flashTime - flashCounter, flashTime);
    img->color = Lerp(noColor, flashColor, t);
  }
  if (flashCounter > 0.0f) flashCounter -= time().deltaTime();
}

}  // namespace zz
