// Camera conversions between world units and logical screen pixels, and letterboxing from window
// pixels to logical pixels.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/camera.h"
#include "engine/render/screen_mapping.h"
#include "engine/scene/world.h"

namespace zz {
namespace {

// Table cases and single tests for the two steps between a window point and the world.
// ScreenMapping, once given its sizes by Update, takes window points with y down, removes the bars
// and yields logical pixels with y up from the bottom-left. Camera converts between such pixels
// and world units. orthographicSize is half the view's height in units, so both axes share the
// scale height / (2 * orthographicSize) and a wider screen shows more at the sides.
struct CameraCase {
  const char* name;
  Vec2 camera;
  float orthographicSize;
  Vec2 screenSize;
  Vec2 world;
  Vec2 screen;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CameraCase. A failing case then prints its name instead of its raw bytes.
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }


class CameraConversion : public ::testing::TestWithParam<CameraCase> {};

// Each direction is compared with the table, not with the other's result, so the same mistake in
// both cannot cancel out.
TEST_P(CameraConversion, WorldToScreenAndBack) {
  const CameraCase& c = GetParam();
  Vec2 s = Camera::WorldToScreen(c.world, c.camera, c.orthographicSize, c.screenSize);
  EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
  EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
  Vec2 w = Camera::ScreenToWorld(c.screen, c.camera, c.orthographicSize, c.screenSize);
  EXPECT_NEAR(w.x, c.world.x, 1e-4f);
  EXPECT_NEAR(w.y, c.world.y, 1e-4f);
}

// In zoomed_in_and_moved the scale is 1080 / (2 * 2.7) = 200 pixels a unit. The point lies (1,
// 0.5) units from the camera, so it lands (200, 100) from the centre (960, 540), at (1160, 640).
INSTANTIATE_TEST_SUITE_P(
    Poses, CameraConversion,
    ::testing::Values(
        CameraCase{"origin_is_centre", {0, 0}, 5.4f, {1920, 1080}, {0, 0}, {960, 540}},
        CameraCase{"hundred_pixels_a_unit", {0, 0}, 5.4f, {1920, 1080}, {1, -2}, {1060, 340}},
        CameraCase{"top_right_corner", {0, 0}, 5.4f, {1920, 1080}, {9.6f, 5.4f}, {1920, 1080}},
        CameraCase{"moved_camera", {3, -1}, 5.4f, {1920, 1080}, {3, -1}, {960, 540}},
        CameraCase{"zoomed_out", {0, 0}, 10.8f, {1920, 1080}, {2, 2}, {1060, 640}},
        CameraCase{"zoomed_in_and_moved", {-2, 4}, 2.7f, {1920, 1080}, {-1, 4.5f}, {1160, 640}},
        CameraCase{"wider_screen", {0, 0}, 5.4f, {2520, 1080}, {-12.6f, -5.4f}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ComponentUsesItsObjectAndTheWorldScreen) {
  World world;
  ObjectRef o = world.CreateObject("cam");
  o->SetPosition({2, 1});
  auto cam = o->AddComponent<Camera>();
  cam->orthographicSize = 2.7f;
  // The view is 5.4 units high over 1080 pixels, so a pixel is 0.005 units, and 5.4 * 1920 / 1080
  // = 9.6 units wide. No screen size is passed: these numbers rest on a new world's screen being
  // 1920x1080.
  EXPECT_NEAR(cam->PixelSize(), 0.005f, 1e-6f);
  EXPECT_NEAR(cam->PixelsPerUnit(), 200.0f, 1e-3f);
  EXPECT_NEAR(cam->ViewSize().x, 9.6f, 1e-4f);
  Vec2 s = cam->WorldToScreen({3, 1});
  EXPECT_NEAR(s.x, 1160.0f, 1e-3f);
  EXPECT_NEAR(cam->ScreenToWorld(s).x, 3.0f, 1e-4f);
}

// The tagged camera is created second, so a lookup that just took the first one would fail.
TEST(Camera, MainPrefersTheTaggedCamera) {
  World world;
  world.Build([&] {
    world.CreateObject("first")->AddComponent<Camera>();
    ObjectRef tagged = world.CreateObject("main");
    tagged->SetTag("MainCamera");
    tagged->AddComponent<Camera>();
  });
  Ref<Camera> main = Camera::Main(world);
  ASSERT_TRUE(main);
  EXPECT_EQ(main->gameObject().name(), "main");
  // Only live cameras count: a disabled one is passed over, and one on its way out at once.
  main->SetEnabled(false);
  EXPECT_EQ(Camera::Main(world)->gameObject().name(), "first");
  main->SetEnabled(true);
  EXPECT_EQ(Camera::Main(world)->gameObject().name(), "main");
  world.Destroy(main->object());
  EXPECT_EQ(Camera::Main(world)->gameObject().name(), "first");
  world.Frame(1 / 60.0f);
  ASSERT_TRUE(Camera::Main(world));
  EXPECT_EQ(Camera::Main(world)->gameObject().name(), "first");
}

// viewport is in output pixels while windowPoint is in window points, and the two differ on
// high-density displays. In hidpi_with_bars there are 2 pixels a point, so point x 20 is pixel 40,
// the picture's left edge, and logical x 0.
struct WindowCase {
  const char* name;
  Vec2 window;  // points
  Vec2 output;  // pixels
  Viewport viewport;
  Vec2 windowPoint;
  Vec2 logical;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }


class Letterbox : public ::testing::TestWithParam<WindowCase> {};

TEST_P(Letterbox, WindowPointToLogical) {
  const WindowCase& c = GetParam();
  ScreenMapping m;
  m.Update(c.window, c.output, {1920, 1080});
  EXPECT_NEAR(m.viewport().x, c.viewport.x, 0.5f);
  EXPECT_NEAR(m.viewport().y, c.viewport.y, 0.5f);
  EXPECT_NEAR(m.viewport().w, c.viewport.w, 0.5f);
  EXPECT_NEAR(m.viewport().h, c.viewport.h, 0.5f);
  Vec2 l = m.WindowToLogical(c.windowPoint);
  EXPECT_NEAR(l.x, c.logical.x, 0.6f);
  EXPECT_NEAR(l.y, c.logical.y, 0.6f);
  // Touches arrive as shares of the window and land on the same spot.
  Vec2 n = m.NormalizedToLogical({c.windowPoint.x / c.window.x, c.windowPoint.y / c.window.y});
  EXPECT_NEAR(n.x, c.logical.x, 0.6f);
  EXPECT_NEAR(n.y, c.logical.y, 0.6f);
}

// The smaller of the two output-to-logical ratios sets the scale. For tall_phone that is 720 /
// 1920 = 0.375, a picture 405 high. Its bar is the whole pixel 597, so y 800 gives 1080 - (800 -
// 597) / 0.375 = 538.7; a bar of 597.5 would give 540 and miss the tolerance. Points over a bar
// are not clamped: x 100 beside a bar of 320 gives -220.
INSTANTIATE_TEST_SUITE_P(
    Windows, Letterbox,
    ::testing::Values(
        // Origin bottom-left, y up: the window's top-left corner is logical (0, 1080).
        WindowCase{"exact_top_left", {1920, 1080}, {1920, 1080}, {0, 0, 1920, 1080}, {0, 0}, {0, 1080}},
        WindowCase{"exact_bottom_right", {1920, 1080}, {1920, 1080}, {0, 0, 1920, 1080}, {1920, 1080}, {1920, 0}},
        WindowCase{"smaller_same_shape", {1280, 720}, {1280, 720}, {0, 0, 1280, 720}, {640, 180}, {960, 810}},
        WindowCase{"wide_pillarbox", {2560, 1080}, {2560, 1080}, {320, 0, 1920, 1080}, {320, 1080}, {0, 0}},
        WindowCase{"wide_bar_is_outside", {2560, 1080}, {2560, 1080}, {320, 0, 1920, 1080}, {100, 540}, {-220, 540}},
        WindowCase{"square_letterbox", {1080, 1080}, {1080, 1080}, {0, 236, 1080, 607.5f}, {540, 236}, {960, 1080}},
        WindowCase{"tall_phone", {720, 1600}, {720, 1600}, {0, 597, 720, 405}, {360, 800}, {960, 538.7f}},
        WindowCase{"hidpi_doubles_pixels", {960, 540}, {1920, 1080}, {0, 0, 1920, 1080}, {480, 135}, {960, 810}},
        WindowCase{"hidpi_with_bars", {1000, 540}, {2000, 1080}, {40, 0, 1920, 1080}, {20, 0}, {0, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zz
