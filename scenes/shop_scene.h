#pragma once
// A scene of its own for the shop, the inventory and the gifts while the hub does not hold them yet:
// the dressed figure on the left, the chosen panel on the right, a row of buttons to switch panels
// and to start the first level.
#include "engine/scene/world.h"
#include "game/shop/item_catalogue.h"

namespace zz {

inline constexpr int kShopSceneIndex = 35;

void BuildShopScene(World& world, const ItemCatalogue& items);

}  // namespace zz
