/*
 * Follows input from raw events to the state a frame sees, and through the text scripts and
 * recordings that can supply those events. Queue calls only collect; BeginFrame turns the queue
 * into touch phases and key or button changes, so tests queue, begin a frame and then read.
 * ScriptPlayer::Feed puts the events that are due into an Input's queue and returns the
 * application events to its caller. A recorder has to see each frame before BeginFrame uses up the
 * queue, and the replay is then compared with a copy of that queue.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/input/script_input.h"

namespace zz {
namespace {

TEST(Input, TouchPhasesAcrossFrames) {
  Input in;
  in.mouseAsTouch = false;
  in.QueueTouchDown(3, {100, 100});
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  // A frame without events still moves the phase on: Began lasts one frame and a resting finger
  // becomes Stationary.
  in.BeginFrame();
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
  in.QueueTouchMove(3, {120, 90});
  in.BeginFrame();
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(in.touches()[0].deltaPosition, (Vec2{20, -10}));
  in.QueueTouchUp(3, {120, 90});
  in.BeginFrame();
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
  // Ended is visible for exactly one frame; the touch leaves the list at the next.
  in.BeginFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, ATouchThatBeginsAndEndsInOneFrameIsSeenInBothPhases) {
  Input in;
  in.QueueTouchDown(0, {1, 1});
  in.QueueTouchUp(0, {1, 1});
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  // Nothing new is queued here: the release was held back from the first frame, so that code
  // polling once a frame cannot miss the tap.
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
}

TEST(Input, MouseIsFingerZeroAndFocusLossCancels) {
  Input in;
  in.QueueMouseButton(0, true, {5, 6});
  in.BeginFrame();
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  ASSERT_NE(in.FindTouch(0), nullptr);
  EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Began);
  in.QueueMouseMove({7, 6});
  in.QueueKey(Key::Space, true);
  in.BeginFrame();
  EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Moved);
  EXPECT_TRUE(in.GetKeyDown(Key::Space));
  in.BeginFrame();
  // The "down" answer is true only in the frame of the press, while GetKey stays true until
  // release.
  EXPECT_FALSE(in.GetKeyDown(Key::Space));
  EXPECT_TRUE(in.GetKey(Key::Space));
  in.QueueReleaseAll();
  in.BeginFrame();
  EXPECT_TRUE(in.GetKeyUp(Key::Space));
  // Losing focus gives Cancelled, not Ended, so the game can tell an interrupted touch from a
  // lifted finger.
  EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Cancelled);
}

TEST(InputScript, ParsesEveryVerbAndConvertsFractionsToScreenPixels) {
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript("# a comment\n1.50 down 0 0.75 0.40\n1.60 move 0 0.80 0.35\n1.70 up 0 0.80 0.35\n"
                               "2.00 tap 0.25 0.50\n2.10 key space\n2.2 focus 0\n",
                               events, error))
      << error;
  ASSERT_EQ(events.size(), 6u);
  ScriptPlayer player(events);
  Input in;
  // At 1.55 s only the first event, due at 1.50, is delivered. Its position is 0.75 * 1920 = 1440
  // across and (1 - 0.40) * 1080 = 648 up.
  player.Feed(1.55, in, {1920, 1080});
  in.BeginFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_FLOAT_EQ(in.touches()[0].position.x, 1440.0f);
  EXPECT_FLOAT_EQ(in.touches()[0].position.y, 648.0f) << "origin top-left in the script, bottom-left in the game";
  // Everything still outstanding is due by 3.0, but only the focus change is returned; touches and
  // keys go into the Input.
  auto focus = player.Feed(3.0, in, {1920, 1080});
  EXPECT_EQ(focus, std::vector<bool>{false});
}

TEST(InputScript, BadLinesNameTheLine) {
  struct Case { const char* text; const char* mentions; };
  for (Case c : {Case{"1.0 jump\n", "line 1"}, Case{"\n\nx down 0 0 0\n", "line 3"}, Case{"1 down 0 1.5 0\n", "fractions"},
                 Case{"1 key nosuchkey\n", "unknown key"}, Case{"1 tap 0.5 0.5 extra\n", "unexpected"},
                 Case{"-1 tap 0 0\n", "time"},
                 // Read as finger 0 at x .5 before: the finger is a whole token.
                 Case{"1 down 0.5 0.5\n", "finger"}, Case{"1 up 1x 0.5 0.5\n", "finger"},
                 Case{"dt 0 0.016\n", "frame"}, Case{"dt 5 0\n", "time step"}, Case{"dt 5 inf\n", "time step"},
                 Case{"dt 5 0.01\ndt 3 0.01\n", "frame order"}, Case{"@x 1 tap 0 0\n", "after '@'"},
                 Case{"@5 1 tap 0 0\n@4 1 tap 0 0\n", "frame order"}, Case{"@5 1 tap 0 0\n2 tap 0 0\n", "only some"},
                 Case{"seed -3\n", "seed"}, Case{"1 mousedown 7 0 0\n", "mouse button"},
                 Case{"1 apppause 2\n", "apppause 0 or 1"}, Case{"end\n", "last frame"}}) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.text, events, error)) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(InputScript, AByteOrderMarkIsSkippedAndALongBadLineIsQuotedShort) {
  std::vector<ScriptEvent> events;
  std::string error;
  // The literal is split in two because a hex escape takes in every hex digit that follows:
  // joined, the "1" of "1.0" would become part of the last escape.
  EXPECT_TRUE(ParseInputScript("\xEF\xBB\xBF" "1.0 tap 0.5 0.5\n", events, error)) << error;
  EXPECT_EQ(events.size(), 1u);

  const std::string line = "1.0 " + std::string(5000, 'x');
  EXPECT_FALSE(ParseInputScript(line + "\n", events, error));
  // The first 120 characters, "1.0 " and 116 of the x's, must appear in the message; one more must
  // not.
  EXPECT_NE(error.find(line.substr(0, 120)), std::string::npos) << error;
  EXPECT_EQ(error.find(line.substr(0, 121)), std::string::npos) << "quotes 120 characters at most";
}

// A burst of taps at one instant, as a script or a flood of platform events may bring: every tap of
// the same finger cuts the one before it short. The work grows with the taps, not with their square.
TEST(Input, ABurstOfTapsAtOneInstantIsLinearWork) {
  for (int taps : {1000, 4000}) {
    SCOPED_TRACE(taps);
    Input in;
    // All presses are queued before any release, so each press after the first finds the same
    // finger still down.
    for (int i = 0; i < taps; ++i) in.QueueTouchDown(0, {1, 1});
    for (int i = 0; i < taps; ++i) in.QueueTouchUp(0, {1, 1});
    in.BeginFrame();
    // Each press gets an entry of its own in the first frame; the ends wait for the second.
    ASSERT_EQ(in.touchCount(), taps);
    EXPECT_TRUE(std::all_of(in.touches().begin(), in.touches().end(),
                            [](const Touch& t) { return t.phase == TouchPhase::Began; }));
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), taps);
    // Only the last press lives to see a release and ends normally; the ones before it were cut
    // short.
    EXPECT_EQ(std::count_if(in.touches().begin(), in.touches().end(),
                            [](const Touch& t) { return t.phase == TouchPhase::Cancelled; }),
              taps - 1);
    EXPECT_EQ(in.touches().back().phase, TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    // Counting visited records instead of measuring time makes the limit independent of the
    // machine. For 1000 taps it is 8000, while work growing with the square would reach about
    // 1,000,000.
    EXPECT_LE(in.fingerRecordsVisited(), static_cast<size_t>(8 * taps));
  }
}

// Every raw event a window can queue goes through a recording and comes back in the same frame, with
// the recording's seed, steps and end.
TEST(InputRecording, EveryEventReplaysInTheFrameItArrivedIn) {
  const std::string path = ::testing::TempDir() + "zz_recording.rec";
  const Vec2 screen{1920, 1080};
  Input live;
  InputRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Open(path, 4242, error)) << error;
  // Frame 1: nothing. Frame 2: a touch, mouse, key and window burst. Frame 3: a longer step.
  recorder.Frame(1, 1.0 / 60, 1.0 / 60, live, screen);
  live.BeginFrame();
  live.QueueTouchDown(1, {480, 270});
  live.QueueTouchMove(1, {500, 300});
  live.QueueMouseButton(0, true, {960, 540});
  live.QueueMouseMove({2500, -20});  // outside the screen: kept at its edge
  live.QueueKey(Key::Escape, true);
  live.QueueTouchCancel(1);
  live.QueueReleaseAll();
  // Application events do not pass through the Input's queue, so the recorder gets them directly,
  // and before its call for frame 2 so that they belong to that frame.
  recorder.App({AppEvent::Kind::Focus, false});
  recorder.App({AppEvent::Kind::Pause, true});
  // A copy, taken while the queue is still full, to compare with the replay.
  std::vector<Input::Event> sent = live.queued();
  recorder.Frame(2, 2.0 / 60, 1.0 / 60, live, screen);
  live.BeginFrame();
  recorder.Frame(3, 2.0 / 60 + 0.05, 0.05, live, screen);
  recorder.Close(3);

  InputScript script;
  ASSERT_TRUE(LoadInputScript(path, script, error)) << error;
  EXPECT_EQ(script.seed, 4242u);
  EXPECT_EQ(script.endFrame, 3);
  ASSERT_TRUE(script.recorded());
  ScriptPlayer player(script);
  // StepFor may return nothing, as it does for a plain script; a recording has to give a step for
  // each of these frames, and at full double precision.
  EXPECT_DOUBLE_EQ(*player.StepFor(1), 1.0 / 60);
  EXPECT_DOUBLE_EQ(*player.StepFor(2), 1.0 / 60);
  EXPECT_DOUBLE_EQ(*player.StepFor(3), 0.05);

  Input replay;
  EXPECT_TRUE(player.Feed(1, 99.0, replay, screen).empty()) << "frame tags, not times, decide";
  EXPECT_TRUE(replay.queued().empty());
  // A time of 0.0 lies before the moment of recording, yet the whole burst arrives, because the
  // frame number matches.
  std::vector<AppEvent> app = player.Feed(2, 0.0, replay, screen);
  EXPECT_EQ(app, (std::vector<AppEvent>{{AppEvent::Kind::Focus, false}, {AppEvent::Kind::Pause, true}}));
  ASSERT_EQ(replay.queued().size(), sent.size());
  for (size_t i = 0; i < sent.size(); ++i) {
    const Input::Event& a = sent[i];
    const Input::Event& b = replay.queued()[i];
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.id, b.id) << i;
    EXPECT_EQ(a.pressed, b.pressed) << i;
    // Script positions are fractions from 0 to 1, so a point off the screen comes back at the
    // nearest edge: (2500, -20) becomes (1920, 0).
    Vec2 want{std::clamp(a.pos.x, 0.0f, screen.x), std::clamp(a.pos.y, 0.0f, screen.y)};
    // Cancels, releases and keys are left out, as their position is not part of what must survive.
    if (a.kind != Input::EventKind::TouchCancel && a.kind != Input::EventKind::ReleaseAll &&
        a.kind != Input::EventKind::KeyEvent) {
      EXPECT_NEAR(b.pos.x, want.x, 1e-3f) << i;
      EXPECT_NEAR(b.pos.y, want.y, 1e-3f) << i;
    }
  }
  // All events are used up after frame 2, even though the recording runs on to frame 3.
  EXPECT_TRUE(player.finished());
}

TEST(InputRecording, PlainScriptsKeepTheirTimesAndHaveNoSteps) {
  InputScript script;
  std::string error;
  // The lines are deliberately out of time order: the focus change at 1.0 must be delivered
  // although the tap listed before it is not yet due.
  ASSERT_TRUE(ParseInputScript("2.0 tap 0.5 0.5\n1.0 focus 0\n", script, error)) << error;
  EXPECT_FALSE(script.recorded());
  ScriptPlayer player(script);
  // No step means that the script leaves the frame length to whoever runs it.
  EXPECT_FALSE(player.StepFor(1));
  Input in;
  // One focus line stands for both halves of switching away.
  EXPECT_EQ(player.Feed(1, 1.0, in, {1920, 1080}),
            (std::vector<AppEvent>{{AppEvent::Kind::Focus, false}, {AppEvent::Kind::Pause, true}}));
  EXPECT_TRUE(in.queued().empty()) << "the tap is due later";
}

}  // namespace
}  // namespace zz
