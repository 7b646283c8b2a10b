#include "game/bosses/dode_falling.h"

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/world.h"
#include "game/run/game_manager.h"

namespace zz {

void DodeFalling::OnTriggerEnter(const Contact& contact) { Land(contact); }
void DodeFalling::OnCollisionEnter(const Contact& contact) { Land(contact); }

void DodeFalling::Land(const Contact& contact) {
  if (!contact.other || !contact.other->CompareTag("Floor")) return;
  // Only the first touch of the floor moves the story on; a bounce is not a second landing.
  if (++landings > 1) return;
  if (auto body = gameObject().GetComponent<Rigidbody2D>()) {
    body->SetGravityScale(0.0f);
    body->SetVelocity({0.0f, 0.0f});
  }
  if (auto gm = world().FindComponentWithTag<GameManager>("Game Manager")) gm->PlaySound(kThudSound, true);
  if (auto a = gameObject().GetComponent<Animator>()) a->Play(animPassout);
}

}  // namespace zz
