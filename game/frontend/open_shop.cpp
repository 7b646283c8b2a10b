/*
 * Prepares a room once at Start: its objects are shown, and the shop button, if set, becomes
 * pressable and hides this object when clicked.
 */
#include "game/frontend/open_shop.h"

#include "engine/scene/world.h"
#include "game/effects/flash_image.h"

namespace zz {

void OpenShop::Start() {
  for (const ObjectRef& o : roomObjects)
    if (o) o->SetActive(true);
  if (!shop) return;
  shop->interactable = true;
  if (auto flash = shop->gameObject().GetComponent<FlashImage>()) flash->SetEnabled(true);
  ObjectRef self = object();
  shop->onClick.AddListener([self] {
    if (self) self->SetActive(false);
  });
}

}  // namespace zz
