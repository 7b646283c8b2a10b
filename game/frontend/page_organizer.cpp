/*
 * Places items on a grid: Cell turns an index into grid steps, which Organize scales by the
 * offsets from the start point.
 */
#include "game/frontend/page_organizer.h"

#include "engine/scene/world.h"
#include "game/frontend/anchored.h"

namespace zz {

Vec2 PageOrganizer::Cell(int i, bool vertical, int rows, int columns) {
  auto f = [](int v) { return static_cast<float>(v); };
  if (vertical) {
    if (columns == 0) return {f(i), 0.0f};
    if (columns == -1) return {0.0f, f(-i)};
    if (columns < 0) columns = -columns;  // any other negative count reads as its size
    // With 3 columns, item 7 lands in cell (1, 2), the second place of the third row.
    return {f(i % columns), f(i / columns)};
  }
  if (rows == 0) return {0.0f, f(i)};
  if (rows == -1) return {f(-i), 0.0f};
  if (rows < 0) rows = -rows;
  return {f(i / rows), f(i % rows)};
}

void PageOrganizer::Organize() {
  for (size_t i = 0; i < items.size(); ++i) {
    ObjectRef item = items[i];
    // An empty entry still uses up its index, so its cell stays as a gap.
    if (!item) continue;
    Vec2 c = Cell(static_cast<int>(i), vertical, rows, columns);
    Vec2 at{startX + xOffset * c.x, startY + yOffset * c.y};
    frontend::Place(item, at);
  }
}

}  // namespace zz
