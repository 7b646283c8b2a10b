#pragma once
#include <vector>

#include "engine/scene/world.h"
#include "game/run/game_manager.h"
#include "game/run/level_catalogue.h"

namespace zz {

class RazEveza;

// World height, with the run's camera at rest, of the bottom of the controls at the top of the screen
// (pause button, progress bar, coins, meter): what the player should see or reach stays below it.
inline constexpr float kControlsBandBottomY = 3.45f;
// The food lines: reached by one jump, and only by a double jump.
float LowFoodLine();
float HighFoodLine();
float FoodBob();     // up and down from its line
float FoodRadius();  // of its pickup circle

// The food kinds of a run, each entering where the plain donut does.
Prefab DonutTemplate();
Prefab PigeonDonutTemplate();  // carried by pigeons: always at the high line
Prefab TutorialDonutTemplate();
// Shield, magnet and doughjutsu food, in that order (the manager expects the shield first).
std::vector<Prefab> SpecialFoodTemplates();

// The level's food manager with its templates and rhythm, handed to the level run; also gives the
// player what eating needs (effects and the one-shot sound).
void BuildFoodManager(World& world, const LevelInfo& level, GameManager& run);
// The doughjutsu meter in the run's interface: icon, bar and its flashing, wired to the player.
void BuildMeterBar(World& world, ObjectRef canvas);

}  // namespace zz
