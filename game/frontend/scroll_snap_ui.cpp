/*
 * Pulls a list that has left its range back to the limit it passed, a step each frame, along one
 * axis.
 */
#include "game/frontend/scroll_snap_ui.h"

#include "engine/scene/world.h"
#include "game/frontend/anchored.h"

namespace zz {

float ScrollSnapUI::SnapBack(float at, Vec2 limits, float step) {
  // With limits (100, 0) and a step of 30, a list at 150 goes to 120, then to 100, where
  // MoveTowards stops.
  if (at > limits.x) return MoveTowards(at, limits.x, step);
  if (at < limits.y) return MoveTowards(at, limits.y, step);
  return at;
}

void ScrollSnapUI::OnEnable() {
  if (!scrollObject) return;
  Vec2 p = frontend::PlaceOf(scrollObject);
  frontend::Place(scrollObject, {p.x, maxY.y});
}

void ScrollSnapUI::Update() {
  if (!scrollObject) return;
  const float step = scrollBackSpeed * time().deltaTime();
  Vec2 p = frontend::PlaceOf(scrollObject);
  if (x)
    p.x = SnapBack(p.x, maxX, step);
  else
    p.y = SnapBack(p.y, maxY, step);
  frontend::Place(scrollObject, p);
}

}  // namespace zz
