/*
 * Fills, drains and hides one timer bar and picks its slot. Show sets the full range, then
 * repeated RunDown calls take time off a counter the caller owns and hide the bar at zero.
 */
#include "game/player/power_up_meter.h"

#include <algorithm>

namespace zz {

namespace {

void Place(ObjectRef meter, Vec2 at) {
  if (!meter) return;
  if (auto rect = meter->GetComponent<RectTransform>()) rect->SetAnchoredPosition(at);
}

}  // namespace

void PowerUpMeter::Show(float duration, bool backUp) {
  if (!meter) return;
  // A bar already showing keeps its slot; a new one avoids the other bar's.
  if (!meter->activeSelf()) Place(meter, backUp ? backUpSlot : firstSlot);
  meter->SetActive(true);
  if (slider) {
    // The small minimum keeps the slider's range above zero when the duration is zero or negative.
    slider->SetMaxValue(std::max(duration, 0.0001f));
    slider->SetValueWithoutNotify(duration);
  }
}

void PowerUpMeter::Hide() {
  if (meter) meter->SetActive(false);
}

void PowerUpMeter::SetLeft(float seconds) {
  if (slider) slider->SetValueWithoutNotify(std::max(seconds, 0.0f));
}

bool PowerUpMeter::RunDown(float& counter, float dt) {
  counter -= dt;
  SetLeft(counter);
  if (counter > 0.0f) return false;
  Hide();
  return true;
}

void PowerUpMeter::MoveToFirstSlot() { Place(meter, firstSlot); }

bool PowerUpMeter::InBackUpSlot() const {
  if (!meter) return false;
  auto rect = meter->GetComponent<RectTransform>();
  // Equal slots cannot be told apart by position, so the answer is then false.
  return rect && rect->anchoredPosition() == backUpSlot && backUpSlot != firstSlot;
}

}  // namespace zz
