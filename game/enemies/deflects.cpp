/*
 * Calls Deflect on a touching kunai; other tags, and tagged objects without the component, are
 * ignored.
 */
#include "game/enemies/deflects.h"

#include "game/player/kunai.h"

namespace zz {

void Deflects::OnTriggerEnter(const Contact& contact) {
  if (!contact.other || !contact.other->CompareTag("Kunai")) return;
  if (auto kunai = contact.other->GetComponent<Kunai>()) kunai->Deflect(false);
}

}  // namespace zz
