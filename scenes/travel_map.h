#pragma once
#include "engine/scene/world.h"
#include "game/frontend/map.h"

namespace zz {

// The travel map panel over the story map: four areas of the story side by side, a spot per story
// level 1-31, the figure, the four enemy markers, and the continue button. Hidden until a level is
// picked.
Ref<Map> BuildTravelMap(World& world, ObjectRef canvas);

}  // namespace zz
