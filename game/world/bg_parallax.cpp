/*
 * Steps toward endPos each frame; the frame that reaches it puts the piece at startPos instead.
 */
#include "game/world/bg_parallax.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace zz {

void BGParallax::Update() {
  GameObject& o = gameObject();
  Vec2 p = MoveTowards(o.localPosition(), endPos, std::max(moveSpeed, 0.0f) * time().deltaTime());
  o.SetLocalPosition(p == endPos ? startPos : p);
}

}  // namespace zz
