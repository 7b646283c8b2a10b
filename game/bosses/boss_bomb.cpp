/*
 * Decides how a thrown bomb ends: the floor, or one kunai more than it can survive, leads to
 * SafeExplode. Both explode methods destroy the object outright if it has no Explode component.
 */
#include "game/bosses/boss_bomb.h"

#include "engine/scene/world.h"
#include "game/effects/white_flash.h"
#include "game/enemies/explode.h"
#include "game/player/kunai.h"

namespace zz {

void BossBomb::SafeExplode() {
  if (auto e = gameObject().GetComponent<zz::Explode>())
    e->SafeBoom();
  else
    world().Destroy(object());
}

void BossBomb::Explode() {
  if (auto e = gameObject().GetComponent<zz::Explode>())
    e->Boom();
  else
    world().Destroy(object());
}

void BossBomb::OnTriggerEnter(const Contact& contact) {
  if (!contact.other) return;
  GameObject& other = *contact.other;
  if (other.CompareTag("Floor")) {
    SafeExplode();
    return;
  }
  if (!other.CompareTag("Kunai")) return;
  if (auto k = other.GetComponent<Kunai>()) {
    if (k->GetRemoved()) return;
    k->HitSomething();
  }
  // The count is lowered before the test: with totalHits at 1, the first hit leaves 0 and flashes,
  // the second leaves -1 and sets the bomb off.
  if (--totalHits >= 0) {
    if (auto flash = gameObject().GetComponent<WhiteFlash>()) flash->SelfFlashWhite();
    return;
  }
  SafeExplode();
}

}  // namespace zz
