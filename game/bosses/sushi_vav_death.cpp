/*
 * Pushes the body off with one force at Start, then waits for the first contact with something
 * tagged Floor to play the landing sound and animation.
 */
#include "game/bosses/sushi_vav_death.h"

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/world.h"
#include "game/run/game_manager.h"

namespace zz {

void SushiVavDeath::Start() {
  if (auto body = gameObject().GetComponent<Rigidbody2D>()) body->AddForce(initForce);
}

void SushiVavDeath::OnCollisionEnter(const Contact& contact) { Land(contact); }
void SushiVavDeath::OnTriggerEnter(const Contact& contact) { Land(contact); }

// Collision and trigger callbacks both come here, so landed_ keeps one landing from sounding
// twice.
void SushiVavDeath::Land(const Contact& contact) {
  if (landed_ || !contact.other || !contact.other->CompareTag("Floor")) return;
  landed_ = true;
  if (auto gm = world().FindComponentWithTag<GameManager>("Game Manager")) gm->PlaySound(kThudSound, true);
  if (auto a = gameObject().GetComponent<Animator>()) a->Play("DarorovDeath");
}

}  // namespace zz
