#pragma once
// The logical screen the game lays itself out on. Height is always 1080; the width is 1920 on a 16:9
// display and may widen on wider ones.
#include "engine/scene/math.h"

namespace zz {

struct Screen {
  static constexpr float kReferenceWidth = 1920.0f;
  static constexpr float kReferenceHeight = 1080.0f;
  float width = kReferenceWidth;
  float height = kReferenceHeight;
  Vec2 size() const { return {width, height}; }
};

}  // namespace zz
