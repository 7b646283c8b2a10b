#pragma once
#include <vector>

#include "engine/scene/world.h"
#include "game/enemies/enemy_catalogue.h"
#include "game/run/game_manager.h"
#include "game/run/level_catalogue.h"

namespace zz {

// The blasts of everything that explodes: the harmful one carries the area that hurts.
Prefab HarmfulExplosion();
Prefab SafeExplosion();
// One enemy of the catalogue as a template, placed where its copies enter.
Prefab EnemyTemplate(const EnemyCatalogue& catalogue, const EnemyTemplateInfo& info);
// The templates of a cast, in its order.
std::vector<Prefab> EnemyTemplates(const EnemyCatalogue& catalogue, const EnemyCast& cast);
// The level's enemy manager with its zone's cast for its look, handed to the level run.
void BuildEnemyManager(World& world, const LevelInfo& level, const EnemyCatalogue& catalogue, GameManager& run);

}  // namespace zz
