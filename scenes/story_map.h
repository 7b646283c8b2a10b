#pragma once
#include "engine/scene/world.h"
#include "game/frontend/level_selection.h"
#include "game/run/level_catalogue.h"
#include "game/shop/item_catalogue.h"

namespace zz {

// The level selection panel: eight zone grounds side by side, the catalogue's nodes on their paths
// with signs, medals and locks, the walking figure, the boss art, the arrows, the story/buffet switch,
// the run and back buttons. Hidden; the hub menu opens it.
Ref<LevelSelection> BuildStoryMap(World& world, ObjectRef canvas, const LevelCatalogue& levels,
                                  const ItemCatalogue& items, int outfit);

}  // namespace zz
