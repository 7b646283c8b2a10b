/*
 * Tints a graphic from the button's pointer state and runs its click actions when it is usable.
 */
#include "engine/ui/button.h"

#include "engine/scene/game_object.h"

namespace zz {

Color Button::StateColor() const {
  // First match wins: a button both pressed and hovered shows pressedColor.
  if (!interactable) return disabledColor;
  if (pressed_) return pressedColor;
  if (hovered_) return highlightedColor;
  return normalColor;
}

void Button::Start() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<UiGraphic>();
  ApplyTint();
}

void Button::LateUpdate() { ApplyTint(); }

void Button::OnDisable() {
  // Cleared so the button does not come back pressed or hovered when enabled again.
  pressed_ = hovered_ = false;
  if (UiGraphic* g = targetGraphic.get()) g->transitionTint = Color::White();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::ApplyTint() {
  UiGraphic* g = targetGraphic.get();
  if (!g) return;
  g->transitionTint = transition == ButtonTransition::ColorTint ? StateColor() : Color::White();
}

}  // namespace zz
