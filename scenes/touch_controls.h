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

// Hands the layer to a character that reads touches (the run's player, the hub's Zadoziz).
template <class Character>
void GiveTouchControls(Character& who, const TouchControls& c) {
  who.playerUI = c.playerUI;
  who.touchPad = c.touchPad;
  who.firstJumpImg = c.firstJumpImg;
  who.secondJumpImg = c.secondJumpImg;
  who.noJumpImg = c.noJumpImg;
  who.teleJumpImg = c.teleJumpImg;
}
Prefab TouchPadTemplate();

}  // namespace zz
