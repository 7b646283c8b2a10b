#pragma once
#include "engine/scene/world.h"
#include "game/run/level_catalogue.h"
#include "game/shop/item_catalogue.h"

namespace zz {

// The player of a level run: the round ninja with his body, capsule, picture, animation, shadow and
// running dust, the equipped outfit, weapon and pet, the touch pad and jump indicators, starting off
// screen to the left for the run-in of the opening count.
// The soft floor shadow that follows its parent (the player, an enemy, a truck).
Prefab FloorShadow();

// The thrown kunai, with every weapon's look; the hub's practice throws use it too.
Prefab KunaiTemplate(const ItemCatalogue& items);

// The aiming arrow under a player object, pivoted at his centre; hidden.
ObjectRef BuildAimArrow(World& world, ObjectRef player);

// Every outfit's sets and pictures in catalogue order (the run's player and the hub's Zadoziz wear them).
class OutfitManager;
void FillOutfits(OutfitManager& outfits, const ItemCatalogue& items);

ObjectRef BuildPlayer(World& world, const LevelInfo& level, const ItemCatalogue& items);

}  // namespace zz
