#include "game/shop/shop_ui_effects.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace zz {

void ShopUIEffects::HideAll() {
  for (const ObjectRef& o : targetObjects)
    if (o) o->SetActive(false);
}

void ShopUIEffects::OnEnable() {
  effectCounter = 0.0f;
  HideAll();
}

void ShopUIEffects::Update() {
  effectCounter += time().unscaledDeltaTime();
  // A target without a time (or a time without a target) is left alone.
  size_t n = std::min(targetObjects.size(), activateTimes.size());
  for (size_t i = 0; i < n; ++i) {
    const ObjectRef& o = targetObjects[i];
    if (o && !o->activeSelf() && effectCounter >= activateTimes[i]) o->SetActive(true);
  }
}

void ShopUIEffects::OnDisable() { HideAll(); }

}  // namespace zz
