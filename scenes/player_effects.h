#pragma once
// The short-lived effects around the player: smoke puffs, afterimages, landing and jump effects, the
// kunai's hit and deflection bursts, and the jump indicators shown at a tap.
#include <string>

#include "engine/scene/math.h"
#include "engine/scene/prefab.h"

namespace zz::effects {

// A one-shot animated sprite (an animation set that does not loop), gone when it is over.
Prefab OneShot(std::string name, std::string picture, std::string set, int order, Color tint = Color::White());
Prefab Smoke();
// A copy of one of his pictures that fades where he was.
Prefab AfterImage(int order);
Prefab LandPuff(int order, Color tint);
Prefab JumpRing(int order, Color tint, float scale);
Prefab KunaiHit(int order);
Prefab KunaiDeflect(int order);
Prefab WaterHit(int order);
Prefab CloudPuff(int order);
// An icon that grows and fades at a tap on the jump side.
Prefab JumpIndicator(std::string name, std::string picture);

}  // namespace zz::effects
