/*
 * Passes the player's entry on to this trigger's parent, calling Slash() on its SwordSamurai or,
 * failing that, its Jumpserker; with neither, or without a parent, nothing happens.
 */
#include "game/enemies/detect_player.h"

#include "engine/scene/world.h"

#include "game/enemies/jumpserker.h"
#include "game/enemies/sword_samurai.h"

namespace zz {

void DetectPlayer::OnTriggerEnter(const Contact& contact) {
  if (!contact.other || !contact.other->CompareTag("Player")) return;
  ObjectRef parent = gameObject().parent();
  if (!parent) return;
  if (auto samurai = parent->GetComponent<SwordSamurai>()) {
    samurai->Slash();
  } else if (auto berserker = parent->GetComponent<Jumpserker>()) {
    berserker->Slash();
  }
}

}  // namespace zz
