/*
 * Takes a snapshot of the run for an enemy and keeps a carried item under its carrier. Find()
 * copies speed, ball mode and home position as plain values, so later changes to them don't reach
 * the enemy; only the game manager is held by reference and asked again on each RunOver(). Take()
 * has to come before Follow(), which relies on the offset measured there.
 */
#include "game/enemies/roster_links.h"

#include "engine/scene/world.h"

#include "game/enemies/explode.h"
#include "game/player/raz_eveza.h"
#include "game/run/game_manager.h"
#include "game/world/setting.h"

namespace zz {

RosterLinks RosterLinks::Find(World& world) {
  RosterLinks l;
  l.gameManager = world.FindComponentWithTag<GameManager>("Game Manager");
  if (auto s = world.FindComponentWithTag<Setting>("Setting")) l.levelSpeed = s->speed();
  if (ObjectRef p = world.FindWithTag("Player")) {
    if (auto run = p->GetComponent<RunPlayerControl>()) l.playerInBall = run->InBallMode();
    if (auto raz = p->GetComponent<RazEveza>()) l.playerHome = raz->GetOgPosition();
  }
  return l;
}

bool RosterLinks::RunOver() const { return gameManager && gameManager->GetGameOver(); }

void RosterLinks::PlaySound(int slot, bool overlap, float delay) const {
  // A negative slot means no sound.
  if (gameManager && slot >= 0) gameManager->PlaySound(slot, overlap, delay);
}

bool ItemLive(ObjectRef item) {
  if (!item || item->pendingRemoval()) return false;
  auto boom = item->GetComponent<Explode>();
  // An item without an Explode component counts as live until its removal is pending.
  return !boom || !boom->Spent();
}

void CarriedItem::Take(ObjectRef item) {
  item_ = item;
  if (!item) return;
  ObjectRef carrier = item->parent();
  // Measured before the parent is cleared below: a carrier at (2, 3) with its item at (2, 2) gives
  // (0, -1).
  offset_ = carrier ? item->position() - carrier->position() : Vec2{};
  item->SetParent({}, true);
}

void CarriedItem::Follow(const GameObject& carrier) const {
  if (ItemLive(item_)) item_->SetPosition(carrier.position() + offset_);
}

}  // namespace zz
