/*
 * Runs the attack as one timed sequence, with the hit area on from a quarter of the lunge to its
 * end.
 */
#include "game/bosses/horse_knight_boss.h"

#include "engine/scene/world.h"

namespace zz {

Sequence HorseKnightBoss::Attack() {
  Play("Windup");
  co_await WaitSeconds{anticipationTime};
  Play("Attack");
  // Read after Play, so that it is the lunge's length and not the windup's.
  float t = StateLength();
  Sound(kAttackSound);
  co_await WaitSeconds{t * 0.25f};
  if (hitBox) hitBox->SetActive(true);
  co_await WaitSeconds{t * 0.75f};
  if (hitBox) hitBox->SetActive(false);
}

}  // namespace zz
