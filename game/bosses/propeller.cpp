/*
 * Switches between a working propeller and a folded one. Attack turns off collider, picture and
 * bubbles and brings in the extending arm; Reset undoes this and also puts away the blade arm.
 */
#include "game/bosses/propeller.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/player/kunai.h"

namespace zz {

void Propeller::OnTriggerEnter(const Contact& contact) {
  if (contact.other && contact.other->CompareTag("Kunai"))
    if (auto k = contact.other->GetComponent<Kunai>()) k->Deflect(false);
}

void Propeller::Attack() {
  // With the collider off, kunai are no longer deflected here during the blade attack.
  if (auto c = gameObject().GetComponent<Collider2D>()) c->SetEnabled(false);
  if (auto s = gameObject().GetComponent<Sprite>()) s->visible = false;
  if (bubbles) bubbles->Stop();
  if (armExtend) armExtend->SetActive(true);
}

void Propeller::Reset() {
  if (bubbles) bubbles->Play();
  if (auto c = gameObject().GetComponent<Collider2D>()) c->SetEnabled(true);
  if (auto s = gameObject().GetComponent<Sprite>()) s->visible = true;
  if (auto a = gameObject().GetComponent<Animator>()) a->Play("Propeller Startup", true);
  // Deactivating the arm also destroys a blade it still holds, through PropellerArm::OnDisable.
  if (arm) arm->SetActive(false);
  if (armExtend) armExtend->SetActive(false);
}

}  // namespace zz
