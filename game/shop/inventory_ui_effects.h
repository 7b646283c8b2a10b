#pragma once
// The staged appearance of the inventory: tabs, close button, list and detail box, one after another.
#include "engine/scene/component.h"

namespace zz {

class InventoryUIEffects : public Component {
 public:
  float effectCounter = 0.0f;
  ObjectRef weaponButton, outfitButton, petButton, closeButton, scrollTop, scrollBody, weaponMask, weaponContainer,
      detailBox;
  float weaponEffectTime = 0.05f, outfitEffectTime = 0.1f, petEffectTime = 0.15f, closeEffectTime = 0.2f,
        scrollTopEffectTime = 0.2f, scrollBodyEffectTime = 0.25f, detailBoxEffectTime = 0.35f;

  void OnEnable() override { effectCounter = 0.0f; }
  void Update() override;
  void OnDisable() override;
};

}  // namespace zz
