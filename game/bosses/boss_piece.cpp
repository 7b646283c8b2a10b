/*
 * Adds frame time to vulnerableCounter and clamps it at vulnerableTime, so a counter set to 0
 * takes the full time again.
 */
#include "game/bosses/boss_piece.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace zz {

void BossPiece::Start() {
  if (!player) player = world().FindWithTag("Player");
}

void BossPiece::Update() {
  if (vulnerableCounter < vulnerableTime)
    vulnerableCounter = std::min(vulnerableTime, vulnerableCounter + time().deltaTime());
}

}  // namespace zz
