/*
 * Requests the scene change once, from Start(); without a tagged Transition nothing happens.
 */
#include "game/enemies/run_over.h"

#include "engine/scene/world.h"
#include "game/run/transition.h"

namespace zz {

void RunOver::Start() {
  if (auto door = world().FindComponentWithTag<Transition>("Screendoor")) door->NextScene(kHubScene);
}

}  // namespace zz
