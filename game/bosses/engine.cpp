/*
 * Looks up the player only when none is assigned, and clamps the clock so it ends at exactly zero.
 */
#include "game/bosses/engine.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace zz {

void Engine::Start() {
  if (!player) player = world().FindWithTag("Player");
}

void Engine::Update() { vulnerableCounter = std::max(0.0f, vulnerableCounter - time().deltaTime()); }

}  // namespace zz
