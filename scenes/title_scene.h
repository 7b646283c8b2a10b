#pragma once
#include "engine/scene/world.h"
#include "game/shop/item_catalogue.h"

namespace zz {

// Build index 0: the splash with the makers' badge, then the title over the street at dusk, its snacks
// and runners, the peekaboo Zadoziz and the tap-to-start prompt.
void BuildTitleScene(World& world, const ItemCatalogue& items);

}  // namespace zz
