#pragma once
// Where the logical screen sits in a window: scaled to fit by the smaller ratio and centred, with
// black bars on the other axis. Every window-space input goes through WindowToLogical, the one
// conversion from window points to logical pixels (origin bottom-left, y up).
#include "engine/render/draw_list_renderer.h"
#include "engine/scene/math.h"

namespace zz {

class ScreenMapping {
 public:
  // window: size in window points (what mouse events count in); output: the renderer's pixels, larger
  // on HiDPI displays; logical: the game's screen.
  void Update(Vec2 window, Vec2 output, Vec2 logical);

  const Viewport& viewport() const { return viewport_; }
  // Output pixels per logical pixel.
  float scale() const { return scale_; }
  Vec2 logical() const { return logical_; }

  Vec2 WindowToLogical(Vec2 windowPoint) const;
  // Touches report shares (0..1) of the window.
  Vec2 NormalizedToLogical(Vec2 normalized) const { return WindowToLogical(Vec2::Scale(normalized, window_)); }

 private:
  Vec2 window_{1920.0f, 1080.0f};
  Vec2 pixelsPerPoint_{1.0f, 1.0f};
  Vec2 logical_{1920.0f, 1080.0f};
  Viewport viewport_;
  float scale_ = 1.0f;
};

}  // namespace zz
