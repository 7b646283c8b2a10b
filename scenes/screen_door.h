#pragma once
#include "engine/scene/world.h"

namespace zz {

// A canvas of its own at the given draw order, filling the screen.
ObjectRef BuildCanvas(World& world, const char* name, int sortOrder);
// The screen door (tag "Screendoor") on its canvas (tag "Transition"), open. Every scene builds one;
// the first one built is kept and later copies remove themselves.
ObjectRef BuildScreenDoor(World& world);

}  // namespace zz
