#pragma once
// The hub's full reset: a button at the foot of the credits and the question that guards it.
#include "engine/scene/world.h"
#include "game/frontend/start_menu.h"

namespace zz {

// Adds the reset button to `credits` (a panel of BuildPanel) and, on `canvas`, the hidden confirmation
// that `menu` shows and runs.
void BuildResetConfirmation(World& world, ObjectRef canvas, ObjectRef credits, Ref<StartMenu> menu);

}  // namespace zz
