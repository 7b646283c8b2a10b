// Aiming and throwing on the right half of the screen, and the kunai's flight and ends.
#include <cmath>

#include "engine/physics/box_collider2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_event_system.h"
#include "engine/anim/animator.h"
#include "engine/physics/rigidbody2d.h"
#include "game/enemies/enemy_health.h"
#include "game/player/hit_effect_combo.h"
#include "game/player/kunai.h"
#include "game/run/preference_keys.h"
#include "game/player/raz_eveza.h"
#include "game/player/touch_pad.h"
#include "scenes/player_builder.h"
#include "scenes/scene_kit.h"
#include "tests/game/recording_options.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

// Height of the floor's top face. The floor box is 2.5 tall and centred 1.25 lower, so its centre
// lies at -4.35 and its top at -3.1.
constexpr float kGround = -3.1f;

// Sets up a run, a floor and the shipped player, then lets a test throw in two ways: Drag goes
// through the touch queue as a finger would, while ThrowOne and direct Attack calls skip the touch
// handling. Flying then finds the kunai that are still alive, and combo and run hold the counters
// to compare.
class ThrowFixture : public WorldFixture {
 protected:
  void SetUp() override {
    world.Build([&] {
      AddRun();
      floor = AddBox("Floor", "Floor", {0.0f, kGround - 1.25f}, {60.0f, 2.5f}, false);
      ObjectRef p = BuildPlayer(world, LevelInfo{}, ShippedItems());
      raz = p->GetComponent<RazEveza>();
      // The combo counter sits on the player's own object; the tests raise it first and then see
      // whether a miss brings it back to 0.
      combo = p->AddComponent<HitEffectCombo>();
    });
    Seconds(0.5f);  // standing on the floor
  }
  // Makes a still box whose tag decides how a kunai treats it: "Floor" ends the flight, "Runnable"
  // lets it pass and "EnemyHurtBox" takes the hit. Call it inside world.Build, as the fixture and
  // the tests do.
  ObjectRef AddBox(const char* name, const char* tag, Vec2 at, Vec2 size, bool trigger) {
    ObjectRef o = world.CreateObject(name);
    o->SetTag(tag);
    o->SetPosition(at);
    auto box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return o;
  }
  // A press at from, a drag to to over a few frames and the release there.
  void Drag(Vec2 from, Vec2 to, int holdFrames = 3) {
    world.input().QueueTouchDown(finger, from);
    // Press, move and release are queued with frames between them, so the player handles them one
    // after another as a real gesture.
    Frames(1);
    world.input().QueueTouchMove(finger, to);
    Frames(holdFrames);
    world.input().QueueTouchUp(finger, to);
    Frames(1);
    // The next drag gets a new finger number, so it can't be taken for a continuation of this one.
    ++finger;
  }
  // Searches the world anew on every call. Keep the returned list or a Ref from it when the same
  // kunai must be checked after more frames.
  std::vector<Ref<Kunai>> Flying() { return world.FindObjectsOfType<Kunai>(); }
  // Throws one kunai straight ahead from his spot and returns it.
  Ref<Kunai> ThrowOne(Vec2 direction = {1.0f, 0.0f}) {
    // Attack may refuse to throw, during the cool-down for example, so callers check the returned
    // Ref before using it. With no kunai in the world the Ref is empty.
    raz->Attack(direction);
    auto all = Flying();
    return all.empty() ? Ref<Kunai>{} : all.back();
  }

  Ref<RazEveza> raz;
  Ref<HitEffectCombo> combo;
  ObjectRef floor;
};

// One gesture in screen pixels, with y growing upwards, and the unit direction the kunai should
// take from it.
struct DragCase {
  const char* name;
  Vec2 from, to;
  Vec2 direction;  // of the kunai
};

class ThrowDrag : public ThrowFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ThrowDrag, ReleaseThrowsOneKunaiAlongTheDrag) {
  const DragCase& c = GetParam();
  Drag(c.from, c.to);
  auto kunai = Flying();
  ASSERT_EQ(kunai.size(), 1u);
  // The run's count has to agree with the number of kunai in the world.
  EXPECT_EQ(run->shurikensThrown, 1);
  Vec2 v = kunai[0]->gameObject().GetComponent<Rigidbody2D>()->velocity();
  Vec2 d = v.Normalized();
  EXPECT_NEAR(d.x, c.direction.x, 1e-3f);
  EXPECT_NEAR(d.y, c.direction.y, 1e-3f);
  // The length of the drag gives no extra speed: a 141 px and a 400 px drag both fly at projSpeed.
  EXPECT_NEAR(v.Length(), kunai[0]->projSpeed, 1e-3f);
  // The picture points along the flight, in degrees: up and right by equal parts gives 45, down
  // and left gives -135.
  EXPECT_NEAR(kunai[0]->gameObject().rotation(), std::atan2(c.direction.y, c.direction.x) * kRadToDeg, 1e-2f);
  // Flying left its picture is turned over so it is not upside down.
  EXPECT_EQ(kunai[0]->gameObject().GetComponent<Sprite>()->flipY, c.direction.x < 0.0f);
  // The release has to clear the aim as well as throw, or the next touch would start from a stale
  // state.
  EXPECT_FALSE(raz->throwing);
  EXPECT_FALSE(raz->HasTouchPad());
}

// The first two rows stay under the shortest drag that counts as aiming, so even 25 px straight up
// throws straight ahead. In the longer ones only the direction matters: (1500, 500) to (1600, 600)
// is (100, 100), which normalises to 0.7071 on both axes.
INSTANTIATE_TEST_SUITE_P(
    Kunai, ThrowDrag,
    ::testing::Values(DragCase{"ShortTapGoesStraightAhead", {1500, 500}, {1510, 510}, {1.0f, 0.0f}},
                      DragCase{"JustUnderTheMinimumDrag", {1500, 500}, {1500, 525}, {1.0f, 0.0f}},
                      DragCase{"DragUpRight", {1500, 500}, {1600, 600}, {0.70710678f, 0.70710678f}},
                      DragCase{"DragStraightUp", {1500, 300}, {1500, 700}, {0.0f, 1.0f}},
                      DragCase{"DragBackwardsDown", {1500, 500}, {1400, 400}, {-0.70710678f, -0.70710678f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThrowFixture, ALongDragHoldsHimInTheAirAndSlowsTime) {
  world.input().QueueTouchDown(finger, {300, 500});  // jump
  Frames(1);
  // The jump's finger number is used up here, so the aim below is a second, separate finger.
  world.input().QueueTouchUp(finger++, {300, 500});
  Seconds(0.2f);
  ASSERT_TRUE(raz->inAir);
  raz->SetMeter(2.0f);  // slow motion is paid for from the meter
  world.input().QueueTouchDown(finger, {1500, 500});
  Frames(1);
  world.input().QueueTouchMove(finger, {1600, 560});
  Frames(2);
  // Read after the aim has had two frames to take hold; the next 30 frames are measured against
  // this height.
  float y = raz->gameObject().position().y;
  Frames(30);
  EXPECT_TRUE(raz->throwing);
  // Without the hold he would rise or fall well beyond 0.05 in these frames.
  EXPECT_NEAR(raz->gameObject().position().y, y, 0.05f);
  EXPECT_TRUE(raz->GetSlowMo());
  EXPECT_FLOAT_EQ(world.time().timeScale(), raz->slowFactor);
  world.input().QueueTouchUp(finger, {1600, 560});
  Frames(1);
  // The release must undo the slow motion itself; a time scale left at slowFactor would slow the
  // whole world from then on.
  EXPECT_FALSE(raz->GetSlowMo());
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_EQ(Flying().size(), 1u);
}

TEST_F(ThrowFixture, AThrowInsideTheCoolDownIsDroppedAndHandsAlternate) {
  EXPECT_FALSE(raz->leftThrow);
  raz->Attack({1.0f, 0.0f});
  // No frame passes between the two calls, so this one surely falls inside the cool-down. It must
  // leave the count and the throwing hand alone as well as make no kunai.
  raz->Attack({1.0f, 0.0f});
  EXPECT_EQ(Flying().size(), 1u);
  EXPECT_EQ(run->shurikensThrown, 1);
  EXPECT_TRUE(raz->leftThrow);
  // Waits out the cool-down, with 0.05 s to spare for rounding to whole frames.
  Seconds(raz->attackTime + 0.05f);
  raz->Attack({1.0f, 0.0f});
  EXPECT_EQ(run->shurikensThrown, 2);
  // The hand goes from false to true with the first throw, stays there for the dropped one and
  // returns to false with the third call.
  EXPECT_FALSE(raz->leftThrow);
}

TEST_F(ThrowFixture, AZeroDirectionThrowsStraightAhead) {
  // A zero vector can't be normalised into a direction, so Attack has to choose one itself.
  Ref<Kunai> k = ThrowOne({0.0f, 0.0f});
  ASSERT_TRUE(k);
  Vec2 v = k->gameObject().GetComponent<Rigidbody2D>()->velocity();
  EXPECT_GT(v.x, 0.0f);
  EXPECT_FLOAT_EQ(v.y, 0.0f);
}

TEST_F(ThrowFixture, ATapOnAButtonNeitherThrowsNorJumps) {
  bool clicked = false;
  world.Build([&] {
    ObjectRef canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    // The button lies on the throwing half, at the very point the drag below presses, so the same
    // touch could be read as a click or as a throw.
    kit::MakeButton(world, "Pause", canvas, {0.0f, 0.0f}, {1500.0f, 500.0f}, {300.0f, 300.0f}, "ui/button", "", "",
                    [&] { clicked = true; });
  });
  // The button gets its clicks through the event system, so one must exist before the touch
  // arrives.
  EnsureUiEventSystem(world);
  Frames(1);
  Drag({1500, 500}, {1505, 505}, 1);
  // Leaves time for a throw that comes late to show up before the checks.
  Frames(10);
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(Flying().empty());
  EXPECT_EQ(run->shurikensThrown, 0);
}

TEST_F(ThrowFixture, AFingerThatBeganOnTheJumpSideThrowsNothingOnRelease) {
  world.input().QueueTouchDown(finger, {300, 500});
  Frames(1);
  // The finger crosses the middle of the screen, x = 960, but it keeps the role it got where it
  // went down.
  world.input().QueueTouchMove(finger, {1500, 500});
  Frames(2);
  world.input().QueueTouchUp(finger, {1500, 500});
  Frames(1);
  // Shows that the press was taken as a jump, so the empty sky below isn't due to a touch that
  // went unnoticed.
  EXPECT_TRUE(raz->usedFirstJump);
  EXPECT_TRUE(Flying().empty());
}

TEST_F(ThrowFixture, TheAimingFingerSlidingToTheJumpSideThrowsThere) {
  world.input().QueueTouchDown(finger, {1500, 500});
  Frames(1);
  // 900 is just left of the middle at 960. Crossing it ends the aim and throws at once along the
  // drag so far, 600 px to the left.
  world.input().QueueTouchMove(finger, {900, 500});
  Frames(1);
  EXPECT_FALSE(raz->throwing);
  auto kunai = Flying();
  // The finger is still down here, so the kunai comes from the crossing and not from a release.
  ASSERT_EQ(kunai.size(), 1u);
  EXPECT_LT(kunai[0]->gameObject().GetComponent<Rigidbody2D>()->velocity().x, 0.0f);
  // The finger that slid over must not count as a new press on the jump side.
  EXPECT_FALSE(raz->usedFirstJump);
}

TEST_F(ThrowFixture, CancelThrowForgetsTheAim) {
  world.input().QueueTouchDown(finger, {1500, 500});
  Frames(1);
  // The press alone makes the pad; no drag is needed yet.
  ASSERT_TRUE(raz->HasTouchPad());
  raz->CancelThrow();
  EXPECT_FALSE(raz->throwing);
  EXPECT_FALSE(raz->HasTouchPad());
  // The finger is lifted after the cancel, and this late release must find no aim to finish.
  world.input().QueueTouchUp(finger, {1500, 500});
  Frames(1);
  EXPECT_TRUE(Flying().empty());
}

TEST_F(ThrowFixture, SwitchingHimOffEndsTheAimAndItsReleaseThrowsNothing) {
  world.input().QueueTouchDown(finger, {1500.0f, 500.0f});
  Frames(1);
  world.input().QueueTouchMove(finger, {1600.0f, 600.0f});
  Frames(2);
  ASSERT_TRUE(raz->throwing);
  ASSERT_TRUE(raz->selfArrow->activeSelf());
  // The checks follow with no frame between, so the aim has to be dropped during the switch-off
  // itself and not in a later update.
  raz->gameObject().SetActive(false);
  EXPECT_FALSE(raz->throwing);
  EXPECT_FALSE(raz->HasTouchPad());
  EXPECT_FALSE(raz->selfArrow->activeSelf());
  // He is switched on again before the finger lifts, so he is there to get the release; otherwise
  // the empty result would prove nothing.
  raz->gameObject().SetActive(true);
  world.input().QueueTouchUp(finger, {1600.0f, 600.0f});
  Frames(1);
  EXPECT_TRUE(Flying().empty());
}

TEST_F(ThrowFixture, AKunaiThrownUpwardsEndsAtTwentyAndBreaksTheCombo) {
  // Raises the combo to 1 first, so that the reset to 0 can be seen.
  combo->IncCombo();
  Ref<Kunai> k = ThrowOne({0.0f, 1.0f});
  ASSERT_TRUE(k);
  float highest = 0.0f;
  // The Ref turns false once the kunai is destroyed, which ends the loop before the position of a
  // gone object is read. The 120 frames only stop a kunai that never ends from hanging the test.
  for (int i = 0; i < 120 && k; ++i) {
    highest = std::max(highest, k->gameObject().position().y);
    Frames(1);
  }
  EXPECT_FALSE(k);
  // One unit of slack covers the last step, which may carry it past the limit before the check
  // catches it.
  EXPECT_LT(highest, Kunai::kTopEnd + 1.0f);
  EXPECT_EQ(combo->GetCombo(), 0);
}

TEST_F(ThrowFixture, LeavingThePlayAreaEndsItWithoutAHit) {
  // The play area is a box on the run's own object, 20 by 12, so its edges lie 10 units to the
  // sides and 6 above and below that object.
  world.Build([&] { run->gameObject().AddComponent<BoxCollider2D>()->SetSize({20.0f, 12.0f}); });
  run->gameObject().GetComponent<BoxCollider2D>()->SetTrigger(true);
  Frames(1);
  combo->IncCombo();
  Ref<Kunai> k = ThrowOne();
  ASSERT_TRUE(k);
  // Checked early while it still flies, so the later end can be put down to leaving the area and
  // not to the throw itself.
  Frames(10);
  ASSERT_TRUE(k) << "still inside the play area";
  Seconds(1.0f);
  EXPECT_FALSE(k);
  // Leaving counts as a miss: no hit is added and the combo is lost.
  EXPECT_EQ(run->shurikensHit, 0);
  EXPECT_EQ(combo->GetCombo(), 0);
}

// An enemy's hurt box handles the kunai: one hit, one stall of the kunai's own length, one kill, the
// same whether the enemy was made before the kunai or after it.
class HurtBoxHit : public ThrowFixture, public ::testing::WithParamInterface<bool> {};

// Both orders of creation run through the same checks, since the order may change which side of
// the contact is told of it first.
TEST_P(HurtBoxHit, CountsOnceStallsOnceAndKills) {
  const bool enemyAfterKunai = GetParam();
  ObjectRef enemy;
  auto makeEnemy = [&] {
    world.Build([&] {
      // Stands at his height and covers x from 1 to 2, right in the path of a straight throw.
      enemy = AddBox("Enemy", "EnemyHurtBox", {1.5f, raz->gameObject().position().y}, {1.0f, 1.0f}, true);
      // A kinematic body isn't pulled down by gravity, so the enemy stays in the kunai's path.
      enemy->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
      enemy->AddComponent<EnemyHealth>()->gameManager = run;
    });
  };
  if (!enemyAfterKunai) makeEnemy();
  Ref<Kunai> k = ThrowOne();
  ASSERT_TRUE(k);
  if (enemyAfterKunai) makeEnemy();
  int spawned = 0;
  // Swaps the effect's builder for a counter. This has to happen before the next frame, while the
  // kunai hasn't hit anything yet.
  k->hitEffect.build = [&](GameObject&) { ++spawned; };
  // Copied now because the kunai is gone by the time the stall is compared.
  const float hitPause = k->hitPause;
  for (int i = 0; i < 30 && k; ++i) Frames(1);
  EXPECT_FALSE(k);
  // The level run is off in this fixture, so the last stall asked for is still there to read.
  EXPECT_FLOAT_EQ(run->stallTime, hitPause) << "the kunai's hit stop, whoever heard of the hit first";
  // Two more frames give a second report of the same contact the chance to show up in the counts
  // below.
  Frames(2);
  EXPECT_EQ(run->shurikensHit, 1);
  EXPECT_EQ(combo->GetCombo(), 1);
  EXPECT_EQ(spawned, 1);
  EXPECT_FALSE(enemy) << "the enemy died of it";
}

INSTANTIATE_TEST_SUITE_P(Kunai, HurtBoxHit, ::testing::Bool(), [](const auto& info) {
  return info.param ? std::string("EnemyMadeAfterTheKunai") : std::string("EnemyMadeFirst");
});

// What a kunai does where it meets the floor depends on the level's ground.
struct FloorCase {
  const char* name;
  int levelType;
  const char* leaves;  // the tag of what it leaves behind
  int sound;           // -1: the weapon's deflect sound
};

class KunaiOnTheFloor : public ThrowFixture, public ::testing::WithParamInterface<FloorCase> {};

// A kunai that meets the floor is a miss on every kind of ground; only the effect and the sound
// differ.
TEST_P(KunaiOnTheFloor, DeflectsSplashesOrPuffsAndEndsTheCombo) {
  const FloorCase& c = GetParam();
  Ref<RecordingOptions> options;
  world.Build([&] { options = world.CreateObject("Options")->AddComponent<RecordingOptions>(); });
  // The recorder stands in as the run's sound player, so Count can tell how often a sound was
  // asked for.
  run->optionsManager = options;
  raz->SetLevelType(c.levelType, 0);
  combo->IncCombo();
  // Steeply down and a little ahead, so it reaches the floor well within the half second below.
  Ref<Kunai> k = ThrowOne({0.3f, -1.0f});
  ASSERT_TRUE(k);
  // The three builders only set a tag, which makes the effects easy to tell apart and keeps them
  // alive for the count.
  k->deflectEffect.build = [](GameObject& o) { o.SetTag("Spark"); };
  k->waterHit.build = [](GameObject& o) { o.SetTag("Splash"); };
  k->cloudParticles.build = [](GameObject& o) { o.SetTag("Puff"); };
  Seconds(0.5f);
  EXPECT_FALSE(k);
  // Checks the two wrong effects as well: on water, "Splash" must be found once and "Spark" and
  // "Puff" not at all.
  for (std::string tag : {"Spark", "Splash", "Puff"})
    EXPECT_EQ(world.FindAllWithTag(tag).size(), tag == c.leaves ? 1u : 0u) << tag;
  if (c.sound >= 0) {
    EXPECT_EQ(options->Count(c.sound), 1);
  }
  // Only the plain ground leaves a spark. It is turned to -90 whatever the slant of the throw,
  // which here is about -73 degrees.
  if (ObjectRef spark = world.FindWithTag("Spark")) {
    EXPECT_FLOAT_EQ(spark->rotation(), -90.0f);
  }
  EXPECT_EQ(combo->GetCombo(), 0);
  EXPECT_EQ(run->shurikensHit, 0);
}

INSTANTIATE_TEST_SUITE_P(Kunai, KunaiOnTheFloor,
                         ::testing::Values(FloorCase{"Ground", 0, "Spark", -1},
                                           FloorCase{"Water", 1, "Splash", Kunai::kWaterHitSound},
                                           FloorCase{"Cloud", 3, "Puff", Kunai::kCloudHitSound}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThrowFixture, PlatformsLetItThrough) {
  // A solid box, not a trigger, at his height and from x = -0.5 to 0.5; getting past 1.0 means the
  // kunai went through it.
  world.Build([&] { AddBox("Ledge", "Runnable", {0.0f, raz->gameObject().position().y}, {1.0f, 1.0f}, false); });
  Ref<Kunai> k = ThrowOne();
  ASSERT_TRUE(k);
  Seconds(0.4f);
  ASSERT_TRUE(k);
  EXPECT_GT(k->gameObject().position().x, 1.0f);
}

// The equipped weapon decides the kunai's look and sounds; one the catalogue lacks flies as the plain
// kunai, and the readers the shop's preview uses answer empty past the lists.
struct WeaponReadCase {
  int equipped;
  int index;
};

class EquippedWeapon : public ThrowFixture, public ::testing::WithParamInterface<WeaponReadCase> {};

TEST_P(EquippedWeapon, PicksItsLookOrFallsBackToThePlainKunai) {
  // The choice is stored before the throw, because the kunai reads it when it comes to life.
  keys::Set(world.prefs(), keys::kCurrentWeapon, GetParam().equipped);
  Ref<Kunai> k = ThrowOne();
  ASSERT_TRUE(k);
  Frames(1);
  ASSERT_TRUE(k);
  // The stored number is kept as it is, even 999; only the index falls back to 0.
  EXPECT_EQ(k->currentWeapon, GetParam().equipped);
  EXPECT_EQ(k->weaponIndex, GetParam().index);
  const std::string& set = k->GetRuntimeAnimation(k->weaponIndex);
  EXPECT_FALSE(set.empty());
  EXPECT_EQ(k->gameObject().GetComponent<Animator>()->setName(), set);
  EXPECT_GE(k->GetSoundIndex(k->weaponIndex), 0);
  // The list's size is the first index past its end, so this tests the exact boundary.
  const int past = static_cast<int>(k->weaponAnims.size());
  EXPECT_EQ(k->GetRuntimeAnimation(past), "");
  EXPECT_EQ(k->GetRuntimeAnimation(-1), "");
  EXPECT_EQ(k->GetHitEffectAnimation(past), "");
  EXPECT_EQ(k->GetSoundIndex(-1), -1);
}

// The index is the number less 101, so 105 gives 4. Both 999, beyond the list, and 50, below its
// start, give 0.
INSTANTIATE_TEST_SUITE_P(Kunai, EquippedWeapon,
                         ::testing::Values(WeaponReadCase{101, 0}, WeaponReadCase{105, 4}, WeaponReadCase{999, 0},
                                           WeaponReadCase{50, 0}),
                         [](const auto& info) { return std::to_string(info.param.equipped); });

}  // namespace
}  // namespace zz::test

namespace zz::test {
namespace {

// The pad under the aiming finger, built as plain objects under a stand-in interface root.
class PadFixture : public ThrowFixture {
 protected:
  void SetUp() override {
    // The base has to run first, since it creates the player that the lines below set up.
    ThrowFixture::SetUp();
    world.Build([&] { raz->playerUI = world.CreateObject("Player UI"); });
    raz->touchPad.name = "Touch Pad";
    raz->touchPad.build = [](GameObject& root) {
      World& w = root.world();
      auto pad = root.AddComponent<TouchPad>();
      // Makes one picture of the pad as a child of the given parent.
      auto part = [&](const char* name, ObjectRef parent) {
        ObjectRef o = w.CreateObject(name);
        o->SetParent(parent);
        o->AddComponent<UiImage>();
        return o;
      };
      pad->circle = part("Circle", root.self());
      pad->touchPoint = part("Point", root.self());
      pad->pivotPoint = part("Pivot", root.self());
      // The arrow hangs on the pivot, so turning the pivot swings the arrow round with it.
      pad->arrow = part("Arrow", pad->pivotPoint);
      pad->touchFadeTime = 0.2f;
    };
  }
  std::vector<Ref<TouchPad>> Pads() { return world.FindObjectsOfType<TouchPad>(); }
};

TEST_F(PadFixture, ThePadShowsTheAimAndFadesAwayAfterTheRelease) {
  world.input().QueueTouchDown(finger, {1500, 500});
  Frames(1);
  ASSERT_EQ(Pads().size(), 1u);
  Ref<TouchPad> pad = Pads()[0];
  EXPECT_EQ(pad->zadoziz, raz);
  EXPECT_FALSE(pad->pivotPoint->activeSelf()) << "hidden until the drag is long enough";
  world.input().QueueTouchMove(finger, {1500, 600});
  Frames(2);
  EXPECT_TRUE(pad->pivotPoint->activeSelf());
  // The drag goes 100 px straight up, which is 90 degrees.
  EXPECT_NEAR(pad->pivotPoint->rotation(), 90.0f, 1e-3f);
  EXPECT_FALSE(pad->touchDone) << "kept alive while the finger is down";
  world.input().QueueTouchUp(finger, {1500, 600});
  Frames(1);
  EXPECT_TRUE(pad->touchDone);
  // Half of the 0.2 s fade: the pad still exists but is already partly see-through. The next 0.2 s
  // take it past the end.
  Seconds(0.1f);
  ASSERT_TRUE(pad);
  EXPECT_LT(pad->circle->GetComponent<UiImage>()->color.a, 1.0f);
  Seconds(0.2f);
  EXPECT_FALSE(pad);
}

TEST_F(PadFixture, APadWhoseFingerFallsSilentFadesByItself) {
  // Called directly, with no finger down, so nothing renews the pad and it has to run out after
  // touchTime and then the fade.
  raz->CreateTouchPad({1500, 500});
  ASSERT_EQ(Pads().size(), 1u);
  Ref<TouchPad> pad = Pads()[0];
  Seconds(pad->touchTime + pad->touchFadeTime + 0.1f);
  EXPECT_FALSE(pad);
}

}  // namespace
}  // namespace zz::test
