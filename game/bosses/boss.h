#pragma once
// What every boss behaviour offers the fight around it: when the player revives mid-fight, the boss
// puts itself back into a fair starting state.
#include "engine/scene/component.h"

namespace zz {

class Boss : public Component {
 public:
  virtual void PlayerRevive() = 0;
};

}  // namespace zz
