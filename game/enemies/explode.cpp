/*
 * Swaps an explosive for a spawned blast. Boom and SafeBoom differ only in the prefab list they
 * pass to SpawnFrom, and both then call RemoveSelf, whose gone_ flag turns later calls into
 * no-ops. Contact with a dead player's body or a player explosion takes the harmless path.
 */
#include "game/enemies/explode.h"

#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "game/player/death_ghost.h"
#include "game/world/day_color_setter.h"

namespace zz {

void ExplodeOrRemove(GameObject& o, bool harmful) {
  if (auto e = o.GetComponent<Explode>()) {
    if (harmful)
      e->Boom();
    else
      e->SafeBoom();
  } else {
    o.world().Destroy(o.self());
  }
}

void Explode::Start() {
  if (!floor_) floor_ = world().FindWithTag("Floor");
  if (dayBased) day_ = gameObject().GetComponent<DayColorSetter>();
}

ObjectRef Explode::SpawnFrom(const std::vector<Prefab>& list) {
  if (list.empty()) return {};
  if (dayBased && !day_) day_ = gameObject().GetComponent<DayColorSetter>();
  const Prefab* chosen = nullptr;
  bool onFloor = grounded;
  // Day times count from 1; an unknown one falls back to a random pick.
  if (dayBased && day_ && day_->dayTime >= 1 && static_cast<size_t>(day_->dayTime) <= list.size()) {
    // Day time 1 picks entry 0; with three prefabs, a day time of 4 fails the range check and goes
    // to the random pick.
    chosen = &list[static_cast<size_t>(day_->dayTime - 1)];
    onFloor = true;
  } else {
    chosen = &list[static_cast<size_t>(random().Range(0, static_cast<int>(list.size())))];
  }
  if (!*chosen) return {};
  Vec2 at = gameObject().position();
  if (onFloor && floor_) at.y = floor_->position().y + floorOffset;
  return world().Spawn(*chosen, at, 0.0f);
}

void Explode::RemoveSelf() {
  // Raised before Destroy, so another contact reaching this object cannot spawn a second blast. It
  // is set even when SpawnFrom returned nothing.
  gone_ = true;
  ObjectRef p = gameObject().parent();
  world().Destroy(p && destroyParent ? p : object());
}

ObjectRef Explode::Boom() {
  if (gone_) return {};
  ObjectRef e = SpawnFrom(explosions);
  RemoveSelf();
  return e;
}

ObjectRef Explode::SafeBoom() {
  if (gone_) return {};
  ObjectRef e = SpawnFrom(safeExplosions);
  RemoveSelf();
  return e;
}

// Leaves gone_ unset and the object in place, so a later Boom or SafeBoom still works.
ObjectRef Explode::HitBoom() { return gone_ ? ObjectRef{} : SpawnFrom(explosions); }

void Explode::OnTriggerEnter(const Contact& contact) {
  if (!contact.other) return;
  if (contact.other->CompareTag("DeadZadoziz") && !doesntPush)
    if (auto body = contact.other->GetComponent<DeathGhost>()) body->GetHit();  // the blast throws the body up
  if (contact.other->CompareTag("DeadZadoziz") || contact.other->CompareTag("PlayerExplosion")) SafeBoom();
}

// Catches a player explosion that already overlaps; repeated calls are harmless because SafeBoom
// checks gone_.
void Explode::OnTriggerStay(const Contact& contact) {
  if (contact.other && contact.other->CompareTag("PlayerExplosion")) SafeBoom();
}

}  // namespace zz
