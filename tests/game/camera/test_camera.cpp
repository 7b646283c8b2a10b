/*
 * Checks the camera's pan and height follow, the shake with its haptic pulses, and the hit combo
 * in a small level stepped frame by frame. BuildRig makes the level and a two-object camera rig;
 * the tests then step time with Frames or Seconds and read positions and counters back. The follow
 * script sits on the parent and the shake on its child, so a shake offset adds to the rig's
 * position and neither overwrites the other. A test has to call BuildRig first, since camera and
 * shaker are set there.
 */
#include "tests/game/run_fixture.h"

#include "engine/platform/test_device.h"
#include "game/camera/camera_shake.h"
#include "game/player/hit_effect_combo.h"
#include "game/camera/main_camera.h"
#include "tests/game/recording_options.h"

namespace zz::test {
namespace {

class CameraRun : public RunFixture {
 protected:
  void BuildRig(bool withCountdown) {
    world.RegisterScene(2, "Level", [](World&) {});
    world.LoadSceneNow(2);
    world.Build([&] {
      ObjectRef o = world.CreateObject("Options");
      o->SetTag("Options Manager");
      o->AddComponent<RecordingOptions>();
    });
    Build(withCountdown);
    // Comes after Build because the rig copies gm->countdown into both components.
    world.Build([&] {
      ObjectRef rig = world.CreateObject("Camera Rig");
      rig->SetTag("MainCamera");
      rig->SetLocalPosition({-3.0f, 2.0f});
      camera = rig->AddComponent<MainCamera>();
      camera->offsetVector = {0.0f, 2.0f};
      camera->maxY = 2.5f;
      camera->countdown = gm->countdown;
      ObjectRef lens = world.CreateObject("Camera", rig);
      shaker = lens->AddComponent<CameraShake>();
      shaker->countdown = gm->countdown;
      shaker->maxOffset = 0.5f;
    });
    player->gameObject().SetLocalPosition({-5.0f, -2.0f});
  }
  // The cast is unchecked, so the world's haptics must really be a RecordingHaptics.
  RecordingHaptics& haptics() { return static_cast<RecordingHaptics&>(world.haptics()); }

  Ref<MainCamera> camera;
  Ref<CameraShake> shaker;
};

TEST_F(CameraRun, PansInDuringTheCountThenFollowsThePlayersHeightExceptInBallMode) {
  BuildRig(true);
  Seconds(2.0f);
  Vec2 mid = camera->gameObject().localPosition();
  EXPECT_NEAR(mid.x, -1.5f, 0.1f) << "half way from the start to the rest position";
  Seconds(2.6f);
  EXPECT_NEAR(camera->gameObject().localPosition().x, 0.0f, 1e-3f);
  // Player height 0 plus the offset 2 gives 2, under maxY; the later height 4 would give 6 and is
  // cut to 2.5.
  player->gameObject().SetLocalPosition({-5.0f, 0.0f});
  Seconds(1.0f);
  EXPECT_NEAR(camera->gameObject().localPosition().y, 2.0f, 1e-3f);
  player->gameObject().SetLocalPosition({-5.0f, 4.0f});
  Seconds(1.0f);
  EXPECT_NEAR(camera->gameObject().localPosition().y, 2.5f, 1e-3f) << "held at the upper limit";
  player->ballMode = true;
  // If it were followed, this height would bring the camera down to -2 + 2 = 0.
  player->gameObject().SetLocalPosition({-5.0f, -2.0f});
  Seconds(1.0f);
  EXPECT_NEAR(camera->gameObject().localPosition().y, 2.5f, 1e-3f) << "the ball does not move the camera";
}

TEST_F(CameraRun, ShakesDuringTheOpeningCountOnlyPulse) {
  BuildRig(true);
  Frames(2);
  shaker->shake(0.5f, 0.2f, 1.0f);
  EXPECT_FALSE(shaker->shaking);
  EXPECT_EQ(haptics().pulses.size(), 1u);
}

TEST_F(CameraRun, OverlappingShakesKeepTheFirstRestPositionAndEndThere) {
  BuildRig(false);
  Frames(2);
  Vec2 rest = shaker->gameObject().localPosition();
  shaker->shake(0.3f, 0.4f, 1.0f);
  Frames(5);
  shaker->shake(0.3f, 0.4f, 1.0f);  // starts while displaced
  Frames(2);
  Vec2 during = shaker->gameObject().localPosition();
  EXPECT_LE(std::abs(during.x - rest.x), 0.5f);
  EXPECT_LE(std::abs(during.y - rest.y), 0.5f);
  Seconds(0.5f);
  EXPECT_FALSE(shaker->shaking);
  // Exact equality: had the second shake taken its displaced position as rest, the lens would end
  // away from here.
  EXPECT_EQ(shaker->gameObject().localPosition(), rest);
  EXPECT_EQ(haptics().pulses.size(), 2u);
}

TEST_F(CameraRun, ComboCountsHitsDrainsAndPausesAcrossABuffetChange) {
  BuildRig(false);
  ObjectRef t = world.CreateObject("Combo Text");
  auto text = t->AddComponent<UiText>();
  ObjectRef b = world.CreateObject("Combo Timer");
  auto bar = b->AddComponent<UiImage>();
  auto combo = player->gameObject().AddComponent<HitEffectCombo>();
  combo->comboText = text;
  combo->comboTimer = bar;
  combo->comboTime = 1.0f;
  Frames(1);
  combo->IncCombo();
  combo->IncCombo();
  EXPECT_EQ(text->text, "x2");
  Seconds(0.5f);
  EXPECT_NEAR(bar->fillAmount, 0.5f, 0.05f);
  gm->levelComplete = true;  // a buffet round change
  // Half a second was already used, so 1.0 more would pass comboTime if the drain kept running.
  Seconds(1.0f);
  EXPECT_EQ(combo->GetCombo(), 2) << "paused, not ended";
  gm->levelComplete = false;
  combo->IncCombo();
  EXPECT_EQ(text->text, "x3");
  Seconds(1.1f);
  EXPECT_EQ(combo->GetCombo(), 0);
  EXPECT_EQ(text->text, "x0");
  EXPECT_EQ(bar->fillAmount, 1.0f);
}

}  // namespace
}  // namespace zz::test
