/*
 * Start activates the button a subclass names through Target and hangs the hiding on its onClick,
 * while GoToShop hides its closeButtons again on each Update.
 */
#include "game/frontend/location_pointer.h"

#include "engine/scene/world.h"

namespace zz {

void LocationPointer::Start() {
  Ref<Button> b = Target();
  if (!b) return;
  b->gameObject().SetActive(true);
  ObjectRef self = object();
  b->onClick.AddListener([self] {
    if (self)
      if (ObjectRef pointer = self->child(0)) pointer->SetActive(false);
  });
}

void LocationPointer::Leave() { gameObject().SetActive(false); }

void GoToShop::Update() {
  for (const ObjectRef& c : closeButtons)
    if (c) c->SetActive(false);
}

}  // namespace zz
