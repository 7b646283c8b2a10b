/*
 * Deactivates its object once pauseCounter, which is not reset here, reaches pauseTime.
 */
#include "game/effects/delay.h"

#include "engine/scene/world.h"

namespace zz {

void Delay::Update() {
  pauseCounter += time().deltaTime();
  if (pauseCounter >= pauseTime) gameObject().SetActive(false);
}

}  // namespace zz
