// Frames drawn by the software renderer, as screenshots are: pixels at known spots for sprites,
// materials, flips at the screen edge, interface images and bars, texts in several scripts, the
// letterbox bars and the saved PNG.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/software_canvas.h"
#include "engine/render/sprite.h"
#include "engine/render/text_engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "tests/render/render_test_world.h"

namespace zz {
namespace {

using test::ContentFolder;
using test::TestWorld;

constexpr Color kSky = Color::Hex(0x2040A0);

bool Near(Color a, Color b, float tolerance = 0.02f) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult ColorAt(SoftwareCanvas& c, int x, int y, Color expected, float tolerance = 0.02f) {
  Color got = c.PixelAt(x, y);
  if (Near(got, expected, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", "
                                       << got.b << "), expected (" << expected.r << ", " << expected.g << ", "
                                       << expected.b << ")";
}

class SoftwareRenderTest : public ::testing::Test {
 protected:
  SoftwareRenderTest() {
    content.Picture("t/red", test::SolidSvg(100, 100, "#FF0000"));
    content.Picture("t/blue", test::SolidSvg(100, 100, "#0000FF"));
    content.Picture("t/split", test::SplitSvg(200, 100, "#FF0000", "#0000FF"));
    ObjectRef cam = world->CreateObject("camera");
    cam->AddComponent<Camera>()->backgroundColor = kSky;
  }

  Ref<Sprite> AddSprite(const char* picture, Vec2 at) {
    ObjectRef o = world->CreateObject(picture);
    o->SetPosition(at);
    auto s = o->AddComponent<Sprite>();
    s->picture = picture;
    return s;
  }

  ObjectRef AddCanvas() {
    ObjectRef c = world->CreateObject("canvas");
    c->AddComponent<Canvas>();
    return c;
  }

  ObjectRef AddUi(ObjectRef parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    ObjectRef o = world->CreateObject("ui", parent);
    auto rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return o;
  }

  // An outlined ball, whose anti-aliased edge shows any difference of raster.
  void AddBall() {
    content.Picture("t/ball", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="90"><circle cx="60" cy="45" )"
                              R"(r="40" fill="#C08040" stroke="#202020" stroke-width="6"/></svg>)");
  }

  // Draws this frame's list on a canvas that makes every picture at once, as a screenshot does, and
  // checks the window's canvas drew the same over the area (every `step` pixels).
  void ExpectSameAsMadeAtOnce(SoftwareCanvas& atOnce, SDL_Rect area, int step) {
    atOnce.Render(rs.drawList(), rs.pictures(), rs.text(), world->screen().size());
    for (int y = area.y; y < area.y + area.h; y += step)
      for (int x = area.x; x < area.x + area.w; x += step)
        ASSERT_EQ(canvas.PixelAt(x, y), atOnce.PixelAt(x, y)) << x << ", " << y;
  }

  // Runs a frame (the draw pass fills the list) and draws it.
  SoftwareCanvas& Draw() {
    world->Frame(1 / 60.0f);
    canvas.Render(rs.drawList(), rs.pictures(), rs.text(), world->screen().size());
    return canvas;
  }

  // Pixels within a screen rectangle (y down) that differ from the colour.
  int CountOther(int x0, int y0, int x1, int y1, Color other) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!Near(canvas.PixelAt(x, y), other, 0.1f)) ++n;
    return n;
  }
  int CountNear(int x0, int y0, int x1, int y1, Color c, float tolerance) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (Near(canvas.PixelAt(x, y), c, tolerance)) ++n;
    return n;
  }

  ContentFolder content;
  TestWorld world{content};
  RenderSystem& rs = world->AddSystem<RenderSystem>(*world);
  SoftwareCanvas canvas{1920, 1080, world->log()};
};

// One sprite of a picture in a world of its own, on a screen whose renderer waits `waitFrames` before
// making exact rasters (0: a screenshot's, which makes them at once); Frames draws that many frames,
// waiting each time for the pictures in making.
struct LoneSprite {
  LoneSprite(const ContentFolder& content, const char* picture, int waitFrames) : w(content) {
    w->CreateObject("camera")->AddComponent<Camera>()->backgroundColor = kSky;
    o = w->CreateObject(picture);
    o->AddComponent<Sprite>()->picture = picture;
    screen.drawer().exactRasterFrames = waitFrames;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      w->Frame(1 / 60.0f);
      screen.Render(system.drawList(), system.pictures(), system.text(), w->screen().size());
      screen.drawer().WaitForPictures();
    }
  }
  TestWorld w;
  RenderSystem& system = w->AddSystem<RenderSystem>(*w);
  ObjectRef o;
  SoftwareCanvas screen{1920, 1080, w->log()};
};

TEST_F(SoftwareRenderTest, SpriteLandsWhereTheCameraSaysOverTheBackground) {
  ASSERT_TRUE(canvas.ok()) << canvas.error();
  AddSprite("t/red", {2.0f, 1.0f});  // a 100 px square centred at (1160, 440) from the top
  Draw();
  EXPECT_TRUE(ColorAt(canvas, 1160, 440, Color::Hex(0xFF0000)));
  EXPECT_TRUE(ColorAt(canvas, 1115, 395, Color::Hex(0xFF0000)));
  EXPECT_TRUE(ColorAt(canvas, 1100, 440, kSky));
  EXPECT_TRUE(ColorAt(canvas, 20, 20, kSky));
  EXPECT_TRUE(world.log.lines.empty());
}

TEST_F(SoftwareRenderTest, LaterSortingOrderIsOnTop) {
  auto top = AddSprite("t/red", {0.0f, 0.0f});
  top->sortingOrder = 1;
  AddSprite("t/blue", {0.3f, 0.0f});
  Draw();
  EXPECT_TRUE(ColorAt(canvas, 1000, 540, Color::Hex(0xFF0000)));  // overlap: red wins
  EXPECT_TRUE(ColorAt(canvas, 1030, 540, Color::Hex(0x0000FF)));
}

TEST_F(SoftwareRenderTest, ColourModulatesAndWhiteMaterialFillsTheSilhouette) {
  auto tinted = AddSprite("t/blue", {-3.0f, 0.0f});
  tinted->color = {1.0f, 1.0f, 0.5f, 1.0f};
  auto white = AddSprite("t/blue", {0.0f, 0.0f});
  white->material = SpriteMaterial::White;
  white->color = Color::Hex(0x00FF00);
  auto faded = AddSprite("t/red", {3.0f, 0.0f});
  faded->color.a = 0.5f;
  Draw();
  EXPECT_TRUE(ColorAt(canvas, 660, 540, Color{0, 0, 0.5f, 1}));
  EXPECT_TRUE(ColorAt(canvas, 960, 540, Color::Hex(0x00FF00)));
  Color half{(1.0f + kSky.r) * 0.5f, kSky.g * 0.5f, kSky.b * 0.5f, 1};
  EXPECT_TRUE(ColorAt(canvas, 1260, 540, half, 0.03f));
}

// A background (a page of its own) held at another size gets a raster of that size and gives up its
// first one; shown at its own size again, or as a silhouette, it still draws.
TEST_F(SoftwareRenderTest, ABackgroundAtAnotherSizeSwapsRastersAndStillDraws) {
  content.Picture("t/wide", test::SplitSvg(1800, 1200, "#FF0000", "#0000FF"));
  auto s = AddSprite("t/wide", {0.0f, 0.0f});
  s->gameObject().SetLocalScale({0.75f, 0.75f});
  for (int i = 0; i < 10; ++i) Draw();  // past the frames it waits before making the exact raster
  EXPECT_GT(canvas.drawer().stats().exact, 0);
  EXPECT_TRUE(ColorAt(canvas, 960 - 300, 540, Color::Hex(0xFF0000)));
  EXPECT_TRUE(ColorAt(canvas, 960 + 300, 540, Color::Hex(0x0000FF)));
  s->gameObject().SetLocalScale({1.0f, 1.0f});
  Draw();
  EXPECT_TRUE(ColorAt(canvas, 960 - 400, 540, Color::Hex(0xFF0000)));
  EXPECT_TRUE(ColorAt(canvas, 960 + 400, 540, Color::Hex(0x0000FF)));
  s->gameObject().SetLocalScale({0.75f, 0.75f});
  s->material = SpriteMaterial::White;
  s->color = Color::Hex(0x00FF00);
  Draw();
  EXPECT_TRUE(ColorAt(canvas, 960 + 300, 540, Color::Hex(0x00FF00)));
}

// A background first shown at another size than the screen's density is rasterised once, at that size,
// in a screenshot and in a window alike, and draws what a raster of that size made alone draws.
TEST_F(SoftwareRenderTest, ABackgroundFirstShownAtAnotherSizeIsRasterisedOnceAtThatSize) {
  content.Picture("t/wide", test::SplitSvg(1800, 1200, "#FF0000", "#0000FF"));
  for (const int waitFrames : {0, 2}) {
    SCOPED_TRACE(waitFrames ? "window" : "screenshot");
    LoneSprite run{content, "t/wide", waitFrames};
    auto& [w, system, o, screen] = run;
    o->SetLocalScale({0.75f, 0.75f});
    run.Frames(10);
    EXPECT_EQ(system.pictures().stats().rasterised, 1);
    EXPECT_GT(screen.drawer().stats().exact, 0);
    EXPECT_LT(screen.drawer().stats().atlasBytes, size_t{1800} * 1200 * 4) << "no page for it at the screen's density";
    const SurfacePtr alone = system.pictures().Rasterise(system.pictures().Find("t/wide"), 0.75f);
    ASSERT_TRUE(alone);
    for (int y = 90; y < 990; y += 7)
      for (int x = 285; x < 1635; x += 7) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(alone->pixels) + (y - 90) * alone->pitch);
        const Uint32 px = row[x - 285];  // ARGB
        const Color c{((px >> 16) & 0xFF) / 255.0f, ((px >> 8) & 0xFF) / 255.0f, (px & 0xFF) / 255.0f, 1.0f};
        ASSERT_TRUE(ColorAt(screen, x, y, c, 0.004f)) << x << ", " << y;
      }
    EXPECT_TRUE(w.log.lines.empty());
  }
}

// A scene that loads with a sprite at half size, a hidden panel whose image is drawn at half size and,
// in a window, a particle system whose particles differ in size and shrink; waitFrames as a window's
// renderer has them (0: a screenshot's, which makes a raster of each size it draws at once, so it draws
// one frame, at rest). In a window it runs the first frames: the sprite pops in from a tenth of its size.
struct SizedScene {
  static constexpr int kSettle = 12;  // frames of the pop-in
  SizedScene(ContentFolder& content, int waitFrames) : w(content) {
    content.Picture("t/ring", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80"><ellipse cx="60" )"
                              R"(cy="40" rx="54" ry="34" fill="#C08040" stroke="#202020" stroke-width="6"/></svg>)");
    content.Picture("t/blue", test::SolidSvg(100, 100, "#0000FF"));
    content.Picture("t/dot", test::SolidSvg(20, 20, "#FFFFFF"));
    system = &w->AddSystem<RenderSystem>(*w);
    w->RegisterScene(1, "sized", [this, waitFrames](World& s) {
      s.CreateObject("camera")->AddComponent<Camera>()->backgroundColor = kSky;
      ring = s.CreateObject("ring");
      ring->AddComponent<Sprite>()->picture = "t/ring";
      ring->SetLocalScale({0.5f, 0.5f});
      ObjectRef canvas = s.CreateObject("canvas");
      canvas->AddComponent<Canvas>();
      panel = s.CreateObject("panel", canvas);
      auto rt = panel->AddComponent<RectTransform>();
      rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
      rt->SetAnchoredPosition({200.0f, 200.0f});
      rt->SetSizeDelta({50.0f, 50.0f});
      panel->AddComponent<UiImage>()->picture = "t/blue";
      panel->SetActive(false);
      if (waitFrames == 0) return;
      ObjectRef sparks = s.CreateObject("sparks");
      sparks->SetPosition({5.0f, 2.0f});
      auto ps = sparks->AddComponent<ParticleSystem>();
      ps->picture = "t/dot";
      ps->emissionRate = 30.0f;
      ps->startSize = {0.1f, 0.3f};
      ps->endSizeFactor = 0.3f;
      ps->startSpeed = 0.0f;
    });
    EXPECT_TRUE(w->LoadSceneNow(1));
    screen.drawer().exactRasterFrames = waitFrames;
    for (int i = waitFrames ? 0 : kSettle; i <= kSettle; ++i) {
      const float s = 0.1f + 0.4f * static_cast<float>(i) / kSettle;
      ring->SetLocalScale({s, s});
      Frame();
    }
  }
  void Frame() {
    w->Frame(1 / 60.0f);
    screen.Render(system->drawList(), system->pictures(), system->text(), w->screen().size());
    screen.drawer().WaitForPictures();
  }
  const PictureStats& stats() const { return system->pictures().stats(); }

  TestWorld w;
  RenderSystem* system = nullptr;
  SoftwareCanvas screen{1920, 1080, w->log()};
  ObjectRef ring, panel;
};

// What a scene says of the sizes it draws its pictures at comes first: each is rasterised once, at that
// size (the sprite after popping in through other sizes, the panel when it shows, the particles at their
// largest), in a screenshot and in a window alike, and draws what a raster of that size made alone draws.
TEST_F(SoftwareRenderTest, PicturesAreRasterisedOnceAtTheSizeTheirSceneDrawsThemAt) {
  for (const int waitFrames : {0, 2}) {
    SCOPED_TRACE(waitFrames ? "window" : "screenshot");
    ContentFolder folder;
    SizedScene scene(folder, waitFrames);
    scene.panel->SetActive(true);
    for (int i = 0; i < (waitFrames ? 10 : 1); ++i) scene.Frame();
    EXPECT_EQ(scene.stats().rasterised, waitFrames ? 3 : 2);
    EXPECT_EQ(scene.stats().again, 0) << "no second raster of any";
    if (waitFrames) {
      EXPECT_EQ(scene.screen.drawer().stats().exact, 2) << "the ring and the panel, from their first rasters";
    }
    PictureLibrary& pictures = scene.system->pictures();
    const SurfacePtr alone = pictures.Rasterise(pictures.Find("t/ring"), 0.5f);
    ASSERT_TRUE(alone);
    ASSERT_EQ(alone->w, 60);
    for (int y = 522; y < 558; y += 3)
      for (int x = 932; x < 988; x += 3) {
        const Uint32 px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(alone->pixels) + (y - 520) * alone->pitch)[x - 930];
        if ((px >> 24) != 0xFF) continue;  // the edge blends with the sky
        const Color c{((px >> 16) & 0xFF) / 255.0f, ((px >> 8) & 0xFF) / 255.0f, (px & 0xFF) / 255.0f, 1.0f};
        ASSERT_TRUE(ColorAt(scene.screen, x, y, c, 0.004f)) << x << ", " << y;
      }
    EXPECT_TRUE(ColorAt(scene.screen, 200, 880, Color::Hex(0x0000FF)));
    EXPECT_TRUE(scene.w.log.lines.empty());
  }
}

// A picture held at rest at another size than its scene said gets its raster of that size, and draws
// as a screenshot (which makes it at once) draws it.
TEST_F(SoftwareRenderTest, APictureAtRestAtAnotherSizeGetsItsOwnRaster) {
  ContentFolder folder;
  SizedScene scene(folder, 2);
  scene.ring->SetLocalScale({0.8f, 0.8f});
  for (int i = 0; i < 6; ++i) scene.Frame();
  EXPECT_EQ(scene.stats().again, 1);
  EXPECT_EQ(scene.stats().againBytes, size_t{96} * 64 * 4);
  SoftwareCanvas atOnce{1920, 1080, scene.w->log()};
  atOnce.Render(scene.system->drawList(), scene.system->pictures(), scene.system->text(), scene.w->screen().size());
  for (int y = 500; y < 580; y += 2)
    for (int x = 900; x < 1020; x += 2) ASSERT_EQ(scene.screen.PixelAt(x, y), atOnce.PixelAt(x, y)) << x << ", " << y;
}

// A sprite drawn mirrored at its first raster's size gets its mirrored copy from that raster, not from
// the file again, in a window and in a screenshot, and it draws the picture's own raster mirrored.
TEST_F(SoftwareRenderTest, AMirroredCopyAtTheFirstRastersSizeIsMadeFromIt) {
  AddBall();
  for (const int waitFrames : {0, 2}) {
    SCOPED_TRACE(waitFrames ? "window" : "screenshot");
    LoneSprite run{content, "t/ball", waitFrames};
    auto& [w, system, o, screen] = run;
    o->GetComponent<Sprite>()->flipX = true;
    run.Frames(5);
    EXPECT_EQ(system.pictures().stats().rasterised, 1);
    EXPECT_EQ(screen.drawer().stats().exact, 1);
    const SurfacePtr alone = system.pictures().Rasterise(system.pictures().Find("t/ball"), 1.0f);
    ASSERT_TRUE(alone);
    for (int y = 496; y < 584; y += 2)
      for (int x = 901; x < 1019; x += 2) {
        const Uint32 px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(alone->pixels) + (y - 495) * alone->pitch)[119 - (x - 900)];
        if ((px >> 24) != 0xFF) continue;  // the edge blends with the sky
        const Color c{((px >> 16) & 0xFF) / 255.0f, ((px >> 8) & 0xFF) / 255.0f, (px & 0xFF) / 255.0f, 1.0f};
        ASSERT_TRUE(ColorAt(screen, x, y, c, 0.004f)) << x << ", " << y;
      }
  }
}

// In a window an exact raster is made on a thread of its own while the scaled copy is drawn; once it is
// in, the frame is the one a screenshot (which makes it at once) draws.
TEST_F(SoftwareRenderTest, AnExactRasterMadeAsideDrawsTheSameAsOneMadeAtOnce) {
  AddBall();
  SoftwareCanvas atOnce{1920, 1080, world->log()};
  canvas.drawer().exactRasterFrames = 2;
  for (const bool flip : {false, true}) {
    SCOPED_TRACE(flip ? "mirrored" : "as it is");
    auto s = AddSprite("t/ball", {flip ? 3.0f : -3.0f, 0.0f});
    s->flipX = flip;
    s->gameObject().SetLocalScale({0.61f, 0.61f});
    Draw();  // its first raster, at the screen's density
    const int before = rs.pictures().stats().rasterised;
    // Held for the frames it waits (the first draw counts as one): the last of them starts the exact
    // raster aside, and no draw after it can take it in before the checks below.
    for (int i = 0; i < 2; ++i) Draw();
    canvas.drawer().WaitForPictures();
    EXPECT_EQ(rs.pictures().stats().rasterised, before) << "counted once it is taken in";
    Draw();
    EXPECT_EQ(rs.pictures().stats().rasterised, before + 1);
    ExpectSameAsMadeAtOnce(atOnce, {0, 440, 1920, 200}, 3);
  }
  EXPECT_TRUE(world.log.lines.empty());
}

// In a window, a picture first shown after the scene's first frame is made on a worker: it is left out
// until it is in, then draws what a screenshot (which makes it at once) draws; so does its silhouette.
TEST_F(SoftwareRenderTest, APictureFirstShownMidSceneIsMadeAsideAndDrawnOnceIn) {
  AddBall();
  SoftwareCanvas atOnce{1920, 1080, world->log()};
  canvas.drawer().exactRasterFrames = 2;
  Draw();  // the scene's first frame: the sky alone
  AddSprite("t/ball", {-3.0f, 0.0f});
  auto white = AddSprite("t/red", {3.0f, 0.0f});
  white->material = SpriteMaterial::White;
  white->color = Color::Hex(0x00FF00);
  Draw();
  EXPECT_TRUE(ColorAt(canvas, 960 - 300, 540, kSky)) << "not drawn until it is in";
  EXPECT_TRUE(ColorAt(canvas, 960 + 300, 540, kSky));
  EXPECT_EQ(canvas.drawer().picturesInMaking(), 2u);
  canvas.drawer().WaitForPictures();
  Draw();
  EXPECT_EQ(canvas.drawer().picturesInMaking(), 0u);
  EXPECT_EQ(rs.pictures().stats().rasterised, 2);
  EXPECT_TRUE(ColorAt(canvas, 960 + 300, 540, Color::Hex(0x00FF00)));
  ExpectSameAsMadeAtOnce(atOnce, {500, 440, 920, 200}, 2);
  EXPECT_TRUE(world.log.lines.empty());
}

// The pictures a scene names, on objects shown or hidden, are looked up when it loads, so a panel that
// shows up mid-level looks nothing up in that frame.
TEST_F(SoftwareRenderTest, AScenesPicturesAreLookedUpWhenItLoads) {
  ObjectRef hiddenPanel, hiddenSprite;
  world->RegisterScene(1, "panels", [&](World& w) {
    ObjectRef c = w.CreateObject("canvas");
    c->AddComponent<Canvas>();
    hiddenPanel = w.CreateObject("panel", c);
    hiddenPanel->AddComponent<RectTransform>()->SetSizeDelta({100.0f, 100.0f});
    hiddenPanel->AddComponent<UiImage>()->picture = "t/red";
    hiddenPanel->SetActive(false);
    hiddenSprite = w.CreateObject("sprite");
    hiddenSprite->AddComponent<Sprite>()->picture = "t/blue";
    hiddenSprite->SetActive(false);
  });
  const size_t before = rs.pictures().size();
  ASSERT_TRUE(world->LoadSceneNow(1));
  EXPECT_EQ(rs.pictures().size(), before + 2);
  hiddenPanel->SetActive(true);
  hiddenSprite->SetActive(true);
  Draw();
  EXPECT_EQ(rs.pictures().size(), before + 2) << "nothing new looked up when they show";
  EXPECT_TRUE(ColorAt(canvas, 960, 540, Color::Hex(0xFF0000)));  // the panel over the sprite
}

TEST_F(SoftwareRenderTest, FlippedSpriteHalfOffScreenStaysMirrored) {
  // 2 x 1 units, left red and right blue; flipped, so blue is on the left. Its left half is off screen.
  auto s = AddSprite("t/split", {-9.6f, 0.0f});
  s->flipX = true;
  auto t = AddSprite("t/split", {9.6f, 3.0f});
  t->gameObject().SetLocalScale({-1.0f, 1.0f});  // mirrored by a negative scale at the right edge
  Draw();
  EXPECT_TRUE(ColorAt(canvas, 50, 540, Color::Hex(0xFF0000)));
  EXPECT_TRUE(ColorAt(canvas, 95, 500, Color::Hex(0xFF0000)));
  EXPECT_TRUE(ColorAt(canvas, 1870, 240, Color::Hex(0x0000FF)));
  EXPECT_TRUE(ColorAt(canvas, 1830, 280, Color::Hex(0x0000FF)));
}

TEST_F(SoftwareRenderTest, MissingPictureDrawsTheCheckerAndLogsOnce) {
  AddSprite("t/not_there", {0.0f, 0.0f});
  Draw();
  Draw();
  // 100 px checker of 8x8 squares, its top-left square magenta.
  EXPECT_TRUE(ColorAt(canvas, 915, 495, Color::Hex(0xFF00FF)));
  EXPECT_TRUE(ColorAt(canvas, 928, 495, Color::Hex(0x000000)));
  ASSERT_EQ(world.log.lines.size(), 1u);
  EXPECT_TRUE(world.log.Contains("t/not_there"));
}

// A new picture wholly under a solid one is left for a frame (the first frame of a level shows its
// closed doors only), is made at the next sight, and draws once it shows; under a see-through cover it
// is made at once.
TEST_F(SoftwareRenderTest, APictureHiddenUnderASolidOneWaitsAFrame) {
  struct Case {
    const char* name;
    float coverAlpha;
    int madeFirst;  // pictures rasterised by the first frame
  };
  for (const Case c : {Case{"solid cover", 1.0f, 1}, Case{"see-through cover", 0.5f, 2}}) {
    SCOPED_TRACE(c.name);
    ContentFolder folder;
    folder.Picture("t/blue", test::SolidSvg(100, 100, "#0000FF"));
    folder.Picture("t/wall", test::SolidSvg(1920, 1080, "#00FF00"));
    TestWorld w{folder};
    RenderSystem& system = w->AddSystem<RenderSystem>(*w);
    SoftwareCanvas screen{1920, 1080, w->log()};
    ObjectRef camera = w->CreateObject("camera");
    camera->AddComponent<Camera>()->backgroundColor = kSky;
    w->CreateObject("behind")->AddComponent<Sprite>()->picture = "t/blue";
    ObjectRef ui = w->CreateObject("canvas");
    ui->AddComponent<Canvas>();
    ObjectRef coverObject = w->CreateObject("cover", ui);
    auto rt = coverObject->AddComponent<RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({1920.0f, 1080.0f});
    auto cover = coverObject->AddComponent<UiImage>();
    cover->picture = "t/wall";
    cover->color.a = c.coverAlpha;
    auto frame = [&] {
      w->Frame(1 / 60.0f);
      screen.Render(system.drawList(), system.pictures(), system.text(), w->screen().size());
    };
    frame();
    EXPECT_EQ(system.pictures().stats().rasterised, c.madeFirst);
    const Color seen = screen.PixelAt(960, 540);
    if (c.coverAlpha == 1.0f) {
      EXPECT_TRUE(Near(seen, Color::Hex(0x00FF00)));
    }
    frame();
    EXPECT_EQ(system.pictures().stats().rasterised, 2) << "made at the next sight";
    EXPECT_TRUE(Near(screen.PixelAt(960, 540), seen)) << "the same frame either way";
    coverObject->SetActive(false);
    frame();
    EXPECT_TRUE(Near(screen.PixelAt(960, 540), Color::Hex(0x0000FF)));
    EXPECT_TRUE(Near(screen.PixelAt(20, 20), kSky));
    EXPECT_TRUE(w.log.lines.empty());
  }
}

// In a window the pictures hidden under a scene's opening cover are made aside in its second frame,
// which waits for them while the cover is still shut (a wait once it moves would stop it mid-slide).
TEST_F(SoftwareRenderTest, PicturesMadeAsideBehindAnOpeningCoverAreInBeforeItMoves) {
  content.Picture("t/wall", test::SolidSvg(1920, 1080, "#00FF00"));
  canvas.drawer().exactRasterFrames = 2;
  AddSprite("t/blue", {0.0f, 0.0f});
  ObjectRef coverObject = AddUi(AddCanvas(), {0.5f, 0.5f}, {0.0f, 0.0f}, {1920.0f, 1080.0f});
  coverObject->AddComponent<UiImage>()->picture = "t/wall";
  Draw();
  EXPECT_TRUE(ColorAt(canvas, 960, 540, Color::Hex(0x00FF00)));
  EXPECT_EQ(rs.pictures().stats().rasterised, 1) << "the cover only, the rest aside";
  Draw();
  EXPECT_EQ(canvas.drawer().picturesInMaking(), 0u) << "the second frame waits for them";
  EXPECT_EQ(rs.pictures().stats().rasterised, 2);
  EXPECT_TRUE(ColorAt(canvas, 960, 540, Color::Hex(0x00FF00)));
  coverObject->SetActive(false);
  Draw();
  EXPECT_EQ(rs.pictures().stats().rasterised, 2);
  EXPECT_TRUE(ColorAt(canvas, 960, 540, Color::Hex(0x0000FF)));
  EXPECT_TRUE(ColorAt(canvas, 20, 20, kSky));
  EXPECT_TRUE(world.log.lines.empty());
}

TEST_F(SoftwareRenderTest, InterfaceImagesDrawOverTheWorldAndBarsFill) {
  AddSprite("t/red", {0.0f, 0.0f});
  ObjectRef c = AddCanvas();
  // Plain colour over the sprite's right half.
  auto cover = AddUi(c, {0.5f, 0.5f}, {50.0f, 0.0f}, {100.0f, 100.0f})->AddComponent<UiImage>();
  cover->color = Color::Hex(0xFFFF00);
  // A bar in the lower-left corner, half full from the left.
  ObjectRef barObject = AddUi(c, {0.0f, 0.0f}, {200.0f, 100.0f}, {400.0f, 40.0f});
  auto bar = barObject->AddComponent<UiImage>();
  bar->picture = "t/blue";
  bar->type = ImageType::Filled;
  bar->fillAmount = 0.5f;
  Draw();
  EXPECT_TRUE(ColorAt(canvas, 940, 540, Color::Hex(0xFF0000)));
  EXPECT_TRUE(ColorAt(canvas, 990, 540, Color::Hex(0xFFFF00)));
  EXPECT_TRUE(ColorAt(canvas, 100, 980, Color::Hex(0x0000FF)));
  EXPECT_TRUE(ColorAt(canvas, 195, 980, Color::Hex(0x0000FF)));
  EXPECT_TRUE(ColorAt(canvas, 205, 980, kSky));
  EXPECT_TRUE(ColorAt(canvas, 380, 980, kSky));
  bar->fillOrigin = 1;
  Draw();
  EXPECT_TRUE(ColorAt(canvas, 100, 980, kSky));
  EXPECT_TRUE(ColorAt(canvas, 380, 980, Color::Hex(0x0000FF)));
}

TEST_F(SoftwareRenderTest, APlainWhitePictureTintedDrawsWhatSdlsScaledCopyDraws) {
  // A white picture stretched over the screen (a fade, a flash) or into a band goes as a filled
  // rectangle; the pixels must be those of SDL's own scaled, tinted copy of it.
  content.Picture("t/white", test::SolidSvg(16, 16, "#FFFFFF"));
  struct Case {
    SDL_FRect rect;  // in screen pixels (the interface is at 1:1 on this canvas)
    SDL_Color tint;
  };
  const Case cases[] = {
      {{-320, -260, 2560, 1600}, {0, 0, 0, 255}},      // a black cover past every edge
      {{-320, -260, 2560, 1600}, {255, 255, 255, 77}},  // a translucent flash
      {{-340, 700, 2600, 150}, {75, 47, 82, 255}},      // a band past the sides
      {{700, 300, 300, 41}, {51, 102, 153, 128}},       // inside, translucent
      {{700.4f, 300.6f, 299.6f, 41.3f}, {51, 102, 153, 128}},  // between pixels, as on a scaled canvas
  };
  AddSprite("t/split", {0.0f, 0.0f});
  ObjectRef c = AddCanvas();
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.rect.x << ", " << k.rect.y << " alpha " << int(k.tint.a));
    auto ui = AddUi(c, {0.5f, 0.5f}, {k.rect.x + k.rect.w / 2 - 960.0f, 540.0f - (k.rect.y + k.rect.h / 2)},
                    {k.rect.w, k.rect.h});
    auto image = ui->AddComponent<UiImage>();
    image->picture = "t/white";
    image->color = {0, 0, 0, 0};
    Draw();
    // What lies under it, then SDL's scaled copy of the white picture over that.
    SurfacePtr expected = MakeSurface(1920, 1080);
    for (int y = 0; y < 1080; ++y)
      std::memcpy(static_cast<Uint8*>(expected->pixels) + y * expected->pitch,
                  static_cast<const Uint8*>(canvas.surface().pixels) + y * canvas.surface().pitch, 1920 * 4);
    {
      RendererPtr sdl(SDL_CreateSoftwareRenderer(expected.get()));
      const std::vector<Uint32> white(16 * 16, 0xffffffffu);
      TexturePtr t(SDL_CreateTexture(sdl.get(), kPixelFormat, SDL_TEXTUREACCESS_STATIC, 16, 16));
      SDL_UpdateTexture(t.get(), nullptr, white.data(), 16 * 4);
      SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
      SDL_SetTextureColorMod(t.get(), k.tint.r, k.tint.g, k.tint.b);
      SDL_SetTextureAlphaMod(t.get(), k.tint.a);
      // A copy goes to whole pixels, as the renderer puts one.
      const SDL_FRect at{std::round(k.rect.x), std::round(k.rect.y), std::round(k.rect.w), std::round(k.rect.h)};
      SDL_RenderCopyF(sdl.get(), t.get(), nullptr, &at);
      SDL_RenderFlush(sdl.get());
    }
    image->color = {k.tint.r / 255.0f, k.tint.g / 255.0f, k.tint.b / 255.0f, k.tint.a / 255.0f};
    Draw();
    int differ = 0;
    for (int y = 0; y < 1080; ++y) {
      const auto* got = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(canvas.surface().pixels) + y * canvas.surface().pitch);
      const auto* want = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(expected->pixels) + y * expected->pitch);
      for (int x = 0; x < 1920; ++x) differ += got[x] != want[x];
    }
    EXPECT_EQ(differ, 0);
    const Color centre = canvas.PixelAt(static_cast<int>(k.rect.x + k.rect.w / 2), static_cast<int>(k.rect.y + k.rect.h / 2));
    EXPECT_FALSE(Near(centre, kSky, 0.01f)) << "the tint shows";
    world->Destroy(ui);
  }
}

TEST_F(SoftwareRenderTest, TextsDrawInTheirBoxWithOutline) {
  ObjectRef c = AddCanvas();
  struct Line {
    const char* text;
    float y;
  };
  // Latin, Cyrillic, Japanese, Korean and Chinese, each in its own box.
  const Line lines[] = {{"Zadoziz", 900}, {"Задозиз", 750}, {"ザドジズ", 600}, {"자도지즈", 450}, {"扎多兹", 300}};
  for (const Line& l : lines) {
    auto t = AddUi(c, {0.0f, 0.0f}, {400.0f, l.y}, {600.0f, 120.0f})->AddComponent<UiText>();
    t->text = l.text;
    t->fontSize = 64.0f;
    t->color = Color::White();
    t->outline = true;
    t->outlineColor = Color::Hex(0xFF0000);
    t->outlineDistance = {4.0f, 4.0f};
  }
  Draw();
  for (const Line& l : lines) {
    int top = 1080 - static_cast<int>(l.y) - 60;
    EXPECT_GT(CountNear(100, top, 700, top + 120, Color::White(), 0.05f), 200) << l.text;
    EXPECT_GT(CountNear(100, top, 700, top + 120, Color::Hex(0xFF0000), 0.05f), 200) << l.text;
  }
  // Nothing outside the boxes.
  EXPECT_EQ(CountOther(800, 0, 1920, 1080, kSky), 0);
  EXPECT_TRUE(world.log.lines.empty());
}

TEST_F(SoftwareRenderTest, TextAlignsAndWrapsInItsBox) {
  ObjectRef c = AddCanvas();
  auto right = AddUi(c, {0.0f, 1.0f}, {500.0f, -100.0f}, {800.0f, 100.0f})->AddComponent<UiText>();
  right->text = "ok";
  right->alignH = HorizontalAlign::Right;
  right->alignV = VerticalAlign::Middle;
  auto wrapped = AddUi(c, {0.0f, 0.0f}, {300.0f, 400.0f}, {300.0f, 600.0f})->AddComponent<UiText>();
  wrapped->text = "one two three four five six seven";
  Draw();
  // Right-aligned: ink only in the box's right part.
  EXPECT_EQ(CountOther(100, 50, 700, 150, kSky), 0);
  EXPECT_GT(CountOther(780, 50, 900, 150, kSky), 50);
  // Wrapped: several lines of ink, none past the box's right edge.
  int linesWithInk = 0;
  for (int y = 380; y < 980; y += 40)
    if (CountOther(150, y, 450, y + 40, kSky) > 30) ++linesWithInk;
  EXPECT_GE(linesWithInk, 3);
  EXPECT_EQ(CountOther(452, 380, 1000, 980, kSky), 0);
}

TEST_F(SoftwareRenderTest, LetterboxBarsAreBlack) {
  SoftwareCanvas wide(2560, 1080, world->log());
  AddSprite("t/red", {0.0f, 0.0f});
  world->Frame(1 / 60.0f);
  DrawListRenderer& d = wide.drawer();
  d.Render(rs.drawList(), rs.pictures(), rs.text(), {320.0f, 0.0f, 1920.0f, 1080.0f}, {1920, 1080});
  EXPECT_TRUE(ColorAt(wide, 100, 540, Color::Black()));
  EXPECT_TRUE(ColorAt(wide, 2500, 540, Color::Black()));
  EXPECT_TRUE(ColorAt(wide, 400, 540, kSky));
  EXPECT_TRUE(ColorAt(wide, 1280, 540, Color::Hex(0xFF0000)));
}

TEST_F(SoftwareRenderTest, ScreenshotIsA1920x1080Png) {
  AddSprite("t/red", {0.0f, 0.0f});
  Draw();
  std::string path = content.path() + "/shot.png";
  std::string error;
  ASSERT_TRUE(canvas.SavePng(path, error)) << error;
  SurfacePtr back(IMG_Load(path.c_str()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->w, 1920);
  EXPECT_EQ(back->h, 1080);
  SurfacePtr argb(SDL_ConvertSurfaceFormat(back.get(), kPixelFormat, 0));
  Uint32 px = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + 540 * argb->pitch + 960 * 4);
  EXPECT_EQ(px, 0xFFFF0000u);
}

}  // namespace
}  // namespace zz
