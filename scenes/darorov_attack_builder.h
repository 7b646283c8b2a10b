#pragma once
// Darorov's raid on the hub, waiting inactive for the story to set it off (its object is tagged
// "Darorov Attack"), and the zirovir's box in the vault that it slams shut.
#include "engine/scene/world.h"

namespace zz {

// Call after the hub's camera and character exist. Returns the raid's (inactive) object.
ObjectRef BuildDarorovAttack(World& world);

}  // namespace zz
