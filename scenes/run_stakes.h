#pragma once
// What gives a run its stakes: the statistics, the power-ups' auras and bars, slow motion's tint,
// the body and soul of a death, the death flash, the revive offer and the end screen's count-up,
// medal and buttons.
#include "engine/scene/world.h"
#include "game/run/level_catalogue.h"
#include "game/shop/item_catalogue.h"

namespace zz {

class GameManager;
class RazEveza;

// The pause menu's row of round switches (sound, music, vibration, reduced flashing): the row's
// centre in the panel and the distance between two neighbours.
inline constexpr Vec2 kPauseSwitchRow{0.0f, -250.0f};
inline constexpr float kPauseSwitchStep = 170.0f;

// The long-lived statistics; a later scene's copy removes itself.
void BuildStatManager(World& world);
// The player's auras, body, soul and rings; inside the player's build.
void FillDamage(World& world, const ItemCatalogue& items, RazEveza& raz);
// The training dummy the scroll weapon turns an enemy into (spawned at five times its scale).
Prefab DummyTemplate();
// The level's death flash, slow-motion tint, power-up bars, revive offer and end-screen logic; after
// the HUD, the end screen and the pause menu exist.
void BuildRunStakes(World& world, ObjectRef hud, GameManager& gm, const LevelInfo& level);
// The level-complete banner's gold and pink doughnut fountains, on the camera; after the camera rig.
void BuildBannerParticles(World& world, GameManager& gm);

}  // namespace zz
