/*
 * Moves each active container's y back toward its range, a limited step per frame; a y already
 * inside is written back unchanged.
 */
#include "game/frontend/ui_scroll.h"

#include "engine/scene/world.h"
#include "game/frontend/anchored.h"

namespace zz {

void UIScroll::Update() {
  const float step = scrollBackSpeed * time().unscaledDeltaTime();
  // The shorter list sets the bound, so a container without a range stays put.
  const size_t n = std::min(containers.size(), containerRanges.size());
  for (size_t i = 0; i < n; ++i) {
    const ObjectRef& c = containers[i];
    if (!c || !c->activeInHierarchy()) continue;
    const Vec2 range = containerRanges[i];
    Vec2 p = frontend::PlaceOf(c);
    if (p.y < range.x)
      p.y = MoveTowards(p.y, range.x, step);
    else if (p.y > range.y)
      p.y = MoveTowards(p.y, range.y, step);
    frontend::Place(c, p);
  }
}

}  // namespace zz
