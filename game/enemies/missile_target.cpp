/*
 * Stores the parent object in boss once, at Start.
 */
#include "game/enemies/missile_target.h"

#include "engine/scene/world.h"

namespace zz {

void MissileTarget::Start() { boss = gameObject().parent(); }

}  // namespace zz
