#pragma once
#include "game/bosses/boss_catalogue.h"
#include "game/enemies/enemy_catalogue.h"
#include "game/run/level_catalogue.h"
#include "game/shop/item_catalogue.h"

namespace zz {
class World;
// Builds the scene of one story level from its catalogue row: the level run with its play-area box,
// the scenery of its look, the run's interface (progress bar, coins, pause), the pause menu, the
// level-complete banner, the end screen, the opening count and the screen door; a boss level also its
// boss with the boss's health bar.
void BuildLevelScene(World& world, const LevelInfo& level, const ItemCatalogue& items,
                     const EnemyCatalogue& enemies, const BossInfo* boss = nullptr);
}  // namespace zz
