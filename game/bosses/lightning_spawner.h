#pragma once
// Lightning over Vuvi's stage: one of the first two strikes, at a random x, every strikeTime seconds
// while it is on. The boss death switches it off half-way through.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace zz {

class LightningSpawner : public Component {
 public:
  bool on = true;
  std::vector<Prefab> possibleLightnings;
  float strikeCounter = 0.0f;
  float strikeTime = 2.0f;
  float yPos = 0.0f;
  Vec2 xPosRange{-8.0f, 8.0f};

  void Strike();
  void Update() override;
};

}  // namespace zz
