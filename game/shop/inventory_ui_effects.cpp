/*
 * Shows the panel's parts by comparing one unscaled clock with a time set for each, so a paused
 * game does not hold them back.
 */
#include "game/shop/inventory_ui_effects.h"

#include "engine/scene/world.h"

namespace zz {

namespace {
void ShowAt(const ObjectRef& o, float counter, float at) {
  if (o && counter >= at && !o->activeSelf()) o->SetActive(true);
}
}  // namespace

// At 0.12 s the weapon and outfit buttons are on, while the pet button still waits for 0.15.
void InventoryUIEffects::Update() {
  effectCounter += time().unscaledDeltaTime();
  ShowAt(weaponButton, effectCounter, weaponEffectTime);
  ShowAt(outfitButton, effectCounter, outfitEffectTime);
  ShowAt(petButton, effectCounter, petEffectTime);
  ShowAt(closeButton, effectCounter, closeEffectTime);
  ShowAt(scrollTop, effectCounter, scrollTopEffectTime);
  for (const ObjectRef& o : {scrollBody, weaponMask, weaponContainer}) ShowAt(o, effectCounter, scrollBodyEffectTime);
  ShowAt(detailBox, effectCounter, detailBoxEffectTime);
}

// With the parts hidden here, the next opening can restart the clock and stage them again.
void InventoryUIEffects::OnDisable() {
  for (const ObjectRef& o :
       {weaponButton, outfitButton, petButton, closeButton, scrollTop, scrollBody, weaponMask, weaponContainer, detailBox})
    if (o) o->SetActive(false);
}

}  // namespace zz
