#pragma once
#include "engine/scene/handle.h"
#include "game/run/level_catalogue.h"

namespace zz {
class World;
class GameManager;
// The run's camera: a rig that follows and pans (tag "MainCamera") with the shaking lens under it.
void BuildCameraRig(World& world, const LevelInfo& level, GameManager& run);
}  // namespace zz
