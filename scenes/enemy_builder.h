#pragma once
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/run/game_manager.h"
#include "game/run/level_catalogue.h"

namespace zz {

// Which enemy art a level uses: "street", "water", "canyon" or "noodle" (street when unknown).
std::string EnemyArtFor(const LevelInfo& level);
// The ordinary enemies of an art set, each placed where its copies enter.
std::vector<Prefab> EnemyTemplates(const std::string& art);
// The level's enemy manager with its faction's enemies, handed to the level run.
void BuildEnemyManager(World& world, const LevelInfo& level, GameManager& run);

}  // namespace zz
