/*
 * Returns to its starting place every frame and switches its collider off while the player is in
 * ball mode; without a player the collider stays on.
 */
#include "game/world/run_surface.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"

namespace zz {

void RunSurface::Start() {
  ogPosition = gameObject().localPosition();
  if (!coll) coll = gameObject().GetComponent<Collider2D>();
  if (!player) player = world().FindComponentWithTag<RunPlayerControl>("Player");
}

void RunSurface::Update() {
  gameObject().SetLocalPosition(ogPosition);
  if (coll) coll->SetEnabled(!(player && player->InBallMode()));
}

void RunSurface::OnCollisionEnter(const Contact& contact) {
  // The tag may sit on the touched object or on its body, so both are checked.
  bool isPlayer = (contact.other && contact.other->CompareTag("Player")) ||
                  (contact.otherBody && contact.otherBody->CompareTag("Player"));
  if (isPlayer || !coll) return;
  // Ignoring just this pair leaves the surface solid for the player.
  if (Ref<Collider2D> other = contact.otherShape.As<Collider2D>())
    PhysicsWorld::Get(world()).IgnoreCollision(coll, other);
}

}  // namespace zz
