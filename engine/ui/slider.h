#pragma once
// A value between a minimum and a maximum shown as a bar: it drives a fill image's fillAmount and/or
// a fill rectangle's anchors. When interactable, a press or drag on it sets the value.
#include "engine/scene/component.h"
#include "engine/ui/action_list.h"
#include "engine/ui/pointer_handler.h"

namespace zz {

class UiImage;
class RectTransform;

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public PointerHandler {
 public:
  SliderDirection direction = SliderDirection::LeftToRight;
  bool wholeNumbers = false;
  bool interactable = true;
  Ref<UiImage> fillImage;       // its fillAmount follows the value
  Ref<RectTransform> fillRect;  // its anchors span the filled share of its parent
  Ref<RectTransform> handleRect;
  ActionListOf<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to [minValue, maxValue] (and rounded with wholeNumbers); a change runs onValueChanged.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  // The value as a share of the range, 0..1.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void Start() override { UpdateVisuals(); }
  void Update() override;
  void OnDisable() override { dragPointer_ = kNone; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent&) override { dragPointer_ = kNone; }

 private:
  static constexpr int kNone = -1000;
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(Vec2 screen);
  void UpdateVisuals();

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  int dragPointer_ = kNone;
};

}  // namespace zz
