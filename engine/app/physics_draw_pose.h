#pragma once
// Draws objects that ride a physics body (the body's own object and its children) between physics
// steps, so motion stays smooth when steps are rarer than frames (slow motion).
#include "engine/scene/game_object.h"

namespace zz {

bool PhysicsDrawPose(const GameObject& object, Pose& pose);

}  // namespace zz
