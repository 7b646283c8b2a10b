/*
 * Sums frame times and destroys the object at destroyTime.
 */
#include "game/effects/auto_destroy.h"

#include "engine/scene/world.h"

namespace zz {

void AutoDestroy::Update() {
  destroyCounter += time().deltaTime();
  if (destroyCounter >= destroyTime) world().Destroy(object());
}

}  // namespace zz
