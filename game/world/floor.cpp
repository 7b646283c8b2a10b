#include "game/world/floor.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace zz {

void Floor::TogglePosition() {
  if (playerWalking && playerWalking()) return;
  // Under way: heading back is the same as having started from the other end.
  if (!moveDone) atTop = !atTop;
  moveDone = false;
}

void Floor::Update() {
  if (moveDone) return;
  GameObject& o = gameObject();
  Vec2 p = o.localPosition();
  targetPos = {p.x, atTop ? bottomY : topY};
  p.y = MoveTowards(p.y, targetPos.y, std::max(moveSpeed, 0.0f) * time().deltaTime());
  o.SetLocalPosition(p);
  if (p.y == targetPos.y) {
    moveDone = true;
    atTop = !atTop;
  }
}

}  // namespace zz
