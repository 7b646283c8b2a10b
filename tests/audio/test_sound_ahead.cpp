// Sound effects made ahead: what a prepared sound plays is, sample for sample, what the same sound
// made on its first play held; one played before its turn is made at once; without a device nothing
// is made and the sounds still run.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "audio_test_world.h"
#include "engine/audio/clip_stream.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"
#include "engine/audio/synth_recipes.h"
#include "engine/audio/synth_wav.h"

namespace zz::test {
namespace {

const synth::SoundRecipe& RecipeOf(int slot) {
  static const synth::RecipeSet set = synth::ReadRecipes(ZZ_SOURCE_ROOT);
  return *std::find_if(set.sounds.begin(), set.sounds.end(), [slot](const auto& r) { return r.slot == slot; });
}

// Every sound of the bank on a source of its own, as the options manager holds them.
std::vector<Ref<AudioSource>> Sources(AudioWorld& w, const SoundBank& bank) {
  std::vector<Ref<AudioSource>> sources;
  for (const BankEntry& e : bank.sounds()) sources.push_back(w.MakeSource(e.clipPath.c_str()));
  return sources;
}

void AwaitStreams(AudioWorld& w) {
  for (int i = 0; i < 6000 && w.audio->streamsInMaking() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    w.Run(0.01f, 0.01f);
  }
}

TEST(SoundAhead, APreparedSoundPlaysTheSamplesOfOneMadeOnFirstPlay) {
  AudioWorld w;
  if (!w.UseDevice()) GTEST_SKIP() << w.LastLog();
  SoundBank bank = SoundBank::Load(*w.world);
  ASSERT_GE(bank.sounds().size(), 3u);
  std::vector<Ref<AudioSource>> sources = Sources(w, bank);
  w.audio->PrepareAhead();
  EXPECT_EQ(w.audio->streamsInMaking(), 1u) << "one thread makes them all";
  AwaitStreams(w);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
  // The first, the longest and the last sound of the bank.
  const auto longest = std::max_element(bank.sounds().begin(), bank.sounds().end(),
                                        [](const BankEntry& a, const BankEntry& b) { return a.length < b.length; });
  for (size_t i : {size_t{0}, static_cast<size_t>(longest - bank.sounds().begin()), bank.sounds().size() - 1}) {
    const BankEntry& e = bank.sounds()[i];
    SCOPED_TRACE(e.name);
    AudioClip& clip = *sources[i]->clip;
    ASSERT_TRUE(clip.stream());
    ASSERT_TRUE(clip.stream()->ready());
    const synth::SoundRecipe& recipe = RecipeOf(e.index);
    const std::vector<int16_t> whole =
        synth::ConvertMono(synth::RenderSound(recipe), recipe.settings.sampleRate, rate, channels);
    ASSERT_EQ(clip.stream()->deviceFrames() * static_cast<size_t>(channels), whole.size());
    std::vector<int16_t> streamed(whole.size());
    clip.stream()->Fill(streamed.data(), clip.stream()->deviceFrames(), 0, false);
    EXPECT_EQ(streamed, whole);
    sources[i]->Play();
    EXPECT_TRUE(sources[i]->isPlaying());
    EXPECT_FALSE(clip.hasChunk()) << "nothing made on the first play";
    sources[i]->Stop();
  }
  // At another pitch a prepared sound is made whole for that pitch, as before.
  sources[0]->pitch = 1.3f;
  sources[0]->Play();
  EXPECT_TRUE(sources[0]->clip->hasChunk());
  EXPECT_EQ(Mix_Playing(-1), 1);
  sources[0]->Stop();
  EXPECT_FALSE(w.log.Contains("cannot")) << w.LastLog();
}

TEST(SoundAhead, ASoundPlayedBeforeItsTurnIsMadeAtOnce) {
  AudioWorld w;
  if (!w.UseDevice()) GTEST_SKIP() << w.LastLog();
  SoundBank bank = SoundBank::Load(*w.world);  // no cache: each is rendered
  std::vector<Ref<AudioSource>> sources = Sources(w, bank);
  w.audio->PrepareAhead();
  // The last in line, played at once: its samples are there when Play returns, whoever made them.
  Ref<AudioSource> last = sources.back();
  last->Play();
  ASSERT_TRUE(last->clip->stream());
  EXPECT_TRUE(last->clip->stream()->ready());
  EXPECT_TRUE(last->isPlaying());
  EXPECT_EQ(Mix_Playing(-1), 1);
  AwaitStreams(w);
  EXPECT_EQ(w.audio->streamsInMaking(), 0u);
  for (const auto& s : sources) EXPECT_TRUE(s->clip->stream() && s->clip->stream()->ready()) << s->clip->path();
  // Closing the device with the making under way neither waits for it all nor reports a failure.
  w.audio->PrepareAhead();
  EXPECT_EQ(w.audio->streamsInMaking(), 0u) << "each is made ahead once";
  w.audio->CloseDevice();
  EXPECT_FALSE(w.log.Contains("could not be made")) << w.LastLog();
}

TEST(SoundAhead, WithoutADeviceNothingIsMadeAndSoundsStillRun) {
  AudioWorld w;  // null backend
  SoundBank bank = SoundBank::Load(*w.world);
  std::vector<Ref<AudioSource>> sources = Sources(w, bank);
  w.audio->PrepareAhead();
  EXPECT_EQ(w.audio->streamsInMaking(), 0u);
  Ref<AudioSource> first = sources.front();
  first->Play();
  EXPECT_TRUE(first->isPlaying());
  EXPECT_FALSE(first->clip->hasSound());
  w.Run(first->clipLength() + 0.1f);
  EXPECT_FALSE(first->isPlaying()) << "it ends on time, heard or not";
}

}  // namespace
}  // namespace zz::test
