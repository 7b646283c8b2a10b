#pragma once
// The player's interface layer: the touch pad drawn under an aiming finger, the jump indicators and
// the two screen halves that the tutorial lights up.
#include "engine/scene/world.h"

namespace zz {

struct TouchControls {
  ObjectRef playerUI;
  Prefab touchPad;
  Prefab firstJumpImg, secondJumpImg, noJumpImg, teleJumpImg;
};

TouchControls BuildTouchControls(World& world);
Prefab TouchPadTemplate();

}  // namespace zz
