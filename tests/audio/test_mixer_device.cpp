// What reaches the mixer when a device is open (SDL's dummy driver in tests).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <mutex>

#include "audio_test_world.h"
#include "engine/audio/mixer_backend.h"

namespace zz::test {
namespace {

class MixerDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the tests below may take an open device
    // for granted.
    if (!w.UseDevice()) GTEST_SKIP() << w.LastLog();
  }
  AudioWorld w;
};

TEST_F(MixerDeviceTest, SourcesSoundOnChannelsOfTheirGroup) {
  auto music = w.MakeSource(kTone1s);
  music->group = AudioGroup::Music;
  auto effect = w.MakeSource(kTone1s);
  music->Play();
  effect->Play();
  // Channels below kMusicChannels belong to music and the rest to effects, so the index of a busy
  // channel tells which group it serves.
  int musicChannels = 0, effectChannels = 0;
  for (int c = 0; c < MixerBackend::kChannels; ++c)
    if (Mix_Playing(c)) ++(c < MixerBackend::kMusicChannels ? musicChannels : effectChannels);
  EXPECT_EQ(musicChannels, 1);
  EXPECT_EQ(effectChannels, 1);
}

TEST_F(MixerDeviceTest, PauseAndStopReachTheChannel) {
  auto s = w.MakeSource(kTone1s);
  s->Play();
  s->PlayOneShot();
  // The one-shot takes a second channel beside the main voice, and pausing or stopping the source
  // must reach both. SDL_mixer counts a paused channel as playing, so only Stop brings this number
  // to 0.
  ASSERT_EQ(Mix_Playing(-1), 2);
  s->Pause();
  EXPECT_EQ(Mix_Paused(-1), 2);
  s->UnPause();
  EXPECT_EQ(Mix_Paused(-1), 0);
  s->Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerDeviceTest, DeactivatingCutsTheChannelOff) {
  auto s = w.MakeSource(kTone1s);
  // A looping sound cannot end by itself, so silence below can only come from the deactivation. No
  // frame is run in between: the channel is cut within SetActive.
  s->loop = true;
  s->Play();
  s->gameObject().SetActive(false);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerDeviceTest, VolumeFollowsTheSourceEachFrame) {
  auto s = w.MakeSource(kTone1s);
  s->volume = 0.5f;
  s->Play();
  int channel = -1;
  for (int c = 0; c < MixerBackend::kChannels; ++c)
    if (Mix_Playing(c)) channel = c;
  ASSERT_GE(channel, 0);
  // A volume of -1 asks SDL_mixer for the current value without changing it. Half of the maximum
  // of 128 is 64.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  s->volume = 0.0f;
  // A changed volume reaches the channel when the world runs a frame, not when the field is set.
  w.Run(0.05f);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  s->volume = 1.0f;
  // Mute wins over the volume: the source is at full volume here and the channel still goes to 0.
  s->mute = true;
  w.Run(0.05f);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
}

TEST_F(MixerDeviceTest, PitchedCopiesAreMadeOncePerPitch) {
  auto s = w.MakeSource(kBlip250ms);
  s->Play();
  // At normal pitch the clip's own samples are played and no copy is needed.
  EXPECT_EQ(s->clip->pitchedCopies(), 0u);
  s->pitch = 1.5f;
  s->Play();
  s->PlayOneShot();
  // The copies belong to the clip and are keyed by pitch in hundredths, so Play and PlayOneShot at
  // 1.5 share one. 1.501 falls on the same key, while 0.7 needs a second copy.
  EXPECT_EQ(s->clip->pitchedCopies(), 1u);
  s->pitch = 1.501f;  // the same hundredth
  s->Play();
  EXPECT_EQ(s->clip->pitchedCopies(), 1u);
  s->pitch = 0.7f;
  s->Play();
  EXPECT_EQ(s->clip->pitchedCopies(), 2u);
}

TEST_F(MixerDeviceTest, ManySoundsAtOnceRunOutOfChannelsQuietly) {
  auto s = w.MakeSource(kTone1s);
  for (int i = 0; i < MixerBackend::kChannels; ++i) s->PlayOneShot();
  EXPECT_EQ(s->instanceCount(), MixerBackend::kChannels);  // states are kept even when unheard
  // Effects may not take the music channels, so as many one-shots as kMusicChannels find no room.
  // They go unheard, and the log says so.
  EXPECT_EQ(Mix_Playing(-1), MixerBackend::kChannels - MixerBackend::kMusicChannels);
  EXPECT_TRUE(w.log.Contains("channel is busy"));
  // Music still finds a channel.
  auto music = w.MakeSource(kTone1s);
  music->group = AudioGroup::Music;
  music->Play();
  EXPECT_EQ(Mix_Playing(-1), MixerBackend::kChannels - MixerBackend::kMusicChannels + 1);
}

TEST_F(MixerDeviceTest, ASecondWorldStaysOnTheNullBackend) {
  AudioWorld other;
  // The fixture's world holds the device already. The second one is refused but still keeps time
  // for its sounds.
  EXPECT_FALSE(other.UseDevice());
  EXPECT_TRUE(other.log.Contains("already open"));
  auto s = other.MakeSource(kBlip250ms);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerDeviceTest, ClosingTheDeviceKeepsStatesRunning) {
  auto s = w.MakeSource(kTone1s);
  s->Play();
  w.Run(0.2f);
  w.audio->CloseDevice();
  EXPECT_FALSE(w.audio->hasDevice());
  EXPECT_FALSE(s->clip->hasChunk());
  EXPECT_TRUE(s->isPlaying());
  // 0.2 s before the close and 0.9 s after make 1.1 s, just past the end of a one-second tone. The
  // play position therefore carries on from where it was and does not start over.
  w.Run(0.9f);
  EXPECT_FALSE(s->isPlaying());
}

// Listens to the mixed output of the device.
struct OutputMeter {
  // SDL_mixer calls this on its audio thread, hence the lock around the totals. `length` is in
  // bytes, so there are length / 2 samples of 16 bits, with all channels counted together.
  static void Listen(void* self, Uint8* stream, int length) {
    auto& m = *static_cast<OutputMeter*>(self);
    std::lock_guard lock(m.mutex);
    const auto* s = reinterpret_cast<const int16_t*>(stream);
    for (int i = 0; i < length / 2; ++i) m.sum += static_cast<double>(s[i]) * s[i];
    m.count += length / 2;
  }
  // RMS of what plays during the next `ms` milliseconds, after `settleMs` for the filter to settle.
  double Measure(int settleMs, int ms) {
    // The waits are done without the lock; holding it would block the audio callback and nothing
    // would be measured. The totals are cleared after the settling time, so earlier sound does not
    // count.
    SDL_Delay(static_cast<Uint32>(settleMs));
    {
      std::lock_guard lock(mutex);
      sum = 0.0;
      count = 0;
    }
    SDL_Delay(static_cast<Uint32>(ms));
    std::lock_guard lock(mutex);
    // A device that delivered no buffer in the window reads as 0 instead of dividing by zero.
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
  }
  std::mutex mutex;
  double sum = 0.0;
  long count = 0;
};

class MixerFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!w.UseDevice()) GTEST_SKIP() << w.LastLog();
    Mix_SetPostMix(&OutputMeter::Listen, &meter);
  }
  // Unhooked before the members are destroyed, so the audio thread has no pointer left to a meter
  // that is gone.
  void TearDown() override { Mix_SetPostMix(nullptr, nullptr); }
  // Members are destroyed in reverse order, so this has to stay declared above `w`.
  OutputMeter meter;  // outlives the device, which closes with the world
  AudioWorld w;
};

TEST_F(MixerFilterTest, GroupCutoffFiltersWhatTheDevicePlays) {
  auto s = w.MakeSource(kTone1s);  // 440 Hz
  s->loop = true;
  s->Play();
  // A flat resonance keeps the filter from lifting the tone near the cutoff, so the levels below
  // depend on the cutoff alone.
  w.audio->SetFloat("soundRes", 0.707f);
  const double open = meter.Measure(100, 150);
  ASSERT_GT(open, 1000.0) << "the dummy device mixed nothing";
  // A change to the music group must leave the effect as loud as before, within 15 %. The same
  // cutoff on its own group then takes the 440 Hz tone, over four times higher, below a fifth.
  w.audio->SetFloat("musicFreq", 100.0f);  // the other group
  EXPECT_NEAR(meter.Measure(50, 150), open, 0.15 * open);
  w.audio->SetFloat("soundFreq", 100.0f);
  EXPECT_LT(meter.Measure(50, 150), 0.2 * open);
  w.audio->SetFloat("soundFreq", 22000.0f);
  EXPECT_NEAR(meter.Measure(50, 150), open, 0.15 * open);
}

TEST(MixerDeviceOpen, ClipsLoadedBeforeTheDeviceGetTheirSound) {
  AudioWorld w;
  auto s = w.MakeSource(kBlip250ms);
  // Without a device there is no output format to convert to, so the clip has no chunk. Opening
  // the device has to go back over the clips already loaded, or they would stay silent.
  EXPECT_FALSE(s->clip->hasChunk());
  if (!w.UseDevice()) GTEST_SKIP() << w.LastLog();
  EXPECT_TRUE(s->clip->hasChunk());
  EXPECT_NEAR(s->clipLength(), 0.25f, 1e-3f);
  s->Play();
  EXPECT_EQ(Mix_Playing(-1), 1);
}

}  // namespace
}  // namespace zz::test
