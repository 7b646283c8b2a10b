/*
 * Fits the logical screen into the output and maps window points back; Update must run first for
 * the real sizes to count.
 */
#include "engine/render/screen_mapping.h"

#include <algorithm>
#include <cmath>

namespace zz {

void ScreenMapping::Update(Vec2 window, Vec2 output, Vec2 logical) {
  // Clamping to 1 keeps the divisions below from dividing by zero.
  window_ = {std::max(window.x, 1.0f), std::max(window.y, 1.0f)};
  output = {std::max(output.x, 1.0f), std::max(output.y, 1.0f)};
  logical_ = {std::max(logical.x, 1.0f), std::max(logical.y, 1.0f)};
  pixelsPerPoint_ = {output.x / window_.x, output.y / window_.y};
  // Output 2560 by 1600 for 1920 by 1080 gives 1.333, leaving 80-pixel bars above and below.
  scale_ = std::min(output.x / logical_.x, output.y / logical_.y);
  float w = logical_.x * scale_, h = logical_.y * scale_;
  // Whole-pixel offsets keep the picture sharp.
  viewport_ = {std::floor((output.x - w) * 0.5f), std::floor((output.y - h) * 0.5f), w, h};
}

Vec2 ScreenMapping::WindowToLogical(Vec2 p) const {
  Vec2 px = Vec2::Scale(p, pixelsPerPoint_);
  float x = (px.x - viewport_.x) / scale_;
  float yDown = (px.y - viewport_.y) / scale_;
  return {x, logical_.y - yDown};
}

}  // namespace zz
