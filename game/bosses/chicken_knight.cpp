/*
 * Winds up for that state's length plus anticipationTime, then keeps hitBox active for the length
 * of the attack state.
 */
#include "game/bosses/chicken_knight.h"

#include "engine/scene/world.h"

namespace zz {

Sequence ChickenKnight::Attack() {
  Play("Windup");
  co_await WaitSeconds{StateLength()};
  co_await WaitSeconds{anticipationTime};
  Play("Attack");
  if (hitBox) hitBox->SetActive(true);
  Sound(kAttackSound);
  co_await WaitSeconds{StateLength()};
  if (hitBox) hitBox->SetActive(false);
}

}  // namespace zz
