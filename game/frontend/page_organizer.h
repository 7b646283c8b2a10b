#pragma once
// Lays a panel's items out on a grid once, when the panel first shows: in vertical mode row by row
// with `columns` per row, in horizontal mode column by column with `rows` per column. A count of 0
// keeps every item on one line, -1 runs the line the other way.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class PageOrganizer : public Component {
 public:
  std::vector<ObjectRef> items;
  bool vertical = false;
  int rows = 0;
  int columns = 0;
  float startX = 0.0f;
  float startY = 0.0f;
  float xOffset = 0.0f;
  float yOffset = 0.0f;

  // The grid cell (a, b) of item i: it goes to (startX + xOffset * a, startY + yOffset * b).
  static Vec2 Cell(int i, bool vertical, int rows, int columns);
  void Organize();

  void Start() override { Organize(); }
};

}  // namespace zz
