// Source states: the same on the null backend and on a device.
#include <gtest/gtest.h>

#include "audio_test_world.h"

namespace zz::test {
namespace {

class AudioSourceTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so no device test goes on without
    // its device.
    if (GetParam() == Backend::Device && !w.UseDevice()) GTEST_SKIP() << w.LastLog();
  }
  AudioWorld w;
};

TEST_P(AudioSourceTest, PlayRunsForTheClipLengthInRealTime) {
  auto s = w.MakeSource(kTone1s);
  ASSERT_NEAR(s->clipLength(), 1.0f, 1e-3f);
  w.world->time().SetTimeScale(0.0f);  // the game's pause must not hold sounds
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  w.Run(0.9f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->playbackTime(), 0.9f, 0.01f);
  w.Run(0.2f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->instanceCount(), 0);
}

TEST_P(AudioSourceTest, LoopKeepsPlayingAndWraps) {
  auto s = w.MakeSource(kBlip250ms);
  s->loop = true;
  s->Play();
  w.Run(1.1f);
  EXPECT_TRUE(s->isPlaying());
  // Four full rounds of 0.25 s take 1.0 s of the 1.1 s, leaving 0.1 s into the fifth.
  EXPECT_NEAR(s->playbackTime(), 0.1f, 0.01f);
}

TEST_P(AudioSourceTest, DelayedPlayStartsAfterRealDelayWhileTimeScaleIsZero) {
  auto s = w.MakeSource(kBlip250ms);
  w.world->time().SetTimeScale(0.0f);
  s->Play(0.5f);
  // A pending start counts as waiting, not as playing; the two states swap once the delay is over.
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isWaiting());
  w.Run(0.4f);
  EXPECT_FALSE(s->isPlaying());
  w.Run(0.2f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FALSE(s->isWaiting());
  // The clip runs its full length from the moment it started (0.5 s in).
  w.Run(0.1f);
  // At 0.7 s the clip has played 0.2 s of its 0.25 s; at 0.8 s it would be 0.3 s in, so it has
  // ended.
  EXPECT_TRUE(s->isPlaying());
  w.Run(0.1f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioSourceTest, StopCancelsAPendingDelayedStart) {
  auto s = w.MakeSource(kBlip250ms);
  s->Play(0.5f);
  w.Run(0.2f);
  s->Stop();
  // The pending start is dropped at once, without waiting for a frame.
  EXPECT_FALSE(s->isWaiting());
  w.Run(1.0f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->instanceCount(), 0);
}

TEST_P(AudioSourceTest, PlayAgainRestartsInsteadOfOverlapping) {
  auto s = w.MakeSource(kTone1s);
  s->Play();
  w.Run(0.5f);
  s->Play();
  EXPECT_EQ(s->instanceCount(), 1);
  EXPECT_NEAR(s->playbackTime(), 0.0f, 1e-6f);
  w.Run(0.9f);
  // This is 1.4 s after the first Play, which would have ended at 1.0 s; only the restarted sound
  // can still be running.
  EXPECT_TRUE(s->isPlaying());
}

TEST_P(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
  auto s = w.MakeSource(kBlip250ms);
  s->loop = true;  // one-shots never loop
  s->PlayOneShot();
  w.Run(0.1f);
  s->PlayOneShot();
  s->PlayOneShot(0.5f);
  EXPECT_EQ(s->instanceCount(), 3);
  EXPECT_EQ(w.audio->voiceCount(), 3u);
  w.Run(0.2f);
  // At 0.3 s the first one-shot is past its 0.25 s, while the two started at 0.1 s are 0.2 s in.
  // Another 0.1 s ends those as well.
  EXPECT_EQ(s->instanceCount(), 2);  // the first has ended
  w.Run(0.1f);
  EXPECT_EQ(s->instanceCount(), 0);
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioSourceTest, StopEndsOneShotsToo) {
  auto s = w.MakeSource(kTone1s);
  s->Play();
  s->PlayOneShot();
  s->PlayOneShot();
  s->Stop();
  EXPECT_EQ(s->instanceCount(), 0);
}

TEST_P(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
  auto s = w.MakeSource(kTone1s);
  s->Play();
  w.Run(0.3f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  w.Run(2.0f);  // longer than the clip: a paused sound does not run out
  // A paused sound still counts as an instance although isPlaying is false.
  EXPECT_EQ(s->instanceCount(), 1);
  EXPECT_NEAR(s->playbackTime(), 0.3f, 0.01f);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  w.Run(0.6f);
  // The position is now 0.3 + 0.6 = 0.9 s, and the next 0.2 s takes it past the end at 1.0 s.
  EXPECT_TRUE(s->isPlaying());
  w.Run(0.2f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioSourceTest, PauseAlsoHoldsAPendingDelay) {
  auto s = w.MakeSource(kBlip250ms);
  s->Play(0.3f);
  w.Run(0.1f);
  s->Pause();
  w.Run(1.0f);
  EXPECT_TRUE(s->isWaiting());
  s->UnPause();
  w.Run(0.15f);
  // Only unpaused time counts towards the 0.3 s delay: 0.1 + 0.15 = 0.25 s is too early, and a
  // further 0.1 s reaches 0.35 s.
  EXPECT_FALSE(s->isPlaying());
  w.Run(0.1f);
  EXPECT_TRUE(s->isPlaying());
}

// The two times bracket the expected end of the one-second clip at 1 / pitch: for pitch 1.25 that
// is 0.8 s, between 0.75 and 0.85. They lie at least one 0.05 s frame away from it, so the frame
// on which the end is noticed does not matter.
struct PitchCase {
  float pitch;
  float stillPlayingAt;
  float endedBy;
};

void PrintTo(const PitchCase& c, std::ostream* os) { *os << "pitch " << c.pitch; }

class AudioPitchTest : public ::testing::TestWithParam<std::tuple<Backend, PitchCase>> {};

TEST_P(AudioPitchTest, PitchScalesHowLongTheClipPlays) {
  auto [backend, c] = GetParam();
  AudioWorld w;
  if (backend == Backend::Device && !w.UseDevice()) GTEST_SKIP() << w.LastLog();
  auto s = w.MakeSource(kTone1s);
  s->pitch = c.pitch;
  // Unlike clipLength, length takes the pitch into account.
  EXPECT_NEAR(s->length(), 1.0f / c.pitch, 1e-3f);
  s->Play();
  w.Run(c.stillPlayingAt);
  EXPECT_TRUE(s->isPlaying());
  // Run takes a duration, not a point in time, so only the difference is passed.
  w.Run(c.endedBy - c.stillPlayingAt);
  EXPECT_FALSE(s->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioPitchTest,
                         ::testing::Combine(::testing::Values(Backend::Null, Backend::Device),
                                            ::testing::Values(PitchCase{2.0f, 0.45f, 0.55f},
                                                              PitchCase{0.5f, 1.9f, 2.1f},
                                                              PitchCase{1.25f, 0.75f, 0.85f})));

// Ways a source goes silent while it plays.
struct SilenceCase {
  // Each case pairs a way to silence with the call that undoes it. Switching off an object or its
  // parent also silences sources on objects below it, while disabling the component touches that
  // source alone; silencesChildren records the difference.
  const char* name;
  bool silencesChildren;
  void (*silence)(Ref<AudioSource>&, ObjectRef parent);
  void (*restore)(Ref<AudioSource>&, ObjectRef parent);
};

void PrintTo(const SilenceCase& c, std::ostream* os) { *os << c.name; }

const SilenceCase kSilenceCases[] = {
    {"DeactivateObject", true, [](Ref<AudioSource>& s, ObjectRef) { s->gameObject().SetActive(false); },
     [](Ref<AudioSource>& s, ObjectRef) { s->gameObject().SetActive(true); }},
    {"DeactivateParent", true, [](Ref<AudioSource>&, ObjectRef p) { p->SetActive(false); },
     [](Ref<AudioSource>&, ObjectRef p) { p->SetActive(true); }},
    {"DisableSource", false, [](Ref<AudioSource>& s, ObjectRef) { s->SetEnabled(false); },
     [](Ref<AudioSource>& s, ObjectRef) { s->SetEnabled(true); }},
};

class AudioSilenceTest : public ::testing::TestWithParam<std::tuple<Backend, SilenceCase>> {
 protected:
  void SetUp() override {
    if (std::get<0>(GetParam()) == Backend::Device && !w.UseDevice()) GTEST_SKIP() << w.LastLog();
    parent = w.world->CreateObject("Parent");
    s = w.MakeSource(kTone1s, parent);
  }
  AudioWorld w;
  ObjectRef parent;
  Ref<AudioSource> s;
};

TEST_P(AudioSilenceTest, SilentSourceCannotStart) {
  const SilenceCase& c = std::get<1>(GetParam());
  c.silence(s, parent);
  s->Play();
  s->PlayOneShot();
  s->Play(0.1f);
  EXPECT_EQ(s->instanceCount(), 0);
  // Long enough to pass the 0.1 s delay, so a start that was queued instead of refused would show
  // up.
  w.Run(0.2f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioSilenceTest, SilencingStopsPlayingAndPendingSoundsForGood) {
  const SilenceCase& c = std::get<1>(GetParam());
  s->Play();
  s->PlayOneShot();
  // This source sits on a child of the silenced object and is still waiting, so it shows whether
  // silencing reaches down the hierarchy and cancels pending starts.
  auto delayed = w.MakeSource(kTone1s, s->object());
  delayed->Play(0.3f);
  c.silence(s, parent);
  EXPECT_EQ(s->instanceCount(), 0);
  if (c.silencesChildren) {
    EXPECT_EQ(delayed->instanceCount(), 0);
  }
  c.restore(s, parent);
  EXPECT_FALSE(s->isPlaying());  // coming back does not resume
  w.Run(0.5f);
  EXPECT_FALSE(s->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSilenceTest,
                         ::testing::Combine(::testing::Values(Backend::Null, Backend::Device),
                                            ::testing::ValuesIn(kSilenceCases)),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, and must
                           // differ within the suite; this gives names such as
                           // Null_DeactivateParent.
                           return std::string(std::get<0>(info.param) == Backend::Null ? "Null_" : "Device_") +
                                  std::get<1>(info.param).name;
                         });

TEST_P(AudioSourceTest, PlayOnEnableStartsEachActivation) {
  ObjectRef o = w.world->CreateObject("Music");
  // Inactive before the source is added, so the clip and playOnEnable are both set by the time the
  // activation below starts it.
  o->SetActive(false);
  auto s = o->AddComponent<AudioSource>();
  s->SetClip(kBlip250ms);
  s->playOnEnable = true;
  EXPECT_FALSE(s->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_P(AudioSourceTest, RemovedSourceLeavesNoVoiceBehind) {
  auto s = w.MakeSource(kTone1s);
  s->loop = true;
  s->Play();
  s->PlayOneShot();
  w.world->Destroy(s->object());
  w.Run(0.1f);
  // The looping sound would never end by itself and the one-shot lasts 1 s, so after 0.1 s only
  // the removal can have brought the count to zero.
  EXPECT_EQ(w.audio->voiceCount(), 0u);
}

TEST_P(AudioSourceTest, MissingFileLogsOnceAndPlaysNothing) {
  auto a = w.MakeSource("assets/sound/test/no_such_sound.wav");
  auto b = w.MakeSource("assets/sound/test/no_such_sound.wav");
  EXPECT_EQ(a->clip, b->clip);  // cached by path, failure included
  // A failed load still gives a clip object, one that is silent and has zero length, so callers
  // need not treat it as a missing clip.
  ASSERT_TRUE(a->clip);
  EXPECT_TRUE(a->clip->silent());
  EXPECT_EQ(a->clipLength(), 0.0f);
  int mentions = 0;
  for (const auto& line : w.log.lines) mentions += line.find("no_such_sound.wav") != std::string::npos;
  // Two sources asked for the file, but the second found the cached failure and logged nothing.
  EXPECT_EQ(mentions, 1);
  a->Play();
  a->PlayOneShot();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(w.audio->voiceCount(), 0u);
}

TEST_P(AudioSourceTest, SourceWithoutClipIsSilent) {
  ObjectRef o = w.world->CreateObject("Empty");
  auto s = o->AddComponent<AudioSource>();
  s->Play();
  s->PlayOneShot();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->length(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest, ::testing::Values(Backend::Null, Backend::Device), BackendName);

}  // namespace
}  // namespace zz::test
