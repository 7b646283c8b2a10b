// The doughjutsu ball: what starts it and what does not, how long it lasts and what it leaves when it
// ends, ball throws and their cool-down, the ball killing enemies and bouncing off them, the level's
// clear ending it, the tutorial's instant ball, and platforms it drops through.
#include <cmath>
#include <ostream>
#include <string>

#include "engine/physics/box_collider2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/player/hit_effect_combo.h"
#include "game/player/outfit_manager.h"
#include "game/player/pet.h"
#include "game/run/preference_keys.h"
#include "game/player/raz_eveza.h"
#include "game/enemies/enemy_health.h"
#include "scenes/enemy_builder.h"
#include "tests/game/enemies/roster_fixture.h"
#include "scenes/food_builder.h"
#include "scenes/player_builder.h"
#include "tests/game/player_run_fixture.h"

namespace zz::test {
namespace {

constexpr float kGround = -3.1f;
// The height of his centre when he stands on the floor: -3.1 + 0.8 = -2.3. The same 0.8 is added
// to a plank's top in the platform test.
constexpr float kStandY = kGround + 0.8f;

// Builds a run with the player at his spot and offers the steps the tests share: Build, then
// StartBall, then Settle where the ball must be on the floor. The shape checks tell whether a
// change of form was carried out completely.
class BallFixture : public PlayerRunFixture {
 protected:
  // With a pet, so its hiding and return show.
  void Build(bool tutorial = false) {
    // Stored before the run is built, so the player comes with his pet. Without one PetShown is
    // always false, and the checks that it returns would fail.
    keys::Set(world.prefs(), keys::kCurrentPet, 301);
    LevelInfo level;
    level.tutorial = tutorial;
    BuildPlayerRun(level, [&] { raz->gameObject().AddComponent<HitEffectCombo>(); });
    outfits = raz->gameObject().GetComponent<OutfitManager>();
    Seconds(1.0f);  // run-in done: he stands at his spot
  }
  // A doughjutsu food, then the frame whose meter check turns him into the ball.
  void StartBall() {
    Eat(1, {.jutsu = true});
    Frames(1);
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(raz->GetDoughjutsuMode());
  }
  // Lets the ball come down and roll on the floor.
  void Settle() {
    // Waits for both signs, floor contact and almost no vertical speed, so a brief touch during a
    // bounce does not count as settled. The loop gives up after 180 frames without failing the
    // test. The time spent here comes off the ball's meter.
    for (int i = 0; i < 180 && !(raz->GetOnFloor() && std::abs(raz->rb->velocity().y) < 0.01f); ++i) Frames(1);
  }
  Vec2 Pos() const { return raz->gameObject().position(); }
  bool PetShown() const { return raz->pet && raz->pet->gameObject().GetComponent<Sprite>()->visible; }
  // Collider size, gravity and animation set must all match, so a player who has changed only in
  // part counts as neither ball nor ninja.
  bool InBallShape() const {
    return raz->normalCollider->size() == raz->ballSize && raz->rb->gravityScale() == raz->ballGravity &&
           raz->anim->setName() == outfits->GetBallModeAnim();
  }
  bool InNinjaShape() const {
    return raz->normalCollider->size() == raz->normalModeSize && raz->rb->gravityScale() == raz->normalGravity &&
           raz->anim->setName() == outfits->GetCurrRunAnim();
  }

  Ref<OutfitManager> outfits;
};

// ---- what starts it -------------------------------------------------------------------------------

struct StartCase {
  const char* name;
  int donuts;
  bool jutsuFood;
  bool tutorial;
  bool ball;
  friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class BallStart : public BallFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(BallStart, AFullMeterTurnsHimIntoTheBallOutsideTheTutorial) {
  // Mode, run flag, shape, pet and sound are checked together, because starting the ball has to
  // change all of them, and a refused start none.
  const StartCase& c = GetParam();
  Build(c.tutorial);
  Eat(c.donuts);
  if (c.jutsuFood) Eat(1, {.jutsu = true});
  Frames(2);
  EXPECT_EQ(raz->GetDoughjutsuMode(), c.ball);
  EXPECT_EQ(run->jutsuOn, c.ball);
  EXPECT_EQ(InBallShape(), c.ball);
  EXPECT_EQ(PetShown(), !c.ball);
  // Two frames have run, so a count of 1 also shows that the sound is not started again on each
  // frame.
  EXPECT_EQ(options->Count(RazEveza::kBallSound), c.ball ? 1 : 0);
}

// Fourteen and fifteen foods sit on either side of the point where the meter is full. The tutorial
// cases repeat what starts the ball elsewhere and must have no effect.
INSTANTIATE_TEST_SUITE_P(Ball, BallStart,
                         ::testing::Values(StartCase{"FourteenFoodsDoNot", 14, false, false, false},
                                           StartCase{"FifteenFoodsDo", 15, false, false, true},
                                           StartCase{"DoughjutsuFoodDoes", 0, true, false, true},
                                           StartCase{"TutorialFifteenFoodsDoNot", 15, false, true, false},
                                           StartCase{"TutorialDoughjutsuFoodDoesNot", 0, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallFixture, TheSubstitutionLeavesAFigureWherHeStoodAndPutsTheBallUpInTheMiddle) {
  Build();
  // Taken before the start, because the substitution moves him away from this spot.
  const Vec2 stood = Pos();
  StartBall();
  EXPECT_FLOAT_EQ(Pos().x, raz->subsitutionPos.x);
  // One frame has already run, so the ball may have moved a little in height; its sideways place
  // must match.
  EXPECT_NEAR(Pos().y, raz->subsitutionPos.y, 0.3f);
  ObjectRef figure = world.FindWithTag("SubObject");
  ASSERT_TRUE(figure);
  EXPECT_NEAR(figure->position().x, stood.x, 1e-3f);
  EXPECT_EQ(options->Count(RazEveza::kSubstitutionSound), 1);
  EXPECT_FALSE(raz->throwing);
  Seconds(RazEveza::kSubObjectLife + 0.1f);
  EXPECT_FALSE(world.FindWithTag("SubObject"));
}

TEST_F(BallFixture, AnEnemyRunningIntoTheFigureDiesOnIt) {
  Build();
  const Vec2 stood = Pos();
  StartBall();
  ObjectRef enemy;
  // Spawned where he stood, which is where the figure is now. The ball is up in the middle, so the
  // kill is the figure's, and it still counts in the stats.
  world.Build([&] { enemy = world.Spawn(ShippedEnemy("StreetSamurai"), stood, 0.0f); });
  Frames(3);
  EXPECT_FALSE(enemy);
  EXPECT_EQ(stats->killCount, 1);
}

TEST_F(BallFixture, TheBallRollsOnTheFloorAndSpinsInTheAir) {
  Build();
  StartBall();
  // The ball has only just appeared above the floor and is still falling, so the air animation
  // must be running.
  Frames(2);
  EXPECT_TRUE(raz->anim->IsPlaying("Ball Air"));
  Settle();
  Frames(1);
  EXPECT_TRUE(raz->anim->IsPlaying("Ball"));
}

// ---- how long it lasts and how it ends ----------------------------------------------------------

TEST_F(BallFixture, TheBallLastsTheFullMeterInSecondsThenTheNinjaComesBack) {
  Build();
  StartBall();
  const float full = raz->GetMeterMax();
  // The meter drains by one each second, so after all but 0.2 s of it about 0.2 is left. The
  // tolerance covers the frame StartBall has already used.
  Seconds(full - 0.2f);
  EXPECT_TRUE(raz->GetDoughjutsuMode());
  EXPECT_NEAR(raz->GetMeter(), 0.2f, 0.05f);
  Seconds(0.3f);
  EXPECT_FALSE(raz->GetDoughjutsuMode());
  EXPECT_FALSE(run->jutsuOn);
  EXPECT_EQ(raz->GetMeter(), 0.0f);
  EXPECT_EQ(options->Count(RazEveza::kBallOffSound), 1);
  Frames(1);  // the normal-mode step puts the ninja back together
  EXPECT_TRUE(InNinjaShape());
  EXPECT_TRUE(PetShown());
  Seconds(1.0f);
  // The ball can end anywhere, so he is given a second to get back to his own place.
  EXPECT_NEAR(Pos().x, raz->GetOgPosition().x, 1e-3f);
  EXPECT_NEAR(Pos().y, kStandY, 0.05f);  // back on the running line, standing on the floor
  EXPECT_FALSE(raz->GetDoughjutsuMode());
}

TEST_F(BallFixture, ClearingTheLevelEndsTheBallAndStartsNoNewOne) {
  Build();
  StartBall();
  // Only a few frames, so the meter is still far from empty and the end can come only from the
  // cleared level.
  Frames(10);
  run->levelComplete = true;
  Frames(1);
  EXPECT_FALSE(raz->GetDoughjutsuMode());
  EXPECT_FALSE(run->jutsuOn);
  Frames(10);
  EXPECT_FALSE(raz->GetDoughjutsuMode());  // the meter is still nearly full
}

TEST_F(BallFixture, AnInactivePlayerLosesTheBallAndTheMeter) {
  Build();
  StartBall();
  raz->SetActive(false);
  // The run still has to deal with him while he is inactive. Emptying the meter matters as much as
  // ending the mode, since a full meter would start the ball again.
  Frames(1);
  EXPECT_FALSE(raz->GetDoughjutsuMode());
  EXPECT_EQ(raz->GetMeter(), 0.0f);
}

TEST_F(BallFixture, TheInstantBallCostsNothingUntilTheTutorialEndsIt) {
  Build(true);
  raz->InstantActiveJutsu();
  EXPECT_TRUE(raz->GetDoughjutsuMode());
  EXPECT_EQ(run->hardSpeed, RazEveza::kInstantJutsuSpeed);
  // A second longer than an ordinary ball lasts. The mode must still be on and the meter must not
  // have moved from its maximum.
  Seconds(raz->GetMeterMax() + 1.0f);
  EXPECT_TRUE(raz->GetDoughjutsuMode());
  EXPECT_EQ(raz->GetMeter(), raz->GetMeterMax());
  raz->InstantDeactivateJutsu();
  Frames(1);
  EXPECT_FALSE(raz->GetDoughjutsuMode());
  Frames(5);
  EXPECT_FALSE(raz->GetDoughjutsuMode());  // the tutorial's empty meter starts nothing
}

// ---- throws ---------------------------------------------------------------------------------------

TEST_F(BallFixture, AThrowInsideTheCoolDownIsDropped) {
  Build();
  StartBall();
  Settle();
  // Two throws with no frame between them. Had the second been accepted, the ball would be moving
  // left, so a speed above 10 to the right shows that the first one held.
  raz->DoughjutsuAttack({1.0f, 0.0f});
  raz->DoughjutsuAttack({-1.0f, 0.0f});  // too soon: dropped
  Frames(1);
  EXPECT_GT(raz->rb->velocity().x, 10.0f);
  EXPECT_EQ(options->Count(RazEveza::kThrowSound), 1);
  // Just past the cool-down, so the same throw to the left is now accepted and the sound count
  // goes up to 2.
  Seconds(raz->jutsuAttackTime + 0.05f);
  raz->DoughjutsuAttack({-1.0f, 0.0f});
  Frames(1);
  EXPECT_LT(raz->rb->velocity().x, -10.0f);
  EXPECT_EQ(options->Count(RazEveza::kThrowSound), 2);
}

struct GestureCase {
  const char* name;
  Vec2 from;
  Vec2 to;
  float vxSign;  // -1 left, 0 none, 1 right
  bool up;       // clearly rising
  friend void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }
};

class BallGesture : public BallFixture, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(BallGesture, TheThrowGestureHurlsTheBallAnywhereOnTheScreen) {
  const GestureCase& c = GetParam();
  Build();
  StartBall();
  Settle();
  const size_t sounds = options->played.size();
  // Press, move and release are each given a frame of their own, so the gesture arrives in stages
  // as it would from a finger.
  world.input().QueueTouchDown(finger, c.from);
  Frames(1);
  world.input().QueueTouchMove(finger, c.to);
  Frames(1);
  world.input().QueueTouchUp(finger, c.to);
  Frames(2);
  const Vec2 v = raz->rb->velocity();
  if (c.vxSign > 0.0f) {
    EXPECT_GT(v.x, 10.0f);
  } else if (c.vxSign < 0.0f) {
    EXPECT_LT(v.x, -10.0f);
  } else {
    // A straight throw must have no sideways part at all, not merely a small one.
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
  }
  // Compared in both directions: the throws along the floor must not rise, and the others must.
  EXPECT_EQ(v.y > 10.0f, c.up);
  // A ball throw, never a kunai or a jump.
  EXPECT_EQ(options->Count(RazEveza::kThrowSound), 1);
  EXPECT_EQ(options->Count(RazEveza::kJumpSound), 0);
  EXPECT_TRUE(world.FindAllWithTag("Kunai").empty());
  EXPECT_GT(options->played.size(), sounds);
}

// Both halves of the screen are covered, because the ninja's controls differ between them and the
// ball's must not. A finger that moves only 5 units counts as a tap and throws the ball straight
// up.
INSTANTIATE_TEST_SUITE_P(
    Ball, BallGesture,
    ::testing::Values(GestureCase{"LeftHalfDragRight", {300, 300}, {600, 300}, 1.0f, false},
                      GestureCase{"LeftHalfDragLeft", {600, 300}, {300, 300}, -1.0f, false},
                      GestureCase{"RightHalfDragRight", {1300, 300}, {1600, 300}, 1.0f, false},
                      GestureCase{"RightHalfDragUp", {1300, 300}, {1300, 700}, 0.0f, true},
                      GestureCase{"LeftHalfTapGoesStraightUp", {300, 300}, {305, 300}, 0.0f, true},
                      GestureCase{"RightHalfTapGoesStraightUp", {1500, 500}, {1500, 505}, 0.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallFixture, HisSoundsPlayOnTheirOwnSlotsNotAsOverlappingCopies) {
  Build();
  // A tap on the left half makes the ninja jump, which supplies the jump sound.
  Tap({300.0f, 540.0f});
  Seconds(1.5f);  // up and down again
  StartBall();
  Settle();
  Tap({1500.0f, 540.0f});  // a ball throw
  Seconds(5.0f);           // the meter runs dry
  ASSERT_FALSE(raz->GetDoughjutsuMode());
  // Shows that all four sounds were really asked for; without that, an empty list of overlapping
  // plays would prove nothing.
  for (int slot : {RazEveza::kJumpSound, RazEveza::kBallSound, RazEveza::kBallOffSound, RazEveza::kThrowSound})
    EXPECT_GE(options->Count(slot), 1) << slot;
  EXPECT_TRUE(options->overlapped.empty()) << "first: " << (options->overlapped.empty() ? -1 : options->overlapped[0]);
}

TEST_F(BallFixture, SpaceDoesNotHopTheBall) {
  Build();
  StartBall();
  Settle();
  world.input().QueueKey(Key::Space, true);
  Frames(1);
  world.input().QueueKey(Key::Space, false);
  Frames(2);
  // Neither the jump itself nor its sound may come from the key, so a jump that was started
  // silently would be caught too.
  EXPECT_FALSE(raz->usedFirstJump);
  EXPECT_EQ(options->Count(RazEveza::kJumpSound), 0);
}

TEST_F(BallFixture, TheMouseThrowsTheBallTowardsThePointer) {
  Build();
  raz->pcControls = true;
  StartBall();
  Settle();
  // Far to the right of the ball at its own height: a throw along the floor.
  world.input().QueueMouseButton(0, true, {1800.0f, 300.0f});
  Frames(1);
  // Released where it was pressed. A finger doing this would throw the ball straight up; the mouse
  // aims from the ball to the pointer instead.
  world.input().QueueMouseButton(0, false, {1800.0f, 300.0f});
  Frames(2);
  EXPECT_GT(raz->rb->velocity().x, 10.0f);
  EXPECT_TRUE(world.FindAllWithTag("Kunai").empty());
}

// ---- hits -----------------------------------------------------------------------------------------

TEST_F(BallFixture, TouchingAnEnemyKillsItAndBouncesTheBallHigh) {
  Build();
  StartBall();
  Settle();
  ObjectRef enemy;
  // Only 0.2 above the ball's centre, so the two overlap at once and no throw is needed for a hit.
  world.Build([&] { enemy = world.Spawn(ShippedEnemy("StreetCarrier"), Pos() + Vec2{0.0f, 0.2f}, 0.0f); });
  for (int i = 0; i < 5 && enemy; ++i) Frames(1);
  Frames(2);  // the bounce lands at the next physics step
  EXPECT_FALSE(enemy);
  EXPECT_EQ(stats->killCount, 1);
  EXPECT_GT(raz->rb->velocity().y, 10.0f);
  // The carrier and the bomb it carries: the ball hits both, and the bomb goes off harmlessly.
  EXPECT_EQ(raz->gameObject().GetComponent<HitEffectCombo>()->GetCombo(), 2);
  // A hit neither ends the ball nor hurts him, even with a bomb going off beside it.
  EXPECT_TRUE(raz->GetDoughjutsuMode());
  EXPECT_FALSE(raz->GetDying());
}

TEST_F(BallFixture, AHitOutsideBallModeDoesNothing) {
  Build();
  const Vec2 v = raz->rb->velocity();
  // Called directly while he is a ninja. The call must check the mode itself: no bounce and no
  // addition to the combo.
  raz->DoughjutsuHit();
  Frames(1);
  EXPECT_EQ(raz->rb->velocity().y, v.y);
  EXPECT_EQ(raz->gameObject().GetComponent<HitEffectCombo>()->GetCombo(), 0);
}

TEST_F(BallFixture, ABounceStaysInsideItsSidewaysRange) {
  Build();
  StartBall();
  Settle();
  raz->xBounceRange = {-200.0f, 200.0f};
  // Repeated, because a single bounce inside the range would say little about its limits.
  for (int i = 0; i < 20; ++i) {
    raz->BallBounce();
    Frames(2);
    const Vec2 v = raz->rb->velocity();
    // The range is given as a force, and one physics step turns it into speed. With a step of 0.02
    // s, for example, 200 would allow at most 4 sideways.
    EXPECT_LE(std::abs(v.x), 200.0f * world.time().fixedDeltaTime() + 1e-3f);
    EXPECT_GT(v.y, 10.0f);
  }
}

// ---- platforms ------------------------------------------------------------------------------------

struct PlatformCase {
  const char* name;
  const char* tag;
  bool holds;
  friend void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.name; }
};

class BallPlatform : public BallFixture, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(BallPlatform, TheBallDropsThroughRunnablePlatformsButNotFloors) {
  const PlatformCase& c = GetParam();
  Build();
  constexpr float kTop = 0.5f;
  world.Build([&] {
    ObjectRef plank = world.CreateObject("Plank");
    plank->SetTag(c.tag);
    // The plank is 0.5 thick and placed by its centre, so half of that is taken off to put its
    // upper side at kTop.
    plank->SetPosition({0.0f, kTop - 0.25f});
    plank->AddComponent<BoxCollider2D>()->SetSize({6.0f, 0.5f});
  });
  StartBall();  // the ball appears above the plank
  Seconds(1.5f);
  EXPECT_TRUE(raz->GetDoughjutsuMode());
  // Held, the ball's centre rests at 0.5 + 0.8 = 1.3; let through, it ends on the floor at -2.3.
  // The gap is far wider than the tolerance, so the two outcomes cannot be confused.
  EXPECT_NEAR(Pos().y, c.holds ? kTop + 0.8f : kStandY, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Ball, BallPlatform,
                         ::testing::Values(PlatformCase{"RunnableLetsItThrough", "Runnable", false},
                                           PlatformCase{"FloorHoldsIt", "Floor", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zz::test
