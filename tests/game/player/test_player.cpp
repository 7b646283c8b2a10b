// The player's movement: standing on the floor, jumps, what counts as solid, the opening run-in,
// the screen edges, level types, the shadow and the run port.
#include <cmath>
#include <functional>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_event_system.h"
#include "game/run/countdown.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "game/effects/color_fade.h"
#include "game/player/raz_eveza.h"
#include "game/player/shadow.h"
#include "game/player/touch_pad.h"
#include "scenes/player_builder.h"
#include "scenes/scene_kit.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

// The top edge of the fixture's floor block: its centre is 1.25 below this line and its height is
// 2.5, so it spans -5.6 to -3.1. With the 0.8 added below, he stands at y = -2.3.
constexpr float kGround = -3.1f;
constexpr float kStandY = kGround + 0.8f;  // his centre when his feet are on the ground line
using Indicator = RazEveza::JumpIndicator;

// Builds a run, a wide floor and the player in one world build, then lets each test drive him by
// taps, by direct calls or by writing his public fields. The floor spans x from -30 to 30, so his
// running spot at -5 is well inside it. A test that measures heights from kStandY calls Settle
// first, so that he is at rest when it starts.
class PlayerFixture : public WorldFixture {
 protected:
  void SetUp() override {
    world.Build([&] {
      AddRun();
      floor = AddBlock("Floor", "Floor", {0.0f, kGround - 1.25f}, {60.0f, 2.5f});
      ObjectRef p = BuildPlayer(world, LevelInfo{}, ShippedItems());
      raz = p->GetComponent<RazEveza>();
    });
  }
  ObjectRef AddBlock(const char* name, const char* tag, Vec2 at, Vec2 size) {
    ObjectRef o = world.CreateObject(name);
    o->SetTag(tag);
    o->SetPosition(at);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
  }
  void Settle() { Seconds(0.5f); }
  // x = 300 is left of the screen's middle at 960, which makes this a jump and not a throw.
  void TapJump() { Tap({300.0f, 540.0f}); }
  GameObject& player() { return raz->gameObject(); }
  float y() { return player().position().y; }
  // Frames until he stands again (at most four seconds).
  void UntilLanded() {
    // The two frames come first because the floor flag may still be set from before the jump, and
    // the loop would then stop before he had left the ground. Reaching the limit ends the loop
    // without a failure, so a test that depends on the landing has to check it.
    Frames(2);
    for (int i = 0; i < 240 && !raz->GetOnFloor(); ++i) Frames(1);
  }

  Ref<RazEveza> raz;
  ObjectRef floor;
};

TEST_F(PlayerFixture, StandsOnTheGroundLineAtHisRunningSpot) {
  Settle();
  EXPECT_FLOAT_EQ(player().position().x, -5.0f);
  EXPECT_NEAR(y(), kStandY, 0.05f);
  EXPECT_TRUE(raz->GetOnFloor());
  EXPECT_FALSE(raz->inAir);
  ASSERT_TRUE(raz->GetShadow());
  auto shadow = raz->GetShadow()->GetComponent<Shadow>();
  ASSERT_TRUE(shadow);
  EXPECT_TRUE(shadow->sr->visible);
  EXPECT_NEAR(shadow->floorPosY, kGround, 0.01f);
  EXPECT_NEAR(raz->GetShadow()->position().x, -5.15f, 0.01f);
}

// Follows the two used-jump flags through one whole air time: each tap spends one, a tap with both
// spent only changes the indicator, and landing clears both so that the next tap counts as a first
// jump again.
TEST_F(PlayerFixture, TwoJumpsInTheAirThenOnlyTheNoJumpIndicatorUntilLanding) {
  Settle();
  TapJump();
  EXPECT_EQ(raz->lastIndicator, Indicator::FirstJump);
  Seconds(0.2f);
  EXPECT_GT(y(), kStandY + 1.0f);
  EXPECT_TRUE(raz->inAir);
  EXPECT_EQ(raz->anim->CurrentState(), "Jump");

  float beforeSecond = y();
  TapJump();
  EXPECT_EQ(raz->lastIndicator, Indicator::SecondJump);
  Seconds(0.2f);
  EXPECT_GT(y(), beforeSecond + 0.5f);

  TapJump();
  EXPECT_EQ(raz->lastIndicator, Indicator::NoJump);
  // Read after the third tap has been handled. Gravity alone makes the vertical speed smaller in
  // the next frame whether he is rising or falling, so a value that is not smaller would mean the
  // tap gave him a push.
  Vec2 v = raz->rb->velocity();
  Frames(1);
  EXPECT_LT(raz->rb->velocity().y, v.y) << "a third tap must not lift him";

  UntilLanded();
  EXPECT_TRUE(raz->GetOnFloor());
  EXPECT_FALSE(raz->usedFirstJump);
  EXPECT_FALSE(raz->usedSecondJump);
  // The jump flags are clear as soon as he lands, but the animator gets a few more frames to come
  // back to the running state.
  Frames(10);
  EXPECT_EQ(raz->anim->CurrentState(), "Ninja");
  TapJump();
  EXPECT_EQ(raz->lastIndicator, Indicator::FirstJump);
}

TEST_F(PlayerFixture, FallsIntoTheFallPictureAfterTheTopOfAJump) {
  Settle();
  TapJump();
  // Stops at the first frame in which he moves downwards, with a limit of 120 frames. The two
  // frames after it give the animator time to change state.
  for (int i = 0; i < 120 && raz->rb->velocity().y >= 0.0f; ++i) Frames(1);
  Frames(2);
  EXPECT_EQ(raz->anim->CurrentState(), "Fall");
}

// One way of asking for a jump. When key is true the test presses Space and does not read tap,
// which is why the Space row leaves it empty.
struct InputCase {
  const char* name;
  bool key;
  Vec2 tap;
  bool jumps;
};

class PlayerInput : public PlayerFixture, public ::testing::WithParamInterface<InputCase> {};

TEST_P(PlayerInput, OnlyTheLeftHalfOrSpaceJumps) {
  Settle();
  const InputCase& c = GetParam();
  if (c.key) {
    world.input().QueueKey(Key::Space, true);
    // The frame between press and release lets the game see the key held down. The queued release
    // is handled during the wait that follows.
    Frames(1);
    world.input().QueueKey(Key::Space, false);
  } else {
    Tap(c.tap);
  }
  Seconds(0.2f);
  // Comparing two booleans checks both directions: a left tap has to lift him more than half a
  // unit, and a right tap must leave him below that. The flag check also catches a jump that was
  // counted without lifting him.
  EXPECT_EQ(y() > kStandY + 0.5f, c.jumps);
  EXPECT_EQ(raz->usedFirstJump, c.jumps);
}

// The tap heights differ between rows (100, 540 and 900) while the result follows x alone. The
// limit is tested one pixel at a time: 959 and 960 jump, 961 does not.
INSTANTIATE_TEST_SUITE_P(Player, PlayerInput,
                         ::testing::Values(InputCase{"LeftTap", false, {200.0f, 900.0f}, true},
                                           InputCase{"JustLeftOfMiddle", false, {959.0f, 100.0f}, true},
                                           InputCase{"RightTap", false, {1500.0f, 540.0f}, false},
                                           // The middle pixel column belongs to the jump side.
                                           InputCase{"Middle", false, {960.0f, 540.0f}, true},
                                           InputCase{"JustRightOfMiddle", false, {961.0f, 540.0f}, false},
                                           InputCase{"Space", true, {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tap at x = 200 lies on the jump side, so it would be a jump if the button did not take it.
// Checking the click as well proves that the tap arrived and was not simply lost.
TEST_F(PlayerFixture, ATapOnAButtonIsNotAJump) {
  bool clicked = false;
  world.Build([&] {
    ObjectRef canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    kit::MakeButton(world, "Pause", canvas, {0.0f, 0.0f}, {200.0f, 200.0f}, {300.0f, 300.0f}, "ui/button", "", "",
                    [&] { clicked = true; });
  });
  EnsureUiEventSystem(world);
  Settle();
  Tap({200.0f, 200.0f});
  Seconds(0.2f);
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(raz->usedFirstJump);
  EXPECT_NEAR(y(), kStandY, 0.05f);
}

TEST_F(PlayerFixture, NoJumpWhileInactiveOrPausedButACutsceneJumpStillGoes) {
  Settle();
  raz->SetActive(false);
  raz->Jump(raz->jumpForce, {100.0f, 100.0f}, false);
  EXPECT_EQ(raz->lastIndicator, Indicator::NoJump);
  raz->SetActive(true);
  // Only the flag is set here, without calling Pause, so the time scale is left alone and the
  // world keeps moving. That is what lets the cutscene jump further down rise while the run still
  // counts as paused.
  run->paused = true;
  raz->Jump(raz->jumpForce, {100.0f, 100.0f}, false);
  EXPECT_EQ(raz->lastIndicator, Indicator::NoJump);
  Seconds(0.2f);
  EXPECT_NEAR(y(), kStandY, 0.05f);
  EXPECT_FALSE(raz->usedFirstJump);

  raz->CutsceneJump();
  EXPECT_EQ(raz->lastIndicator, Indicator::FirstJump);
  Seconds(0.2f);
  EXPECT_GT(y(), kStandY + 0.5f);
}

// One state in which a jump is asked for. setUp changes the player or the run after he has
// settled, shows is the indicator expected from the call, and rises says whether he must leave the
// ground.
struct PermissionCase {
  const char* name;
  std::function<void(RazEveza&, GameManager&)> setUp;
  bool cutscene;  // asked as a cutscene jump
  Indicator shows;
  bool rises;
};

class JumpPermission : public PlayerFixture, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(JumpPermission, ByState) {
  const PermissionCase& c = GetParam();
  Settle();
  // No frame runs between setUp and the call to Jump, so the standing player's own update cannot
  // reset the flags that were just written.
  c.setUp(*raz, *run);
  float before = y();
  raz->Jump(raz->jumpForce, {100.0f, 100.0f}, c.cutscene);
  EXPECT_EQ(raz->lastIndicator, c.shows);
  // The teleport moves him inside the call, so the heights are compared without running a frame.
  // The aim is still long enough for the second call, which leaves teleUsed as the reason for the
  // refusal. This branch returns before rises is read.
  if (c.shows == Indicator::TeleJump) {
    // The teleport: five units straight up at once, and only once until he lands.
    EXPECT_NEAR(y() - before, 5.0f, 1e-3f);
    EXPECT_TRUE(raz->teleUsed);
    float after = y();
    raz->Jump(raz->jumpForce, {100.0f, 100.0f}, false);
    EXPECT_EQ(raz->lastIndicator, Indicator::NoJump) << "once per air time";
    EXPECT_NEAR(y(), after, 1e-3f);
    return;
  }
  // Six frames are a tenth of a second, enough for a real jump to pass 0.2 units while he is still
  // on his way up.
  Frames(6);
  EXPECT_EQ(y() > before + 0.2f, c.rises);
}

// Permission follows the flags and not his height: with usedFirstJump set while he stands on the
// floor, the next jump still shows as the second one. The two cutscene rows repeat the paused and
// inactive states with the opposite result, because a cutscene jump passes both checks.
INSTANTIATE_TEST_SUITE_P(
    Player, JumpPermission,
    ::testing::Values(
        PermissionCase{"Standing", [](RazEveza&, GameManager&) {}, false, Indicator::FirstJump, true},
        PermissionCase{"FirstUsed", [](RazEveza& r, GameManager&) { r.usedFirstJump = true; }, false,
                       Indicator::SecondJump, true},
        PermissionCase{"BothUsed",
                       [](RazEveza& r, GameManager&) { r.usedFirstJump = r.usedSecondJump = true; }, false,
                       Indicator::NoJump, false},
        PermissionCase{"Inactive", [](RazEveza& r, GameManager&) { r.SetActive(false); }, false, Indicator::NoJump,
                       false},
        PermissionCase{"Paused", [](RazEveza&, GameManager& g) { g.paused = true; }, false, Indicator::NoJump, false},
        PermissionCase{"CutsceneWhilePaused", [](RazEveza&, GameManager& g) { g.paused = true; }, true,
                       Indicator::FirstJump, true},
        PermissionCase{"CutsceneWhileInactive", [](RazEveza& r, GameManager&) { r.SetActive(false); }, true,
                       Indicator::FirstJump, true},
        PermissionCase{"AimingNotLongEnough", [](RazEveza& r, GameManager&) { r.throwing = true; }, false,
                       Indicator::NoJump, false},
        PermissionCase{"AimingLongEnough",
                       [](RazEveza& r, GameManager&) {
                         // Sets the counter exactly to the limit, so the row also shows that
                         // reaching teleportTime is enough and that it need not be exceeded.
                         r.throwing = true;
                         r.slowCounter = r.teleportTime;
                       },
                       false, Indicator::TeleJump, true},
        PermissionCase{"AimingTeleportUsed",
                       [](RazEveza& r, GameManager&) {
                         // The same state as the row above except for teleUsed, so the different
                         // result can only come from that flag.
                         r.throwing = true;
                         r.teleUsed = true;
                         r.slowCounter = r.teleportTime;
                       },
                       false, Indicator::NoJump, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A tag for the block over his head, and whether a collider with that tag must stop him.
struct SolidCase {
  const char* tag;
  bool solid;
};

class SolidTags : public PlayerFixture, public ::testing::WithParamInterface<SolidCase> {};

TEST_P(SolidTags, OnlyFloorsAndPlatformsStopHim) {
  const SolidCase& c = GetParam();
  ObjectRef block;
  // The block's centre is at -2.3 + 1.6 = -0.7 and its height is 0.4, so it covers -0.9 to -0.5,
  // directly above his spot at x = -5. If it stops him, his centre stays below -0.7; if not, he
  // rises through it.
  world.Build([&] { block = AddBlock("Block", c.tag, {-5.0f, kStandY + 1.6f}, {2.0f, 0.4f}); });
  Settle();
  TapJump();
  // Keeps the highest point of the jump. His height at the end of the loop would not do, since he
  // may have come down again within those 60 frames.
  float top = y();
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    top = std::max(top, y());
  }
  auto& physics = PhysicsWorld::Get(world);
  // Tags work through the physics world: the pair of his collider and the block's is marked as
  // ignored unless the tag is solid. The real floor has to stay solid in each of these cases.
  EXPECT_EQ(physics.IsCollisionIgnored(raz->normalCollider, block->GetComponent<Collider2D>()), !c.solid);
  EXPECT_FALSE(physics.IsCollisionIgnored(raz->normalCollider, floor->GetComponent<Collider2D>()));
  EXPECT_EQ(top < block->position().y, c.solid) << "top " << top;
}

INSTANTIATE_TEST_SUITE_P(Player, SolidTags,
                         ::testing::Values(SolidCase{"Floor", true}, SolidCase{"Runnable", true},
                                           SolidCase{"Enemy", false}, SolidCase{"Sub", false},
                                           SolidCase{"Untagged", false}, SolidCase{"Boundary", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

// The ledge's centre is at -1.1 and it is 0.3 thick, so its top is at -0.95 and he stands on it at
// -0.15. Once it is destroyed he must notice within two frames that nothing holds him, then fall
// on to the ground line's -2.3.
TEST_F(PlayerFixture, LandsOnAPlatformAndFallsWhenItIsRemoved) {
  ObjectRef platform;
  world.Build([&] { platform = AddBlock("Ledge", "Runnable", {-5.0f, kGround + 2.0f}, {3.0f, 0.3f}); });
  raz->SetCutscene(false, -1.0f, false);
  // Start above the ledge, past the run-in.
  Frames(1);
  player().SetPosition({-5.0f, kGround + 4.0f});
  UntilLanded();
  ASSERT_TRUE(raz->GetOnFloor());
  EXPECT_TRUE(raz->runSurface == platform);
  EXPECT_TRUE(raz->isRunSurface);
  EXPECT_NEAR(y(), kGround + 2.15f + 0.8f, 0.05f);

  world.Destroy(platform);
  Frames(2);
  EXPECT_TRUE(raz->inAir);
  EXPECT_FALSE(raz->GetOnFloor());
  UntilLanded();
  EXPECT_NEAR(y(), kStandY, 0.05f);
}

// The force goes in as an argument, so jumpForce keeps its value. The lower bound of 15 matters as
// much as the upper one: it shows that the speed was cut to the limit and not that the jump was
// refused.
TEST_F(PlayerFixture, UpwardSpeedIsCutToTwenty) {
  Settle();
  raz->Jump({0.0f, 5000.0f}, {}, false);
  float fastest = 0.0f;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    fastest = std::max(fastest, raz->rb->velocity().y);
  }
  EXPECT_LE(fastest, RazEveza::kMaxRiseSpeed + 1e-3f);
  EXPECT_GT(fastest, 15.0f);
}

TEST_F(PlayerFixture, NeverAboveTheTopOfTheScreen) {
  Settle();
  TapJump();
  Seconds(0.3f);
  TapJump();
  raz->jumpForce = {0.0f, 5000.0f};
  float top = y();
  // Follows him for a second and a half and keeps the highest point. The bound works out as 5.4 -
  // 1.6 + 0.35 = 4.15.
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    top = std::max(top, y());
  }
  // The top limit is his picture's height below the top edge, with the camera at the origin.
  EXPECT_LE(top, 5.4f - 1.6f + 0.35f);
}

// The screen margin is the height of the picture he shows now, wherever a picture library draws it.
TEST_F(PlayerFixture, TheScreenMarginIsTheCurrentPicturesHeight) {
  Settle();
  EXPECT_FLOAT_EQ(raz->CurrentPictureHeight(), raz->pictureHeightPixels) << "no pictures drawn: the scene's figure";
  // The order matters: the check above needs a world without a render system, where the height
  // comes from pictureHeightPixels. From here on the named picture is measured.
  world.AddSystem<RenderSystem>(world);
  // No frame runs between setting the picture and reading the height, so the animator has no
  // chance to put its own picture back.
  raz->sr->picture = "zadoziz/aim_arrow";  // 56 pixels high
  EXPECT_FLOAT_EQ(raz->CurrentPictureHeight(), 56.0f);
  raz->sr->picture = "zadoziz/no_such_picture";
  EXPECT_GT(raz->CurrentPictureHeight(), 0.0f) << "a missing picture still gives a margin";
}

// The parameter is the player's intro flag: true means he is shown at his spot from the start.
class RunIn : public PlayerFixture, public ::testing::WithParamInterface<bool> {};

// Without an intro he runs in from the left during the opening count; with one (a scene that shows him
// already there) he stands at his spot from the first frame. Either way he is pinned there afterwards.
TEST_P(RunIn, DuringTheOpeningCountUnlessTheSceneHasAnIntro) {
  const bool intro = GetParam();
  ObjectRef c;
  Ref<RazEveza> hero;
  world.Build([&] {
    player().SetActive(false);  // the fixture's own player stays out of this
    c = world.CreateObject("Countdown");
    auto cd = c->AddComponent<Countdown>();
    cd->SetEnabled(false);  // only its "first count" flag matters here
    run->countdown = c;
    hero = BuildPlayer(world, LevelInfo{}, ShippedItems())->GetComponent<RazEveza>();
    // Set inside the build, before his first frame, because that frame already places him either
    // at his spot or 30 units to the left of it.
    hero->intro = intro;
  });
  GameObject& him = hero->gameObject();
  Frames(1);
  // Without an intro he covers 30 units in about four seconds: -35 at the start, -20 after two
  // seconds, -5 after four. The floor ends at x = -30, so for the first part of the way there is
  // nothing under him, and his height must be held all the same.
  EXPECT_NEAR(him.position().x, intro ? -5.0f : -35.0f, 0.2f);
  Seconds(0.5f);
  EXPECT_NEAR(him.position().y, kStandY, 0.01f) << "off the end of the floor he must not drop";
  Seconds(1.5f);
  EXPECT_NEAR(him.position().x, intro ? -5.0f : -20.0f, 0.3f);
  EXPECT_NEAR(him.position().y, kStandY, 0.05f);
  Seconds(2.1f);
  EXPECT_FLOAT_EQ(him.position().x, -5.0f);
  // With the first count over, he is moved two units off his spot by hand, and a single frame must
  // bring him back.
  c->GetComponent<Countdown>()->firstTime = false;
  him.SetPosition({-3.0f, him.position().y});
  Frames(1);
  EXPECT_FLOAT_EQ(him.position().x, -5.0f) << "pinned once the count is over";
}

INSTANTIATE_TEST_SUITE_P(Player, RunIn, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Intro") : std::string("NoIntro"); });

// type is what the level asks for and expectedType what he ends up with. Values outside 0 to 3
// fall back to 0, as the rows with 7 and -1 show.
struct LevelTypeCase {
  int type;
  int expectedType;
  bool water, under, cloud;
};

class PlayerLevelType : public PlayerFixture, public ::testing::WithParamInterface<LevelTypeCase> {};

TEST_P(PlayerLevelType, SetsTheFlagsAndPicksTheEffectsOfTheType) {
  const LevelTypeCase& c = GetParam();
  std::vector<ObjectRef> dusts;
  world.Build([&] {
    for (int i = 0; i < 4; ++i) dusts.push_back(world.CreateObject("Dust " + std::to_string(i)));
  });
  // Dust objects and landing particles are both chosen by the level type as an index, so each list
  // has four entries with their number in the name. Type 2, for example, must pick "Land 2" and
  // leave only "Dust 2" active.
  raz->runEffects = dusts;
  raz->possibleLandParticles.clear();
  for (int i = 0; i < 4; ++i) raz->possibleLandParticles.push_back(Prefab{"Land " + std::to_string(i), [](GameObject&) {}, {}, true});
  std::vector<Ref<ColorFade>> tints;
  world.Build([&] {
    auto tint = world.CreateObject("Water Tint")->AddComponent<ColorFade>();
    tint->gameObject().AddComponent<Sprite>();
    tint->colors = {Color::White(), Color::Hex(0x2A7FBF)};
    tints.push_back(tint);
  });
  raz->runWaterColors = {tints[0], {}};  // a lost fader is skipped
  raz->SetLevelType(c.type, 1);
  // The tint is read straight after the call with no frame in between, so the colour has to be in
  // place when SetLevelType returns. The blue is the second colour in the fader's list, and only
  // type 1 may produce it.
  EXPECT_EQ(tints[0]->gameObject().GetComponent<Sprite>()->color == Color::Hex(0x2A7FBF), c.water)
      << "the water tints fade to the water level's type on water levels only";
  EXPECT_EQ(raz->levelType, c.expectedType);
  EXPECT_EQ(raz->waterLevel, c.water);
  EXPECT_EQ(raz->underwater, c.under);
  EXPECT_EQ(raz->cloudLevel, c.cloud);
  EXPECT_EQ(raz->landParticles.name, "Land " + std::to_string(c.expectedType));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dusts[static_cast<size_t>(i)]->activeSelf(), i == c.expectedType) << i;
  EXPECT_TRUE(raz->runEffect == dusts[static_cast<size_t>(c.expectedType)]);
}

INSTANTIATE_TEST_SUITE_P(Player, PlayerLevelType,
                         ::testing::Values(LevelTypeCase{0, 0, false, false, false},
                                           LevelTypeCase{1, 1, true, false, false},
                                           LevelTypeCase{2, 2, false, true, false},
                                           LevelTypeCase{3, 3, false, false, true},
                                           LevelTypeCase{7, 0, false, false, false},
                                           LevelTypeCase{-1, 0, false, false, false}));

// Standing, the shadow's scale is 0.8 by 0.75; with his centre at 1.0 or higher it is 0.2 by 0.6.
// Two jumps close together are needed to get that high.
TEST_F(PlayerFixture, ShadowShrinksAsHeRisesAndHidesWithNoFloorBelow) {
  Settle();
  auto shadow = raz->GetShadow()->GetComponent<Shadow>();
  Vec2 low = raz->GetShadow()->lossyScale();
  EXPECT_NEAR(low.x, 0.8f, 1e-4f);
  EXPECT_NEAR(low.y, 0.75f, 1e-4f);
  TapJump();
  Seconds(0.1f);
  TapJump();
  // The loop stops at the first frame at or above 1.0, or after 60 frames. The assertion after it
  // keeps the scale checks from running on a jump that fell short.
  for (int i = 0; i < 60 && y() < 1.0f; ++i) Frames(1);
  ASSERT_GE(y(), 1.0f);
  Vec2 high = raz->GetShadow()->lossyScale();
  EXPECT_NEAR(high.x, 0.2f, 1e-4f);
  EXPECT_NEAR(high.y, 0.6f, 1e-4f);
  EXPECT_NEAR(raz->GetShadow()->position().y, kGround, 0.01f) << "stays on the floor";

  // He is still in the air, so removing the floor leaves nothing below him for the shadow to lie
  // on.
  floor->SetActive(false);
  Frames(1);
  EXPECT_FALSE(shadow->sr->visible);
}

TEST_F(PlayerFixture, ANarrowerShadowHidesUnderAWiderOneUntilItGoes) {
  Settle();
  ObjectRef mineObject = raz->GetShadow();
  auto mine = mineObject->GetComponent<Shadow>();
  ObjectRef big;
  world.Build([&] {
    mineObject->SetTag("Shadow");
    auto box = mineObject->AddComponent<BoxCollider2D>();
    box->SetSize({1.4f, 0.4f});
    // As triggers the boxes report the overlap without pushing each other or holding him up. The
    // three frames after the build give that report time to arrive.
    box->SetTrigger(true);
    big = world.CreateObject("Big Shadow");
    big->SetTag("Shadow");
    big->AddComponent<Shadow>();
    auto bigBox = big->AddComponent<BoxCollider2D>();
    bigBox->SetSize({1.4f, 0.4f});
    bigBox->SetTrigger(true);
    big->SetPosition({-5.0f, kGround});
    big->SetLocalScale({3.0f, 1.0f});
  });
  Frames(3);
  EXPECT_FALSE(mine->sr->visible);
  EXPECT_TRUE(mine->overLappingShadow);
  world.Destroy(big);
  Frames(3);
  EXPECT_TRUE(mine->sr->visible);
}

// Once the level is cleared or lost the end screen takes the taps: no jump, no aim, no kunai.
struct EndCase {
  const char* name;
  std::function<void(RazEveza&, GameManager&)> end;
};

class EndOfTheRun : public PlayerFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfTheRun, TapsAndKeysNoLongerJumpOrThrow) {
  Settle();
  // The end state is set only after he has settled, so he stands ready to jump and nothing but
  // that state can hold him back. A left tap, Space and a right tap then try each way in.
  GetParam().end(*raz, *run);
  TapJump();
  world.input().QueueKey(Key::Space, true);
  Frames(1);
  world.input().QueueKey(Key::Space, false);
  Tap({1500.0f, 540.0f});  // a short tap on the throw side
  Seconds(0.3f);
  EXPECT_FALSE(raz->usedFirstJump);
  EXPECT_NEAR(y(), kStandY, 0.05f);
  EXPECT_FALSE(raz->throwing);
  EXPECT_TRUE(world.FindAllWithTag("Kunai").empty());
}

// Each row sets just one of the three marks, on the player or on the run, so each has to block the
// input without help from the others.
INSTANTIATE_TEST_SUITE_P(
    Player, EndOfTheRun,
    ::testing::Values(EndCase{"Cleared", [](RazEveza& r, GameManager&) { r.SetClear(true); }},
                      EndCase{"LevelComplete", [](RazEveza&, GameManager& g) { g.levelComplete = true; }},
                      EndCase{"GameOver", [](RazEveza&, GameManager& g) { g.gameOver = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerFixture, ACutsceneEndsAnAimAtOnceAndRunsOnItsOwnGravity) {
  Settle();
  world.input().QueueTouchDown(3, {1500.0f, 500.0f});
  Frames(1);
  // Dragging the finger 200 pixels left and 100 down on the throw side is what starts the aim. The
  // assertions that follow make sure there is an aim to end.
  world.input().QueueTouchMove(3, {1300.0f, 400.0f});
  Frames(2);
  ASSERT_TRUE(raz->throwing);
  // The reference is kept now because the player may let go of his pad when the aim ends. It may
  // also be empty by then if the pad has been destroyed, hence the test for it below.
  ObjectRef pad = raz->currentTouchPad;
  ASSERT_TRUE(pad);
  ASSERT_TRUE(raz->selfArrow && raz->selfArrow->activeSelf());

  raz->SetCutscene(true, 2.0f, false);
  EXPECT_FALSE(raz->throwing);
  EXPECT_FALSE(raz->selfArrow->activeSelf()) << "the arrow goes in the same frame";
  if (pad) {
    EXPECT_TRUE(pad->GetComponent<TouchPad>()->invisible) << "and so does the pad";
  }
  world.input().QueueTouchUp(3, {1300.0f, 400.0f});
  Frames(1);
  EXPECT_TRUE(world.FindAllWithTag("Kunai").empty()) << "the finger's release throws nothing";
  EXPECT_FLOAT_EQ(raz->rb->gravityScale(), 2.0f);

  raz->SetCutscene(false, -1.0f, false);
  EXPECT_FLOAT_EQ(raz->cutsceneGravity, 2.0f) << "a negative gravity keeps the old one";
  // Leaving the cutscene restores his normal gravity on the next frame, even though the cutscene
  // value of 2 stays stored for later use.
  Frames(1);
  EXPECT_FLOAT_EQ(raz->rb->gravityScale(), raz->normalGravity);
}

// Revive is called while he is in the air, inactive and three units off his spot. Position, flags
// and animation are checked before another frame runs, so the call itself has to restore them.
TEST_F(PlayerFixture, ReviveBringsHimBackToHisSpotWithFreshJumps) {
  Settle();
  TapJump();
  Seconds(0.3f);
  raz->SetActive(false);
  player().SetPosition({-2.0f, y()});
  raz->Revive();
  EXPECT_TRUE(raz->GetActive());
  EXPECT_FLOAT_EQ(player().position().x, -5.0f);
  EXPECT_FALSE(raz->usedFirstJump);
  EXPECT_EQ(raz->anim->CurrentState(), "Ninja");
  UntilLanded();
  TapJump();
  EXPECT_EQ(raz->lastIndicator, Indicator::FirstJump);
}

// "PCControls" is the developer's switch for the desktop controls: the mouse aims and throws, Space jumps.
TEST_F(PlayerFixture, TheStoredDesktopSwitchTurnsOnMouseThrows) {
  for (int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    // Stored before the player is built again, so that the new player finds the value when he is
    // set up.
    world.prefs().SetInt("PCControls", stored);
    world.Build([&] {
      world.Destroy(raz->object());
      raz = BuildPlayer(world, LevelInfo{}, ShippedItems())->GetComponent<RazEveza>();
    });
    // With this on, a mouse click could also arrive as a touch and throw in both passes. Off, only
    // the desktop controls can turn the click into a kunai.
    world.input().mouseAsTouch = false;
    Settle();
    EXPECT_EQ(raz->pcControls, stored == 1);
    world.input().QueueMouseButton(0, true, {1800.0f, 300.0f});
    Frames(1);
    world.input().QueueMouseButton(0, false, {1800.0f, 300.0f});
    Frames(2);
    EXPECT_EQ(world.FindAllWithTag("Kunai").empty(), stored == 0);
    // Removes what this pass threw, so that kunai from one pass cannot be counted in another.
    for (ObjectRef k : world.FindAllWithTag("Kunai")) world.Destroy(k);
    Frames(1);
  }
}

}  // namespace
}  // namespace zz::test
