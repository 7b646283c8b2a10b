// The timeline player: sampling between keys, activation keys, play and the wrap modes, rewind and
// stop, events, removed targets and unscaled time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/timeline.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"

namespace zz {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The player sits on an object of its own, so switching off "shown" cannot stop the player or the
// moving sprite.
class TimelineTest : public ::testing::Test {
 protected:
  TimelineTest() {
    mover = world.CreateObject("mover");
    sprite = mover->AddComponent<Sprite>();
    shown = world.CreateObject("shown");
    player = world.CreateObject("director")->AddComponent<TimelinePlayer>();
  }

  // Position (0,0) -> (2,0) over the first second, then up to (2,4) at 3 s; scale 1 -> 3 over 2 s;
  // colour white -> black over 2 s; "shown" appears at 0.5 s and goes at 1.5 s.
  Timeline Demo() const {
    Timeline tl;
    tl.positionTracks.push_back({mover, {{0.0f, {0, 0}}, {3.0f, {2, 4}}, {1.0f, {2, 0}}}});  // out of order on purpose
    tl.scaleTracks.push_back({mover, {{0.0f, {1, 1}}, {2.0f, {3, 3}}}});
    // The empty setter makes this track write to the Sprite on mover;
    // ColourSetterWithoutTargetIsCalled covers the reverse, a setter with no target.
    tl.colorTracks.push_back({mover, {}, {{0.0f, Color::White()}, {2.0f, Color::Black()}}});
    tl.activationTracks.push_back({shown, {{0.5f, true}, {1.5f, false}}});
    tl.events = {{1.0f, "Throw"}, {0.0f, "Begin"}, {3.0f, "End"}};
    return tl;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kDt);
  }

  LogCapture log;
  World world;
  ObjectRef mover, shown;
  Ref<Sprite> sprite;
  Ref<TimelinePlayer> player;
};

struct PoseCase {
  float time;
  Vec2 position;
  float scale;
  float grey;  // colour channel value
  bool shown;
};

TEST_F(TimelineTest, EvaluateAppliesTheStateBetweenKeys) {
  player->SetTimeline(Demo());
  EXPECT_FLOAT_EQ(player->duration(), 3.0f);
  // At 0.25 s x is 2 * 0.25 = 0.5, scale is 1 + 2 * 0.25 / 2 = 1.25 and grey is 1 - 0.25 / 2 =
  // 0.875. Activation does not blend: it switches exactly on its key, so 0.5 s is already on and
  // 1.5 s already off. Before the first key the object is expected inactive, although that key's
  // own value is true.
  const PoseCase cases[] = {
      {0.0f, {0, 0}, 1.0f, 1.0f, false}, {0.25f, {0.5f, 0}, 1.25f, 0.875f, false},
      {0.5f, {1, 0}, 1.5f, 0.75f, true},  {1.0f, {2, 0}, 2.0f, 0.5f, true},
      {1.5f, {2, 1}, 2.5f, 0.25f, false}, {2.0f, {2, 2}, 3.0f, 0.0f, false},
      {3.0f, {2, 4}, 3.0f, 0.0f, false},  {7.0f, {2, 4}, 3.0f, 0.0f, false},  // clamped to the end
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.time);
    player->SetTime(c.time);
    player->Evaluate();
    EXPECT_NEAR(mover->localPosition().x, c.position.x, 1e-5f);
    EXPECT_NEAR(mover->localPosition().y, c.position.y, 1e-5f);
    EXPECT_NEAR(mover->localScale().x, c.scale, 1e-5f);
    EXPECT_NEAR(sprite->color.r, c.grey, 1e-5f);
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
    EXPECT_EQ(shown->activeSelf(), c.shown);
  }
  EXPECT_FALSE(player->playing());  // evaluating never starts playback
}

TEST(TimelineSample, HoldsTheOuterKeysAndHandlesEqualTimes) {
  // Two keys share 2.0 s, a span of zero length that must not be divided by; past it the later key
  // in the list wins. At 1.5 s the result is halfway from (1,1) to (3,3).
  const std::vector<Vec2Key> keys{{1.0f, {1, 1}}, {2.0f, {3, 3}}, {2.0f, {5, 5}}};
  EXPECT_EQ(Timeline::Sample(keys, -1.0f), Vec2(1, 1));
  EXPECT_EQ(Timeline::Sample(keys, 1.5f), Vec2(2, 2));
  EXPECT_EQ(Timeline::Sample(keys, 9.0f), Vec2(5, 5));
  const std::vector<ActiveKey> off{{0.0f, false}, {1.0f, true}};
  EXPECT_FALSE(Timeline::Sample(off, 0.0f));
  EXPECT_TRUE(Timeline::Sample(off, 1.0f));
}

TEST_F(TimelineTest, PlayAdvancesWithFrameTimeAndFiresEventsInOrderOnce) {
  player->SetTimeline(Demo());
  std::vector<std::string> events;
  player->onEvent = [&](std::string_view e) { events.emplace_back(e); };
  player->Play();
  Frames(30);
  EXPECT_NEAR(player->currentTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(mover->localPosition().x, 1.0f, 1e-3f);
  // An event at exactly 0 s is due once playback starts; a test for times strictly after the start
  // would lose it.
  EXPECT_EQ(events, (std::vector<std::string>{"Begin"}));
  Frames(200);
  // By now 230 frames, about 3.83 s, have run. The whole list is compared, so an event fired twice
  // or a Begin from a second pass would fail here.
  EXPECT_EQ(events, (std::vector<std::string>{"Begin", "Throw", "End"}));
}

struct WrapCase {
  TimelineWrap mode;
  bool playingAfter;
  float timeAfter;  // after 4 s of a 3 s timeline
  int ends;         // "End" events seen
};

TEST_F(TimelineTest, WrapModesAtTheEnd) {
  // The run is 240 frames, 4 s. None ends and goes back to 0, Hold stays at 3 while still counting
  // as playing, and Loop carries the 1 s beyond the end into its second pass.
  for (WrapCase c : {WrapCase{TimelineWrap::None, false, 0.0f, 1}, {TimelineWrap::Hold, true, 3.0f, 1},
                     {TimelineWrap::Loop, true, 1.0f, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    int ends = 0, begins = 0;
    player->SetTimeline(Demo());
    // One player serves all the modes, and Hold leaves it playing at 3 s, so it has to be back at
    // 0 before the next Play.
    player->Stop();
    player->wrapMode = c.mode;
    player->onEvent = [&](std::string_view e) {
      ends += e == "End";
      begins += e == "Begin";
    };
    player->Play();
    Frames(240);
    EXPECT_EQ(player->playing(), c.playingAfter);
    EXPECT_NEAR(player->currentTime(), c.timeAfter, 1e-3f);
    EXPECT_EQ(ends, c.ends);
    // Loop fires Begin again when it starts over, but its second End would be due only at 6 s.
    EXPECT_EQ(begins, c.mode == TimelineWrap::Loop ? 2 : 1);
    // Every mode shows the final pose when it reaches the end; a loop has moved on since.
    if (c.mode != TimelineWrap::Loop) {
      EXPECT_EQ(mover->localPosition(), Vec2(2, 4));
    }
  }
}

TEST_F(TimelineTest, StopKeepsTheTargetsRewindRestoresTimeZero) {
  player->SetTimeline(Demo());
  player->Play();
  Frames(61);  // one second
  const Vec2 at = mover->localPosition();
  ASSERT_NEAR(at.x, 2.0f, 1e-3f);

  player->Rewind();
  EXPECT_TRUE(player->playing());
  EXPECT_FLOAT_EQ(player->currentTime(), 0.0f);
  // No frame has run since Rewind, so Rewind itself must apply the pose for time zero.
  EXPECT_EQ(mover->localPosition(), Vec2(0, 0));
  EXPECT_FALSE(shown->activeSelf());

  Frames(30);
  player->Stop();
  // The position is read after Stop; the ten frames that follow show that a stopped player no
  // longer writes to its targets.
  const Vec2 stoppedAt = mover->localPosition();
  EXPECT_FALSE(player->playing());
  EXPECT_FLOAT_EQ(player->currentTime(), 0.0f);
  Frames(10);
  EXPECT_EQ(mover->localPosition(), stoppedAt);
}

TEST_F(TimelineTest, RemovedTargetIsSkipped) {
  ObjectRef doomed = world.CreateObject("doomed");
  Timeline tl = Demo();
  // Put first, so that giving up at a dead target would also keep the mover's track behind it from
  // playing.
  tl.positionTracks.insert(tl.positionTracks.begin(), {doomed, {{0.0f, {0, 0}}, {1.0f, {9, 9}}}});
  tl.activationTracks.push_back({doomed, {{0.0f, true}}});
  int colourCalls = 0;
  tl.colorTracks.push_back({doomed, [&](Color) { ++colourCalls; }, {{0.0f, Color::White()}}});
  player->SetTimeline(std::move(tl));
  world.Destroy(doomed);
  world.Frame(kDt);
  ASSERT_FALSE(doomed);

  player->Play();
  Frames(60);
  // A setter whose target has gone is not called, unlike one that never had a target.
  EXPECT_EQ(colourCalls, 0);
  EXPECT_NEAR(mover->localPosition().x, 2.0f, 0.05f);  // the others still play
}

TEST_F(TimelineTest, ColourSetterWithoutTargetIsCalled) {
  Timeline tl;
  Color seen;
  tl.colorTracks.push_back({{}, [&](Color c) { seen = c; }, {{0.0f, Color::Clear()}, {1.0f, Color::White()}}});
  player->SetTimeline(std::move(tl));
  player->SetTime(0.5f);
  player->Evaluate();
  EXPECT_FLOAT_EQ(seen.a, 0.5f);
}

TEST_F(TimelineTest, UnscaledPlayerRunsWhileTheGameIsStopped) {
  auto realTime = world.CreateObject("real")->AddComponent<TimelinePlayer>();
  realTime->useUnscaledTime = true;
  realTime->SetTimeline(Demo());
  player->SetTimeline(Demo());
  world.time().SetTimeScale(0.0f);
  player->Play();
  realTime->Play();
  Frames(30);
  // Scaled frame time is zero, so nothing adds up and the time is exactly 0; the other player got
  // the same 30 frames and counts their real length.
  EXPECT_FLOAT_EQ(player->currentTime(), 0.0f);
  EXPECT_NEAR(realTime->currentTime(), 0.5f, 1e-4f);
}

TEST_F(TimelineTest, HandlerThatRewindsStartsThePassOver) {
  player->SetTimeline(Demo());
  std::vector<std::string> events;
  bool rewound = false;
  player->onEvent = [&](std::string_view e) {
    events.emplace_back(e);
    if (e == "Throw" && !rewound) {
      rewound = true;
      player->Rewind();
    }
  };
  player->Play();
  Frames(90);  // 1.5 s: the throw at 1 s rewinds, so 0.5 s into the second pass
  EXPECT_EQ(events, (std::vector<std::string>{"Begin", "Throw", "Begin"}));
  // Rounding may put the throw on frame 60 or 61, leaving 30 or 29 frames, 0.5 or 0.483 s; the
  // tolerance is a little over one frame.
  EXPECT_NEAR(player->currentTime(), 0.5f, 0.02f);
}

}  // namespace
}  // namespace zz
