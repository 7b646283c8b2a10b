#pragma once
#include <functional>

#include "engine/scene/world.h"
#include "game/frontend/menu_navigator.h"

namespace zz {

// Keyboard and gamepad menus for the scene: the navigator and its focus ring on a canvas above every
// menu and below the screen door.
Ref<MenuNavigator> BuildMenuNavigator(World& world, std::function<bool()> onBack = {});

}  // namespace zz
