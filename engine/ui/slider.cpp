/*
 * Keeps a number within a range, shows it through a fill image, a fill rectangle and a handle, and
 * changes it from presses and drags. Value and bound changes go through Set, which clamps, redraws
 * and then notifies; pointer input arrives there as a share of the track. OnPointerDown records
 * which pointer to follow, and Update reads its position until a release or disabling clears it.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace zz {

float Slider::Clamped(float v) const {
  if (!std::isfinite(v)) v = minValue_;
  // Sorting the bounds lets a range that runs from 10 down to 0 clamp as well.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  float next = Clamped(v);
  bool changed = next != value_;
  value_ = next;
  // Redrawn even when the value stays, since a new bound changes its share: at value 5, raising
  // the maximum from 10 to 20 moves the bar from 0.5 to 0.25 without a notification.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero below.
  if (maxValue_ == minValue_) return 0.0f;
  return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * Clamp01(t)); }

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  if (UiImage* img = fillImage.get()) {
    img->type = ImageType::Filled;
    img->fillMethod = horizontal ? FillMethod::Horizontal : FillMethod::Vertical;
    img->fillOrigin = reversed ? 1 : 0;
    img->fillAmount = n;
  }
  if (RectTransform* fill = fillRect.get()) {
    Vec2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
    float& loAxis = horizontal ? lo.x : lo.y;
    float& hiAxis = horizontal ? hi.x : hi.y;
    // A reversed bar grows from the far end: at 0.3 it spans 0.7 to 1.
    if (reversed) {
      loAxis = 1.0f - n;
    } else {
      hiAxis = n;
    }
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = reversed ? 1.0f - n : n;
    // Starts from the handle's present anchors so that those across the slider's axis are kept.
    Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
    if (horizontal) {
      lo.x = hi.x = at;
    } else {
      lo.y = hi.y = at;
    }
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  // The track is the fill rectangle's parent when there is one, else the slider itself.
  const RectTransform* track = nullptr;
  if (RectTransform* fill = fillRect.get())
    if (GameObject* p = fill->gameObject().parent().get()) track = p->GetComponent<RectTransform>().get();
  if (!track) track = gameObject().GetComponent<RectTransform>().get();
  if (!track) return;
  Rect r = track->rect();
  // Measured in the track's own space: with r.x = -100 and a width of 200, local.x = 50 gives
  // 0.75, or 0.25 when reversed.
  Vec2 local = track->gameObject().InverseTransformPoint(screen);
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0.0f)
                       : (r.height > 0 ? (local.y - r.y) / r.height : 0.0f);
  t = Clamp01(t);
  SetNormalizedValue(reversed ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  if (!interactable) return;
  dragPointer_ = e.pointerId;
  SetFromPointer(e.position);
}

void Slider::Update() {
  // Polling the position lets a drag go on after the pointer has left the slider.
  if (dragPointer_ == kNone || !interactable) return;
  if (const Touch* t = input().FindTouch(dragPointer_)) {
    SetFromPointer(t->position);
  } else if (dragPointer_ == kMousePointer) {
    SetFromPointer(input().mousePosition());
  }
}

}  // namespace zz
