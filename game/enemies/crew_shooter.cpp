/*
 * Adds frame time to shotCounter and calls Shoot() once it reaches shotTime; the count stands
 * still while links_ reports the run over.
 */
#include "game/enemies/crew_shooter.h"

#include "engine/scene/world.h"
#include "engine/anim/animator.h"
#include "game/enemies/bomb.h"

namespace zz {

// Starts the count part-way so the first shot comes firstShot seconds later: 1.5 - 0.75 leaves
// 0.75 to go.
void CrewShooter::OnEnable() { shotCounter = shotTime - firstShot; }

void CrewShooter::Start() { links_ = RosterLinks::Find(world()); }

void CrewShooter::Update() {
  if (links_.RunOver()) return;
  shotCounter += time().deltaTime();
  if (shotCounter < shotTime) return;
  shotCounter = 0.0f;
  Shoot();
}

ObjectRef CrewShooter::Shoot() {
  if (!projectile) return {};
  if (auto anim = gameObject().GetComponent<Animator>()) anim->Play("Shoot", true);
  links_.PlaySound(soundSlot);
  ++shots;
  ObjectRef shot = world().Spawn(projectile, gameObject().position() + muzzle, projectile.pose.rotation);
  if (shot)
    if (auto bomb = shot->GetComponent<Bomb>()) bomb->Release(throwForce);
  return shot;
}

}  // namespace zz
