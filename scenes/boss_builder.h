#pragma once
// The boss of a boss level: its health bar in the run canvas and its fight, handed to the enemy manager
// as the boss it spawns once the play time is over.
#include "engine/scene/world.h"
#include "game/bosses/boss_catalogue.h"
#include "game/enemies/enemy_catalogue.h"
#include "game/run/level_catalogue.h"

namespace zz {

class GameManager;

// The bar object (tag "BossHealth") with its segments: child 0 spans the whole bar, children 1-3 are
// the three thirds of the king's knights; for Vuvi also the lightning over his tower.
void BuildBossBar(World& world, ObjectRef canvas, GameManager& run, const BossInfo& boss);

// Gives the level's enemy manager the fight of `boss`; false when there is no such fight.
bool BuildBoss(World& world, const LevelInfo& level, const BossInfo& boss, const EnemyCatalogue& enemies,
               GameManager& run);

}  // namespace zz
