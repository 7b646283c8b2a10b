#pragma once
// On a boss's final blast: freezes the game in the shared death flash with the player and the blast as
// the two figures (the boss form of the player's death flash, so "ReduceFlashing" dims instead).
#include "engine/scene/component.h"

namespace zz {

class BossDeathFlash : public Component {
 public:
  void Start() override;
};

}  // namespace zz
