/*
 * Gives the body a single push at start; without a rigid body nothing happens.
 */
#include "game/bosses/grey_dode_defeat.h"

#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"

namespace zz {

void GreyDodeDefeat::Start() {
  if (auto body = gameObject().GetComponent<Rigidbody2D>()) body->AddForce(dodeForce);
}

}  // namespace zz
