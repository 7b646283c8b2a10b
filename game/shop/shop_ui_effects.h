#pragma once
// The staged appearance of a panel: each part shows a moment after the one before as the panel opens.
#include <vector>

#include "engine/scene/component.h"

namespace zz {

class ShopUIEffects : public Component {
 public:
  std::vector<ObjectRef> targetObjects;
  std::vector<float> activateTimes;  // seconds after opening, one per target
  float effectCounter = 0.0f;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void HideAll();
};

}  // namespace zz
