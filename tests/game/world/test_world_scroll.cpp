// The tiling layers and the Setting that drives them.
#include <cmath>

#include "engine/render/sprite.h"
#include "game/world/bg_scroller.h"
#include "game/camera/main_camera.h"
#include "game/world/setting.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

constexpr float kTile = 24.0f;

class ScrollTest : public WorldFixture {
 protected:
  // The tile size is set here so that the tests don't depend on the component's default. The
  // scroller is returned, and its object can be reached through it.
  Ref<BG_Scroller> AddLayer(const char* name, float y = 0.0f, ObjectRef parent = {}) {
    ObjectRef o = world.CreateObject(name, parent);
    o->SetLocalPosition({0.0f, y});
    auto s = o->AddComponent<BG_Scroller>();
    s->tileSizeZ = kTile;
    return s;
  }
  // A Setting with all six layers, each with its own factor.
  void BuildSetting() {
    ObjectRef root = world.CreateObject("Setting");
    root->SetTag("Setting");
    setting = root->AddComponent<Setting>();
    // The slots, factors and values below share one order, ground first and stars last. Index i
    // means the same layer in all of them and in the tests that use layers[i].
    ObjectRef* slots[] = {&setting->foreground, &setting->midground,   &setting->background,
                          &setting->smallClouds, &setting->bigClouds, &setting->stars};
    float* factors[] = {&setting->foregroundModifier,  &setting->midgroundModifier, &setting->backgroundModifier,
                        &setting->smallCloudModifier, &setting->bigCloudModifier,   &setting->starModifier};
    const float values[] = {1.0f, 0.5f, 0.25f, 0.12f, 0.08f, 0.03f};
    for (int i = 0; i < 6; ++i) {
      layers[i] = AddLayer("layer", static_cast<float>(i), root);
      *slots[i] = layers[i]->object();
      *factors[i] = values[i];
      // The local array hides the member of the same name, hence the explicit this. The member
      // keeps the values for the tests to compare with.
      this->factors[i] = values[i];
    }
  }

  Ref<Setting> setting;
  Ref<BG_Scroller> layers[6];
  float factors[6] = {};
};

// Over a long run a layer stays within one tile of its start and its offset inside the tile is
// exactly the distance travelled: the jump back by a tile is seamless at any frame rate.
TEST_F(ScrollTest, LayersStayWithinATileAndWrapSeamlesslyOverTenMinutes) {
  struct Case {
    float frame;
  };
  // Coarse frames matter because a step may overshoot the tile's end. At 0.1 seconds the ground
  // moves 1.4 units a frame, and the overshoot must be carried over the jump.
  for (Case c : {Case{1.0f / 60.0f}, Case{1.0f / 30.0f}, Case{0.1f}}) {
    SCOPED_TRACE(c.frame);
    World w;
    ObjectRef root = w.CreateObject("Setting");
    auto s = root->AddComponent<Setting>();
    std::vector<Ref<BG_Scroller>> scrollers;
    ObjectRef* slots[] = {&s->foreground, &s->midground, &s->stars};
    const float share[] = {1.0f, 0.5f, 0.03f};
    s->foregroundModifier = share[0];
    s->midgroundModifier = share[1];
    s->starModifier = share[2];
    for (ObjectRef* slot : slots) {
      ObjectRef o = w.CreateObject("layer", root);
      // Starting at 3 and not at 0 shows that a layer wraps relative to where it was placed.
      o->SetLocalPosition({3.0f, 1.0f});
      o->AddComponent<BG_Scroller>()->tileSizeZ = kTile;
      *slot = o;
      scrollers.push_back(o->GetComponent<BG_Scroller>());
    }
    s->SetSpeed(14.0f);
    // The sum is kept in double, because adding up some 36000 small steps in float would bring in
    // an error of its own.
    double travelled[3] = {};
    const int frames = static_cast<int>(600.0f / c.frame);
    float worstDrift = 0.0f, worstPhase = 0.0f;
    for (int f = 0; f < frames; ++f) {
      w.Frame(c.frame);
      for (int i = 0; i < 3; ++i) {
        float x = scrollers[i]->gameObject().localPosition().x;
        float step = 14.0f * share[i] * c.frame;
        travelled[i] += step;
        // Positive only when the layer is further left than one tile plus the current step.
        worstDrift = std::max(worstDrift, (3.0f - x) - (kTile + step));
        ASSERT_LE(x, 3.0f + 1e-4f) << "a layer never moves right";
        double expected = std::fmod(travelled[i], kTile);
        // Adding a tile keeps the argument positive when x sits a hair above 3, since fmod keeps
        // the sign of its first operand.
        double phase = std::fmod(3.0 - x + kTile, kTile);
        double diff = std::fabs(phase - expected);
        // Offsets are compared around the tile, because 23.99 and 0.01 are only 0.02 apart
        // although their plain difference is 23.98.
        worstPhase = std::max(worstPhase, static_cast<float>(std::min(diff, kTile - diff)));
      }
    }
    EXPECT_LE(worstDrift, 1e-3f) << "never more than a tile (and the frame's step) from its start";
    EXPECT_LT(worstPhase, 0.05f) << "the tile offset follows the distance travelled";
  }
}

TEST_F(ScrollTest, SpeedChangeReachesEveryLayerOnTheNextFrameWithItsFactor) {
  BuildSetting();
  setting->SetSpeed(6.0f);
  Frames(2);
  setting->SetSpeed(10.0f);
  float before[6];
  // The positions are taken after the speed change and before the next frame, so the difference
  // below is one step at the new speed.
  for (int i = 0; i < 6; ++i) before[i] = layers[i]->gameObject().localPosition().x;
  Frames(1);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(layers[i]->scrollSpeed, 10.0f * factors[i]);
    EXPECT_NEAR(before[i] - layers[i]->gameObject().localPosition().x, 10.0f * factors[i] * kFrame, 1e-5f);
  }
  EXPECT_FLOAT_EQ(setting->speed(), 10.0f);
}

TEST_F(ScrollTest, SpeedSetBeforeTheLayersStartIsAppliedWhenTheSettingStarts) {
  // Everything is set up inside one Build, so the speed is given before any of the objects has
  // started.
  world.Build([&] {
    BuildSetting();
    setting->SetSpeed(8.0f);
    // The Setting has to hand out its speed again when it starts, or this layer would stay at 0.
    // It must end at 8 times 0.25, which is 2.
    layers[2]->SetSpeed(0.0f);  // a scene touching a layer after the speed was set
  });
  Frames(1);
  EXPECT_FLOAT_EQ(layers[2]->scrollSpeed, 8.0f * factors[2]);
}

TEST_F(ScrollTest, StopHaltsOrSlowsEachLayerAndGetCurrSpeedReadsTheGround) {
  BuildSetting();
  layers[0]->slowStop = true;
  layers[0]->slowSpeed = 0.5f;
  setting->SetSpeed(6.0f);
  EXPECT_FLOAT_EQ(setting->GetCurrSpeed(), 6.0f);
  setting->StopAll();
  // The current speed is read from the foreground layer itself, so it shows the slow drift and not
  // the 6 that was set.
  EXPECT_FLOAT_EQ(setting->GetCurrSpeed(), 0.5f) << "the slow-stopping ground keeps drifting";
  for (int i = 1; i < 6; ++i) EXPECT_EQ(layers[i]->scrollSpeed, 0.0f);
  // The midground's factor of 0.5 makes its set speed 3. Stop clears only scrollSpeed.
  EXPECT_FLOAT_EQ(layers[1]->ogSpeed, 3.0f) << "the set speed is kept for a restart";
}

TEST_F(ScrollTest, ASettingWithMissingLayersStillWorks) {
  ObjectRef root = world.CreateObject("Setting");
  auto s = root->AddComponent<Setting>();
  // Only the midground is a working layer. The foreground refers to a destroyed object and the
  // other slots are empty, so each use of a slot has to check it first.
  s->midground = AddLayer("mid")->object();
  ObjectRef gone = world.CreateObject("gone");
  s->foreground = gone;
  world.Destroy(gone);
  Frames(1);
  s->SetSpeed(4.0f);
  s->StopAll();
  // Without a foreground there is no ground to read, and the answer is 0.
  EXPECT_EQ(s->GetCurrSpeed(), 0.0f);
  Frames(1);
}

TEST_F(ScrollTest, RestartRampsUpFromStandstillToTheSetSpeed) {
  auto layer = AddLayer("layer");
  layer->SetSpeed(6.0f);
  layer->Stop();
  // Stop keeps the set speed, and Restart climbs back to it evenly over the given seconds: 6 over
  // 2 seconds is 3 after one. The tolerance of 0.1 is about two frames of that climb.
  layer->Restart(2.0f);
  EXPECT_EQ(layer->scrollSpeed, 0.0f);
  Seconds(1.0f);
  EXPECT_NEAR(layer->scrollSpeed, 3.0f, 0.1f);
  EXPECT_TRUE(layer->restart);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(layer->scrollSpeed, 6.0f);
  EXPECT_FALSE(layer->restart);

  // A ramp that divides by its length would give a speed that isn't finite here, and the layer's
  // position would be lost with it.
  layer->Restart(0.0f);
  EXPECT_FLOAT_EQ(layer->scrollSpeed, 6.0f) << "a zero-length restart is at full speed at once";
  Frames(1);
  EXPECT_TRUE(std::isfinite(layer->gameObject().localPosition().x));
}

TEST_F(ScrollTest, VerticalParallaxFollowsTheCameraHeightWithinItsRange) {
  struct Case {
    const char* name;
    float maxChange;
    bool down;
    float cameraY;
    float expectedRise;
  };
  // The rise is the camera's height above its base divided by maxChange, held between 0 and 1,
  // times verticalChange. A height of 1 out of 2 gives 0.5, and 5 is held at 1. With down set, the
  // distance below the base counts instead, and the layer still moves up. A range of 0 must not be
  // divided by.
  const Case cases[] = {
      {"half way up", 2.0f, false, 1.0f, 0.5f},
      {"past the top clamps", 2.0f, false, 5.0f, 1.0f},
      {"below the base stays", 2.0f, false, -1.0f, 0.0f},
      {"down: below the base", 2.0f, true, -1.0f, 0.5f},
      {"down: above the base stays", 2.0f, true, 1.0f, 0.0f},
      {"no camera range: no parallax", 0.0f, false, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    ObjectRef cam = w.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    ObjectRef o = w.CreateObject("layer");
    o->SetLocalPosition({0.0f, 3.0f});
    auto s = o->AddComponent<BG_Scroller>();
    s->verticalParallax = true;
    s->downParallax = c.down;
    s->verticalChange = 1.0f;
    s->maxCameraChange = c.maxChange;
    // The layer takes its base height from the camera in this frame, so the camera may move only
    // afterwards.
    w.Frame(kFrame);
    cam->SetLocalPosition({0.0f, c.cameraY});
    w.Frame(kFrame);
    float y = o->localPosition().y;
    ASSERT_TRUE(std::isfinite(y));
    EXPECT_NEAR(y, 3.0f + c.expectedRise, 1e-5f);
  }
}

// The run's rig starts off its resting place for the pan-in: the layers take its resting height and
// its own range, not where it happens to be when they start.
TEST_F(ScrollTest, TheCameraRigGivesTheRestingHeightAndRange) {
  ObjectRef cam = world.CreateObject("Camera Rig");
  cam->SetTag("MainCamera");
  cam->SetLocalPosition({-1.6f, 0.8f});
  auto rig = cam->AddComponent<MainCamera>();
  rig->SetEnabled(false);  // held still by the test
  rig->restHeight = 0.0f;
  rig->maxY = 2.0f;
  auto layer = AddLayer("layer", 1.0f);
  layer->verticalParallax = true;
  layer->verticalChange = 1.0f;
  layer->maxCameraChange = 10.0f;  // the rig's own range wins
  Frames(1);
  EXPECT_FLOAT_EQ(layer->cameraBasePos, 0.0f);
  // Both sources are told apart here. With the layer's range of 10 the rise would be 0.08, and
  // with the camera's current height as the base it would be 0.
  EXPECT_NEAR(layer->gameObject().localPosition().y, 1.0f + 0.4f, 1e-5f) << "0.8 of a 2.0 rise";
  cam->SetLocalPosition({0.0f, 2.0f});
  Frames(1);
  EXPECT_NEAR(layer->gameObject().localPosition().y, 2.0f, 1e-5f);
}

TEST_F(ScrollTest, SetFadeShowsAndTintsOnlyTheChosenList) {
  ObjectRef root = world.CreateObject("Setting");
  auto s = root->AddComponent<Setting>();
  ObjectRef overlay = world.CreateObject("overlay");
  auto overlaySprite = overlay->AddComponent<Sprite>();
  overlay->SetActive(false);
  ObjectRef layer = world.CreateObject("layer");  // a layer holds its tile copies as children
  auto copy = world.CreateObject("copy", layer)->AddComponent<Sprite>();
  ObjectRef base = world.CreateObject("base");
  auto baseSprite = base->AddComponent<Sprite>();
  s->fadeInObjs = {overlay, layer, ObjectRef{}};
  s->fadeOutObjs = {base};

  // The last argument picks the list: true for fadeInObjs, false for fadeOutObjs. The hidden
  // overlay must be switched on, the layer's copies tinted through their parent, and the empty
  // entry passed over.
  s->SetFade(1.0f, 1.0f, 1.0f, 0.5f, true);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(overlaySprite->color, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(copy->color, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(baseSprite->color, Color::White());
  s->SetFade(0.0f, 0.0f, 0.0f, 0.0f, false);
  EXPECT_EQ(baseSprite->color, (Color{0, 0, 0, 0}));
}

TEST_F(ScrollTest, SwitchingTheSettingOffBringsBackItsFloorButRemovingItDoesNot) {
  ObjectRef root = world.CreateObject("Setting");
  auto s = root->AddComponent<Setting>();
  ObjectRef floor = world.CreateObject("floor");
  floor->SetActive(false);
  s->floorReEnable = floor;
  Frames(1);
  root->SetActive(false);
  EXPECT_TRUE(floor->activeSelf());

  // The floor is hidden again and the root switched back on, so that only the removal below could
  // bring the floor back.
  floor->SetActive(false);
  root->SetActive(true);
  world.Destroy(root);
  Frames(1);
  EXPECT_FALSE(floor->activeSelf()) << "a setting going away takes nothing back with it";
}

}  // namespace
}  // namespace zz::test
