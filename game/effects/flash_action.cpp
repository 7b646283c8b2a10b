/*
 * Swaps a sprite between its own material and a flash material. StartFlash lights it at once,
 * Update then toggles it each time blinkTime runs out, and StopFlash puts back the material that
 * Awake read.
 */
#include "game/effects/flash_action.h"

#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace zz {

void FlashAction::Awake() {
  gameManager = world().FindWithTag("Game Manager");
  if (auto sprite = gameObject().GetComponent<Sprite>()) defaultMaterial = sprite->material;
}

void FlashAction::StartFlash() {
  // A second call during a flash leaves the blink rhythm undisturbed.
  if (flashing) return;
  flashing = true;
  lit_ = true;
  blinkCounter_ = 0.0f;
  if (auto sprite = gameObject().GetComponent<Sprite>()) sprite->material = flashMaterial;
}

void FlashAction::Update() {
  if (!flashing) return;
  blinkCounter_ += time().deltaTime();
  if (blinkCounter_ < blinkTime) return;
  // Whatever ran past blinkTime is dropped, so a long frame still causes a single toggle.
  blinkCounter_ = 0.0f;
  lit_ = !lit_;
  if (auto sprite = gameObject().GetComponent<Sprite>()) sprite->material = lit_ ? flashMaterial : defaultMaterial;
}

void FlashAction::StopFlash() {
  if (!flashing) return;
  flashing = false;
  if (auto sprite = gameObject().GetComponent<Sprite>()) sprite->material = defaultMaterial;
}

}  // namespace zz
