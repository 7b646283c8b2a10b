// The animator: frames at the frame rate, Play and restart, state length in the frame of Play,
// transitions, set swaps, missing states, speed, frame events, enable and activation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"

namespace zz {
namespace {

// One game frame at 60 fps. The frame counts in these tests are worked out from it, so changing it
// would shift them all.
constexpr float kDt = 1.0f / 60.0f;

// Runs a test's code inside the frame calls, where game components call the animator.
class Probe : public Component {
 public:
  // May be left empty, in which case the probe does nothing. A test that captures its locals by
  // reference must clear this before they go out of scope.
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

// "Run": 4 frames at 10 fps, looping (a frame lasts 6 frames of the game at 60 fps).
// "Jump": 2 frames at 10 fps, once.
AnimationSet RunJumpSet(std::string name = "runjump") {
  AnimationSet set;
  set.name = std::move(name);
  // One pass of Run takes 4 / 10 = 0.4 s or 24 game frames; Jump takes 0.2 s or 12. Run is added
  // first and is the state a set starts in when it names no other.
  set.AddState("Run", {"run_0", "run_1", "run_2", "run_3"}, 10.0f, true);
  set.AddState("Jump", {"jump_0", "jump_1"}, 10.0f, false);
  return set;
}

// Supplies a world on the real content root, with its log captured, and a helper that builds one
// animated object. Tests then step whole frames and look at the sprite's picture, the state name
// or the log.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : world(MakeServices()) { world.log().SetSink(log.Sink()); }

  static Services MakeServices() {
    Services s;
    s.contentRoot = ZZ_SOURCE_ROOT;
    return s;
  }

  // An object with a Sprite and an Animator holding `set`, plus a probe for in-frame calls.
  Ref<Animator> Make(const AnimationSet& set, std::string name = "hero") {
    // The fields hold the object made last. A second Make leaves the earlier object alive in the
    // world but out of reach of obj, sprite and probe, so loops destroy obj before the next round.
    obj = world.CreateObject(std::move(name));
    sprite = obj->AddComponent<Sprite>();
    Ref<Animator> a = obj->AddComponent<Animator>();
    a->SetSet(set);
    probe = obj->AddComponent<Probe>();
    return a;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kDt);
  }

  // Counts lines that contain the text, not occurrences, so "logged once" means exactly one line.
  int LogCount(const std::string& part) const {
    int n = 0;
    for (const auto& l : log.lines)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }

  LogCapture log;  // outlives the world that writes into it
  World world;
  ObjectRef obj;
  Ref<Sprite> sprite;
  Ref<Probe> probe;
};

// ---- frames and Play ---------------------------------------------------------------------------

TEST_F(AnimatorTest, PictureStepsAtTheFrameRateAndLoops) {
  auto anim = Make(RunJumpSet());
  // The state starts at time 0 in its first frame; each picture lasts 0.1 s = 6 game frames.
  for (int frame = 1; frame <= 60; ++frame) {
    world.Frame(kDt);
    // The frame number is reduced by one because the first frame shows time 0. Frames 1 to 6 give
    // run_0, frame 7 gives run_1, frame 24 gives run_3 and frame 25 is back at run_0.
    const int expected = ((frame - 1) / 6) % 4;
    ASSERT_EQ(sprite->picture, "run_" + std::to_string(expected)) << "game frame " << frame;
  }
  // After 60 frames 59 have counted, so the value is 59 / 24, about 2.46: whole passes are kept,
  // not wrapped to 0.
  EXPECT_GT(anim->NormalizedTime(), 2.0f);  // a loop keeps counting
}

// Jump is over after 12 frames; the other 48 check that its time is clamped to exactly 1 and that
// the last picture stays.
TEST_F(AnimatorTest, OneShotHoldsItsLastFrameAndStopsAtOne) {
  auto anim = Make(RunJumpSet());
  anim->Play("Jump");
  Frames(60);
  EXPECT_EQ(sprite->picture, "jump_1");
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 1.0f);
}

// Game code may call Play in every frame, so a repeated call for the current state must not reset
// it. Only the restart flag does, and it takes effect before the next frame runs.
TEST_F(AnimatorTest, PlayingTheSameStateGoesOnUnlessRestarted) {
  auto anim = Make(RunJumpSet());
  Frames(10);
  const float before = anim->NormalizedTime();
  ASSERT_GT(before, 0.0f);

  anim->Play("Run");
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), before);
  world.Frame(kDt);
  EXPECT_GT(anim->NormalizedTime(), before);

  anim->Play("Run", true);
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.0f);
  EXPECT_EQ(sprite->picture, "run_0");  // shown at once, not a frame later
}

// The start is a fraction of the pass: 0.5 of 4 frames is frame 2. Both checks come before any
// world frame, so the picture must change within the call.
TEST_F(AnimatorTest, PlayAtStartsPartWayThrough) {
  auto anim = Make(RunJumpSet());
  anim->PlayAt("Run", 0.5f);
  EXPECT_EQ(anim->CurrentFrame(), 2);
  EXPECT_EQ(sprite->picture, "run_2");
}

// Expected length is the clip's 0.2 s divided by the size of the speed; the sign has no effect,
// and speed 0 gives infinity.
struct LengthCase {
  float speed;
  float expected;
};

TEST_F(AnimatorTest, StateLengthIsReadableInTheFrameOfPlay) {
  AnimationSet set = RunJumpSet();
  set.AddState("Throw", {"t0", "t1", "t2"}, 15.0f, false).clip = "Zadoziz Throw";
  auto anim = Make(set);
  const float inf = std::numeric_limits<float>::infinity();
  for (LengthCase c : {LengthCase{1.0f, 0.2f}, {2.0f, 0.1f}, {0.5f, 0.4f}, {-2.0f, 0.1f}, {0.0f, inf}}) {
    SCOPED_TRACE(c.speed);
    // Returns to Run first, so that each round enters Throw anew instead of continuing the one
    // from the round before.
    anim->Play("Run", true);
    Frames(2);
    anim->speed = c.speed;
    // A negative start value cannot be mistaken for a length, so the check also fails if the probe
    // never ran.
    float length = -1.0f;
    std::string state;
    // Reads the length from inside Update, straight after Play, where a component would use it to
    // time its own action. The new state has to be current without waiting for the next frame.
    probe->onUpdate = [&] {
      anim->Play("Throw");
      state = anim->CurrentState();
      length = anim->StateLength();
    };
    world.Frame(kDt);
    // The function refers to this round's locals, and the next round runs frames before setting a
    // new one.
    probe->onUpdate = nullptr;
    EXPECT_EQ(state, "Throw");
    // Infinity needs its own check: subtracting it from itself gives NaN, which would fail the
    // comparison by distance.
    if (std::isinf(c.expected))
      EXPECT_TRUE(std::isinf(length));
    else
      EXPECT_NEAR(length, c.expected, 1e-5f);
    EXPECT_NEAR(anim->ClipLength(), 0.2f, 1e-5f);  // the clip ignores speed
    EXPECT_NEAR(anim->ClipLength("Zadoziz Throw"), 0.2f, 1e-5f);
  }
}

// ---- transitions -------------------------------------------------------------------------------

class ExampleSetTest : public AnimatorTest {
 protected:
  // Makes the object with an empty set and then loads the example by name, so these tests also
  // cover the path through the library. If the assertion fails, the test body does not run.
  void SetUp() override {
    anim = Make(AnimationSet{});
    anim->SetSet("example");
    ASSERT_EQ(anim->CurrentState(), "Run");
  }
  Ref<Animator> anim;
};

// Walks the example's states through its two bools. Each change must take effect within a single
// frame.
TEST_F(ExampleSetTest, BoolParametersDriveJumpFallAndLanding) {
  anim->SetBool("In Air", true);
  world.Frame(kDt);
  EXPECT_EQ(anim->CurrentState(), "Jump");  // from "any"
  EXPECT_EQ(sprite->picture, "zadoziz/jump_0");

  // While the "any" transition keeps holding, Jump is not entered again and again.
  Frames(30);
  EXPECT_EQ(anim->CurrentState(), "Jump");
  // Jump can reach 1 only if it was entered once; entering it again on every frame would hold its
  // time near 0.
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 1.0f);

  // In Air is still set, so Jump's condition continues to hold, yet Fall must win.
  anim->SetBool("Falling", true);
  world.Frame(kDt);
  EXPECT_EQ(anim->CurrentState(), "Fall");

  // Both are cleared before the frame runs, so the animator sees the landing as one change.
  anim->SetBool("In Air", false);
  anim->SetBool("Falling", false);
  world.Frame(kDt);
  EXPECT_EQ(anim->CurrentState(), "Run");
}

// Tests both sides of the limit: 1 is not enough, even over three frames, and 2 moves in one.
TEST_F(ExampleSetTest, IntParameterMustBeGreater) {
  anim->SetInt("Stage", 1);
  Frames(3);
  EXPECT_EQ(anim->CurrentState(), "Run");
  anim->SetInt("Stage", 2);
  world.Frame(kDt);
  EXPECT_EQ(anim->CurrentState(), "Celebrate");
}

TEST_F(ExampleSetTest, OneShotReturnsAtItsExitTime) {
  probe->onUpdate = [&] { anim->Play("Throw"); };
  world.Frame(kDt);
  // Left in place, the probe would start Throw again as soon as the animator returned to Run.
  probe->onUpdate = nullptr;
  // Rounds because 0.2 divided by 1/60 may come out just below 12 in floating point, and
  // truncation would give 11. The frame of Play counts as time 0, so the state lasts through 11
  // more frames and leaves in the twelfth.
  const int frames = static_cast<int>(std::lround(anim->StateLength() / kDt));  // 0.2 s = 12 frames
  Frames(frames - 1);
  EXPECT_EQ(anim->CurrentState(), "Throw");
  world.Frame(kDt);
  EXPECT_EQ(anim->CurrentState(), "Run");
  EXPECT_EQ(sprite->picture, "zadoziz/run_0");
}

// Restart resets the parameters as well as the state. If In Air stayed true, the two frames after
// it would lead straight back to Jump.
TEST_F(ExampleSetTest, RestartGoesBackToTheDefaultStateAndParameterDefaults) {
  anim->SetBool("In Air", true);
  Frames(2);
  ASSERT_EQ(anim->CurrentState(), "Jump");
  anim->Restart();
  EXPECT_EQ(anim->CurrentState(), "Run");
  EXPECT_FALSE(anim->GetBool("In Air"));
  Frames(2);
  EXPECT_EQ(anim->CurrentState(), "Run");
}

// The parameter is fixed at 3 in the test; value is what it is compared with, and moves tells
// whether the transition fires.
struct ConditionCase {
  ConditionOp op;
  int value;
  bool moves;
};

TEST_F(AnimatorTest, IntConditionsCompareAsNamed) {
  AnimationSet set = RunJumpSet();
  set.AddInt("n");
  for (ConditionCase c : {ConditionCase{ConditionOp::Equals, 3, true},
                          {ConditionOp::Equals, 4, false},
                          {ConditionOp::NotEquals, 4, true},
                          {ConditionOp::NotEquals, 3, false},
                          {ConditionOp::Greater, 2, true},
                          {ConditionOp::Greater, 3, false},
                          {ConditionOp::Less, 4, true},
                          {ConditionOp::Less, 3, false}}) {
    SCOPED_TRACE(::testing::Message() << "op " << static_cast<int>(c.op) << " value " << c.value);
    // A copy for each case, so every animator has a single transition and no earlier case can
    // cause the move.
    AnimationSet s = set;
    s.AddTransition("Run", "Jump", {{"n", c.op, c.value}});
    auto anim = Make(s);
    anim->SetInt("n", 3);
    world.Frame(kDt);
    EXPECT_EQ(anim->CurrentState(), c.moves ? "Jump" : "Run");
    world.Destroy(obj);
  }
}

// The transition needs both the condition and the crossing of its exit point. When go is set, 17 /
// 24 is already past 0.5, so the crossing of this pass is lost and the next is at 1.5. After 33
// frames time stands at 32 / 24, about 1.33, and after 39 at 38 / 24, about 1.58.
TEST_F(AnimatorTest, LoopingExitTimeWaitsForTheNextPass) {
  AnimationSet set = RunJumpSet();  // a pass of Run takes 0.4 s = 24 frames
  set.AddBool("go");
  set.AddTransition("Run", "Jump", {{"go", ConditionOp::True}}, 0.5f);
  auto anim = Make(set);
  Frames(18);  // 17 frames of time: normalized ~0.71, past this pass's 0.5
  ASSERT_GT(anim->NormalizedTime(), 0.5f);
  anim->SetBool("go", true);
  Frames(15);  // normalized ~1.33: not yet at 1.5
  EXPECT_EQ(anim->CurrentState(), "Run");
  Frames(6);   // ~1.58
  EXPECT_EQ(anim->CurrentState(), "Jump");
}

// ---- swapping sets -----------------------------------------------------------------------------

TEST_F(AnimatorTest, SwappedSetKeepsTheSameNamedStateElseStartsItsDefault) {
  AnimationSet ball;
  ball.name = "ball";
  ball.AddState("Roll", {"roll_0", "roll_1"}, 10.0f);
  ball.AddState("Run", {"brun_0", "brun_1", "brun_2", "brun_3"}, 10.0f);
  auto anim = Make(RunJumpSet());

  // Nine counted frames make 9 / 24 = 0.375 of a pass. The new set keeps that time, and 0.375 of 4
  // frames is frame 1, hence brun_1 without a world frame in between.
  Frames(10);  // Run at frame 1
  const float t = anim->NormalizedTime();
  anim->SetSet(ball);
  EXPECT_EQ(anim->CurrentState(), "Run");
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), t);
  EXPECT_EQ(sprite->picture, "brun_1");

  anim->SetSet(RunJumpSet());
  // Ball has no Jump, so nothing can carry over, and the swap starts Roll at time 0.
  anim->Play("Jump");
  anim->SetSet(ball);
  EXPECT_EQ(anim->CurrentState(), "Roll");
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.0f);
  EXPECT_EQ(sprite->picture, "roll_0");
}

// ---- missing states ----------------------------------------------------------------------------

TEST_F(AnimatorTest, MissingDefaultStatePlaysNothingAndLogsOnce) {
  AnimationSet set = RunJumpSet("broken_default");
  set.defaultState = "Idle";
  auto first = Make(set, "first");
  // Set after the set was assigned, so any later write by the animator would show.
  sprite->picture = "untouched";
  Frames(5);
  EXPECT_EQ(first->CurrentState(), "");
  EXPECT_EQ(first->CurrentFrame(), -1);
  EXPECT_FLOAT_EQ(first->StateLength(), 0.0f);
  EXPECT_EQ(sprite->picture, "untouched");

  // A second animator on the same set must not repeat the message, so the once-only rule reaches
  // beyond a single animator.
  Make(set, "second");
  Frames(5);
  EXPECT_EQ(LogCount("'Idle'"), 1);
}

// A transition to an unknown state stops playback and does not stay in Run. After Play("Run") go
// is still true, so the transition fires again, and the log must still hold one line.
TEST_F(AnimatorTest, TransitionToAMissingStateStopsPlayingAndLogsOnce) {
  AnimationSet set = RunJumpSet("ghost_target");
  set.AddBool("go");
  set.AddTransition("any", "Ghost", {{"go", ConditionOp::True}});
  auto anim = Make(set);
  anim->SetBool("go", true);
  Frames(5);
  EXPECT_EQ(anim->CurrentState(), "");
  anim->Play("Run");
  Frames(5);
  EXPECT_EQ(LogCount("'Ghost'"), 1);
}

// Unlike a bad transition, a bad name passed to Play changes nothing: Jump goes on, and the
// repeated call adds no second line.
TEST_F(AnimatorTest, PlayingAnUnknownStateKeepsTheCurrentOneAndLogsOnce) {
  auto anim = Make(RunJumpSet());
  anim->Play("Jump");
  anim->Play("Jupm");
  anim->Play("Jupm");
  EXPECT_EQ(anim->CurrentState(), "Jump");
  EXPECT_EQ(LogCount("'Jupm'"), 1);
}

// Builds its object by hand because Make would add a Sprite. Eight frames count as seven, which is
// past the six that run_0 lasts.
TEST_F(AnimatorTest, InterfaceImageTakesTheFramesWhenThereIsNoSprite) {
  obj = world.CreateObject("icon");
  auto image = obj->AddComponent<UiImage>();
  obj->AddComponent<Animator>()->SetSet(RunJumpSet());
  Frames(8);
  EXPECT_EQ(image->picture, "run_1");
}

// Without a target the animator complains once, not once a frame, and its clock keeps going. The
// setter is attached after 3 frames; at frame 11 ten have counted, so it is given run_1.
TEST_F(AnimatorTest, WithNothingToDriveItLogsOnceAndAPictureSetterTakesTheFrames) {
  obj = world.CreateObject("no sprite");
  auto anim = obj->AddComponent<Animator>();
  anim->SetSet(RunJumpSet());
  Frames(3);
  EXPECT_EQ(LogCount("no Sprite"), 1);

  std::string shown;
  anim->pictureSetter = [&](const std::string& p) { shown = p; };
  Frames(8);
  EXPECT_EQ(shown, "run_1");
}

// ---- speed and time ----------------------------------------------------------------------------

struct SpeedCase {
  float speed;
  float expected;  // normalized time after 12 frames of time (0.2 s = half a pass at speed 1)
};

TEST_F(AnimatorTest, SpeedScalesPlayback) {
  // Time is left unclamped in a looping state: speed -1 gives -0.5, not a value wrapped into the
  // pass.
  for (SpeedCase c : {SpeedCase{1.0f, 0.5f}, {2.0f, 1.0f}, {0.5f, 0.25f}, {0.0f, 0.0f}, {-1.0f, -0.5f}}) {
    SCOPED_TRACE(c.speed);
    auto anim = Make(RunJumpSet());
    anim->speed = c.speed;
    Frames(13);  // the first frame starts the state
    EXPECT_NEAR(anim->NormalizedTime(), c.expected, 1e-4f);
    world.Destroy(obj);
  }
}

// Speed 0 freezes the state where it stands, at run_1, and must not fall back to the first
// picture.
TEST_F(AnimatorTest, FrozenAnimatorKeepsItsPicture) {
  auto anim = Make(RunJumpSet());
  Frames(8);
  anim->speed = 0.0f;
  const std::string picture = sprite->picture;
  Frames(60);
  EXPECT_EQ(sprite->picture, picture);
  EXPECT_EQ(sprite->picture, "run_1");
}

// Both animators live in one world with its time scale at 0. Thirteen frames must leave the first
// at 0 while the second covers 12 / 24 of a pass.
TEST_F(AnimatorTest, UnscaledTimeRunsWhileTheGameIsStopped) {
  auto scaled = Make(RunJumpSet(), "scaled");
  auto unscaled = Make(RunJumpSet(), "unscaled");
  unscaled->useUnscaledTime = true;
  world.time().SetTimeScale(0.0f);
  Frames(13);
  EXPECT_FLOAT_EQ(scaled->NormalizedTime(), 0.0f);
  EXPECT_NEAR(unscaled->NormalizedTime(), 0.5f, 1e-4f);
}

// ---- frame events ------------------------------------------------------------------------------

class EventTest : public ExampleSetTest {
 protected:
  // The base setup has to run first, since it creates the animator that the handler is attached
  // to.
  void SetUp() override {
    ExampleSetTest::SetUp();
    // Stores a string copy of each name, so the record does not depend on how long the view stays
    // valid.
    anim->onEvent = [this](std::string_view name) { events.emplace_back(name); };
  }
  std::vector<std::string> events;
};

// Step comes at 0.2 s, the middle of a pass, so the 72 counted frames cross it at 12, 36 and 60.
TEST_F(EventTest, LoopFiresEachEventOncePerPass) {
  Frames(1 + 24 * 3);  // three passes of Run (0.4 s each) after its first frame
  EXPECT_EQ(events, (std::vector<std::string>{"Step", "Step", "Step"}));
}

// The frame advances 100 / 60 s, about 4.2 passes, and crosses Step several times. It must be
// reported once, or a slow frame would set off a burst of events.
TEST_F(EventTest, OneLongFrameDoesNotRepeatEvents) {
  world.Frame(kDt);
  anim->speed = 100.0f;  // one frame covers about four passes
  world.Frame(kDt);
  EXPECT_EQ(events, (std::vector<std::string>{"Step"}));
}

// Throw ends in frame 13, which leaves seven frames of Run. Its Step needs twelve, so the list
// must hold Throw's two events alone.
TEST_F(EventTest, OneShotFiresFrameAndEndEventsOnceThenMovesOn) {
  anim->Play("Throw");
  Frames(20);  // 0.2 s of Throw, then the start of Run (its Step comes at 0.2 s)
  EXPECT_EQ(events, (std::vector<std::string>{"Release", "ThrowEnd"}));
  EXPECT_EQ(anim->CurrentState(), "Run");
}

TEST_F(AnimatorTest, HeldEndOfAOneShotFiresItsEndEventOnce) {
  AnimationSet set = RunJumpSet();
  // Index 1 is Jump, the second state added. Its pictures are 0 and 1, so an event at frame 2
  // marks the end of the state and not a picture.
  set.states[1].events = {{0, "Lift"}, {2, "Landed"}};
  auto anim = Make(set);
  std::vector<std::string> events;
  anim->onEvent = [&](std::string_view name) { events.emplace_back(name); };
  anim->Play("Jump");
  // The end is reached after 12 frames and then held for the rest, during which Landed must not
  // fire again.
  Frames(60);
  EXPECT_EQ(events, (std::vector<std::string>{"Lift", "Landed"}));
}

// The handler changes state while the animator is still reporting events. ThrowEnd belongs to the
// state that was left, so it must not arrive afterwards.
TEST_F(EventTest, HandlerThatPlaysAnotherStateCutsTheOldOneShort) {
  // Replaces the handler from the setup, so it has to record the names itself.
  anim->onEvent = [this](std::string_view name) {
    events.emplace_back(name);
    if (name == "Release") anim->Play("Celebrate");
  };
  anim->Play("Throw");
  Frames(20);
  EXPECT_EQ(anim->CurrentState(), "Celebrate");
  EXPECT_EQ(events, (std::vector<std::string>{"Release"}));
}

// ---- enabling and activation -------------------------------------------------------------------

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsFrameAndGoesOnWhenEnabled) {
  auto anim = Make(RunJumpSet());
  Frames(8);
  ASSERT_EQ(sprite->picture, "run_1");
  const float t = anim->NormalizedTime();
  anim->SetEnabled(false);
  Frames(30);
  EXPECT_EQ(sprite->picture, "run_1");
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), t);
  anim->SetEnabled(true);
  Frames(6);
  EXPECT_EQ(sprite->picture, "run_2");
}

// Disabling pauses an animator, but deactivating its object resets it to the default state unless
// keepStateOnDeactivate is set. No frame runs between SetActive(true) and the checks, so the
// picture has to be right at once. In the kept case two frames have counted, which is still
// jump_0.
TEST_F(AnimatorTest, DeactivatedObjectStartsOverUnlessAskedToKeepItsState) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    auto anim = Make(RunJumpSet());
    anim->keepStateOnDeactivate = keep;
    anim->Play("Jump");
    Frames(3);
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(anim->CurrentState(), keep ? "Jump" : "Run");
    EXPECT_EQ(sprite->picture, keep ? "jump_0" : "run_0");
    world.Destroy(obj);
  }
}

}  // namespace
}  // namespace zz
