// The doughjutsu backdrop: its flash in and out, its endless pan, and the level run switching it.
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/player/jutsu_screen.h"
#include "game/effects/quick_flash.h"
#include "scenes/scene_kit.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

// The backdrop starts at plus kPan and pans to minus kPan, so one pass covers 480 units and the
// middle of a pass reads 0.
constexpr float kPan = 240.0f;

class BackdropFixture : public WorldFixture {
 protected:
  // Both objects go inactive only after their components are wired up, so the run's first
  // ActivateJutsu is what shows them. The flash belongs to the canvas and not to the backdrop, so
  // it can still be active after the backdrop is hidden.
  void SetUp() override {
    world.Build([&] {
      AddRun();
      ObjectRef canvas = world.CreateObject("Canvas");
      canvas->AddComponent<Canvas>();
      canvas->AddComponent<RectTransform>();
      backdrop = kit::UiObject(world, "Backdrop", canvas, {0.5f, 0.5f}, {kPan, 0.0f}, {2400.0f, 1080.0f});
      kit::Image(backdrop, "ui/white");
      flash = kit::UiFill(world, "Flash", canvas);
      kit::Image(flash, "ui/white");
      quick = flash->AddComponent<QuickFlash>();
      quick->startColor = {1.0f, 1.0f, 1.0f, 0.8f};
      flash->SetActive(false);
      screen = backdrop->AddComponent<JutsuScreen>();
      screen->bgColor = "ui/jutsu_backdrop";
      screen->jutsuFlash = flash;
      screen->panTime = 1.0f;
      backdrop->SetActive(false);
      run->jutsuScreen = backdrop;
    });
  }
  float X() const { return backdrop->GetComponent<RectTransform>()->anchoredPosition().x; }

  ObjectRef backdrop, flash;
  Ref<QuickFlash> quick;
  Ref<JutsuScreen> screen;
};

// With a one-second pan, X should be near 0 at half time, below -192 after about 0.95 seconds, and
// above 192 again once the next 0.1 seconds carry it past the end.
TEST_F(BackdropFixture, TheBallFlashesItInPansItEndlesslyAndFlashesItOut) {
  run->ActivateJutsu();
  EXPECT_TRUE(backdrop->activeSelf());
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_EQ(quick->endColor, Color::White());
  EXPECT_FLOAT_EQ(quick->flashTime, JutsuScreen::kFlashInTime);
  Frames(1);
  EXPECT_EQ(backdrop->GetComponent<UiImage>()->picture, "ui/jutsu_backdrop");
  EXPECT_EQ(screen->startPos, (Vec2{kPan, 0.0f}));
  EXPECT_EQ(screen->endPos, (Vec2{-kPan, 0.0f}));

  Seconds(0.5f);
  EXPECT_NEAR(X(), 0.0f, kPan * 0.1f);  // half way across
  EXPECT_FALSE(flash->activeSelf());    // the flash in is over
  Seconds(0.45f);
  EXPECT_LT(X(), -kPan * 0.8f);
  Seconds(0.1f);
  EXPECT_GT(X(), kPan * 0.8f);  // back at the start, and on again

  run->DeactivateJutsu();
  EXPECT_FALSE(backdrop->activeSelf());
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_EQ(quick->endColor, Color::Clear());
  EXPECT_FLOAT_EQ(quick->flashTime, JutsuScreen::kFlashOutTime);
}

// After 0.7 seconds the pan is near -96. No frame runs between the restart and the checks, so the
// activation itself must reset both the position and the counter.
TEST_F(BackdropFixture, EachBallStartsThePanAgainFromTheStart) {
  run->ActivateJutsu();
  Seconds(0.7f);
  run->DeactivateJutsu();
  run->ActivateJutsu();
  EXPECT_FLOAT_EQ(X(), kPan);
  EXPECT_EQ(screen->panCounter, 0.0f);
}

// A zero pan time must leave the position at kPan, neither jumping to the end nor turning into an
// invalid number.
TEST_F(BackdropFixture, WithoutAPanTimeItStandsStill) {
  screen->panTime = 0.0f;
  run->ActivateJutsu();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(X(), kPan);
}

}  // namespace
}  // namespace zz::test
