/*
 * Passes the player's entry on to the Mine on the parent object; without either, nothing happens.
 */
#include "game/bosses/mine_detection.h"

#include "engine/scene/game_object.h"
#include "game/bosses/mine.h"

namespace zz {

void MineDetection::OnTriggerEnter(const Contact& contact) {
  if (!contact.other || !contact.other->CompareTag("Player")) return;
  if (ObjectRef p = gameObject().parent())
    if (auto mine = p->GetComponent<Mine>()) mine->Detonate();
}

}  // namespace zz
