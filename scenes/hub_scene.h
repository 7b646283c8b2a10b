#pragma once
#include "engine/scene/world.h"
#include "game/run/level_catalogue.h"
#include "game/shop/item_catalogue.h"

namespace zz {

// Build index 1: the hub. Shop, dojo and vault side by side on the moving floor, Zadoziz to play
// with, the camera between the locations, the location and zoom-in buttons, the panels (story map,
// shop, inventory, credits, achievements) and the options.
void BuildHubScene(World& world, const LevelCatalogue& levels, const ItemCatalogue& items);

}  // namespace zz
