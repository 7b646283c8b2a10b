/*
 * Turns, tints and finally destroys the pad shown for a touch. IsTouching must keep refilling
 * touchCounter; once that runs below zero, or touchDone is set elsewhere, Update fades the parts
 * and removes the object.
 */
#include "game/player/touch_pad.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/player/raz_eveza.h"

namespace zz {

void PlaceOnScreen(GameObject& element, Vec2 screen) {
  element.SetPosition(screen);
  auto rt = element.GetComponent<RectTransform>();
  if (!rt) return;
  // With both anchors at (0, 0), the anchored position is measured from the corner and equals the
  // screen point.
  rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rt->SetAnchoredPosition(screen);
}

void TouchPad::RotatePivot(Vec2 direction) {
  // A direction of (0, 1) gives 90 degrees, (-1, 0) gives 180.
  if (pivotPoint) pivotPoint->SetRotation(std::atan2(direction.y, direction.x) * kRadToDeg);
}

void TouchPad::SetInvisible() {
  invisible = true;
  if (auto own = gameObject().GetComponent<UiImage>()) own->color = Color::Clear();
  for (ObjectRef c : gameObject().children())
    if (c) c->SetActive(false);
}

void TouchPad::Update() {
  if (throwImg) throwImg->picture = zadoziz && zadoziz->GetDoughjutsuMode() ? doughjutsu : shuriken;
  float dt = time().deltaTime();
  if (touchDone) {
    touchFadeCounter += dt;
    // An invisible pad skips only the tinting; its fade counter still runs, so it is destroyed
    // after the same touchFadeTime.
    if (!invisible) {
      Color c = Lerp(touchFadeStart, touchFadeEnd, Progress(touchFadeCounter, touchFadeTime));
      Tint(circle, c);
      Tint(touchPoint, c);
      Tint(arrow, c);
    }
  }
  touchCounter -= dt;
  // A finger that stopped reporting leaves its pad to fade by itself.
  if (touchCounter < 0.0f) touchDone = true;
  if (touchDone && Progress(touchFadeCounter, touchFadeTime) >= 1.0f) world().Destroy(object());
}

void TouchPad::Tint(ObjectRef part, Color c) {
  if (!part) return;
  if (auto img = part->GetComponent<UiImage>()) img->color = c;
}

}  // namespace zz
