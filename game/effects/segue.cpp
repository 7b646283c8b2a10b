/*
 * Hands over in OnDisable, so hiding the object without TriggerEnd also counts.
 */
#include "game/effects/segue.h"

namespace zz {

void Segue::OnDisable() {
  if (muted) return;
  if (nextObject) nextObject->SetActive(true);
  if (turnOffObject) turnOffObject->SetActive(false);
  if (onButton) onButton->interactable = true;
}

}  // namespace zz
