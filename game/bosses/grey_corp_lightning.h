#pragma once
// Lightning over Vuvi's tower as a screen overlay: one of its pictures flashes and fades, then a pause,
// then another.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/ui_image.h"

namespace zz {

class GreyCorpLightning : public Component {
 public:
  std::vector<Ref<UiImage>> lightning;
  int chosenLightning = 0;
  float pauseCounter = 0.0f, pauseTime = 2.5f;
  float lightningCounter = 0.0f, lightningTime = 0.35f;

  void LightningStrike();
  void Update() override;
};

}  // namespace zz
