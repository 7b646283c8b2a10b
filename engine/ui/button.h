#pragma once
// A pressable element. A click (release over the element it was pressed on) runs onClick while the
// button is interactable; a button that is not interactable still takes the pointer, so nothing
// below it reacts, but does not click. Its target graphic is tinted by state.
#include "engine/scene/component.h"
#include "engine/ui/action_list.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_graphic.h"

namespace zz {

enum class ButtonTransition : uint8_t { None, ColorTint };

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  ActionList onClick;

  ButtonTransition transition = ButtonTransition::ColorTint;
  // The graphic the tint applies to; the object's own graphic when left empty.
  Ref<UiGraphic> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor = Color{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor = Color{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor = Color{0.78f, 0.78f, 0.78f, 0.5f};

  bool pressed() const { return pressed_; }
  bool hovered() const { return hovered_; }
  // The tint the current state calls for.
  Color StateColor() const;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
  void OnPointerClick(const PointerEvent&) override;
  void OnPointerEnter(const PointerEvent&) override { hovered_ = true; }
  void OnPointerExit(const PointerEvent&) override { hovered_ = false; }

 private:
  void ApplyTint();
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace zz
