#include "game/bosses/lightning_spawner.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"

namespace zz {

void LightningSpawner::Update() {
  if (!on) return;
  strikeCounter += time().deltaTime();
  if (strikeCounter < strikeTime) return;
  strikeCounter = 0.0f;
  Strike();
}

void LightningSpawner::Strike() {
  // Draws from the first two strikes, or the only one there is.
  int count = std::min(2, static_cast<int>(possibleLightnings.size()));
  if (count == 0) return;
  const Prefab& pick = possibleLightnings[static_cast<size_t>(random().Range(0, count))];
  if (pick) world().Spawn(pick, {random().Range(xPosRange.x, xPosRange.y), yPos}, 0.0f);
}

}  // namespace zz
