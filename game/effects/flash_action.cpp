#include "game/effects/flash_action.h"

#include "engine/scene/world.h"

namespace zz {

void FlashAction::Awake() {
  gameManager = world().FindWithTag("Game Manager");
  if (auto sprite = gameObject().GetComponent<Sprite>()) defaultMaterial = sprite->material;
}

void FlashAction::StopFlash() {
  if (!flashing) return;
  flashing = false;
  if (auto sprite = gameObject().GetComponent<Sprite>()) sprite->material = defaultMaterial;
}

}  // namespace zz
