/*
 * Sets the world rotation, not the local one, on every frame.
 */
#include "game/effects/stay_upright_image.h"

#include "engine/scene/game_object.h"

namespace zz {

void StayUprightImage::LateUpdate() { gameObject().SetRotation(0.0f); }

}  // namespace zz
