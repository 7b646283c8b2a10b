/*
 * Runs one attack as a timed sequence that ends with a cannonball spawned beside the knight and
 * given a single push.
 */
#include "game/bosses/cannon_knight.h"

#include "engine/physics/rigidbody2d.h"
#include "engine/scene/world.h"

namespace zz {

Sequence CannonKnight::Attack() {
  Play("Reload");
  // The hold is split so that the reload sound falls halfway, 0.4 s in at the default 0.8.
  co_await WaitSeconds{holdTime * 0.5f};
  Sound(kReloadSound);
  co_await WaitSeconds{holdTime * 0.5f};
  if (!fastMode) {
    Play("Ready");
    co_await WaitSeconds{anticipationTime};
  }
  Play("Throw");
  Sound(kThrowSound);
  if (cannonball)
    if (ObjectRef ball = world().Spawn(cannonball, gameObject().position() + cannonballOffset, 0.0f))
      if (auto body = ball->GetComponent<Rigidbody2D>()) body->AddForce(cannonballForce);
}

}  // namespace zz
