#pragma once
// The daily missions: the long-lived manager with the list it draws from, and the hub's board.
#include "engine/scene/world.h"
#include "game/shop/missions_board.h"

namespace zz {

// Builds "Daily Missions Manager" with its mission list unless one is kept from an earlier scene.
void BuildDailyMissions(World& world);
// Fills `panel` (an interface object of at least 1100x560) with the board of the day's missions.
Ref<MissionsBoard> BuildMissionsBoard(World& world, ObjectRef panel);

}  // namespace zz
