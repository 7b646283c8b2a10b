#pragma once
// Several scrolled lists that spring back, in real time, into their own height ranges (lowest and
// highest allowed y each); the shop's pages set their ranges as they fill.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class UIScroll : public Component {
 public:
  std::vector<ObjectRef> containers;
  std::vector<Vec2> containerRanges;
  float scrollBackSpeed = 2000.0f;

  void SetContainerRanges(std::vector<Vec2> ranges) { containerRanges = std::move(ranges); }
  void Update() override;
};

}  // namespace zz
