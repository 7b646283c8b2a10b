// Streamed clips: what a stream plays is, sample for sample, what the whole clip converted for the
// device held; it keeps its place while its samples are made; a music track in the game streams,
// made off the game thread and read back from the sound cache.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio_test_world.h"
#include "engine/audio/clip_stream.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth_music.h"
#include "engine/audio/synth_recipes.h"
#include "engine/audio/synth_wav.h"

namespace zz::test {
namespace {

namespace fs = std::filesystem;

// The shortest track of the game's own music.
const synth::MusicRecipe& ShortestTrack() {
  // The recipes are read on the first call and kept until the process ends, so the reference
  // handed back stays valid. The set must hold at least one track, because min_element of an empty
  // range gives its end, which may not be dereferenced.
  static const synth::RecipeSet set = synth::ReadRecipes(ZZ_SOURCE_ROOT);
  return *std::min_element(set.music.begin(), set.music.end(), [](const auto& a, const auto& b) {
    return synth::MusicFrames(a) < synth::MusicFrames(b);
  });
}

// The process id in the name keeps two runs of the tests at the same time from writing over each
// other's files.
fs::path TempPath(const std::string& name) {
  return fs::temp_directory_path() / ("zz-stream-" + std::to_string(::getpid()) + "-" + name);
}

// Everything a stream plays over `frames` device frames, asked for in uneven pieces as a device does.
std::vector<int16_t> Play(ClipStream& stream, size_t frames, int channels, bool loop) {
  std::vector<int16_t> out(frames * static_cast<size_t>(channels));
  size_t done = 0;
  // Pieces run 1, 4, 13, 40, 121, 364, 1093, 3280, 1655 and so on. The modulo keeps them between 1
  // and 4093, so the loop moves on at each turn, and most piece ends fall at odd places in the
  // stream.
  for (size_t piece = 1; done < frames; piece = piece * 3 % 4093 + 1) {
    const size_t n = std::min(piece, frames - done);
    // The third argument is the frame the piece starts at, so the caller carries the position. It
    // counts frames, while the offset into `out` counts samples and is therefore multiplied by the
    // channels.
    stream.Fill(out.data() + done * static_cast<size_t>(channels), n, done, loop);
    done += n;
  }
  return out;
}

struct StreamCase {
  const char* what;
  int deviceRate;
  int channels;
  bool fromFile;
};

class ClipStreamSamples : public ::testing::TestWithParam<StreamCase> {};

TEST_P(ClipStreamSamples, AreTheWholeClipsConvertedForTheDevice) {
  const StreamCase& p = GetParam();
  const synth::MusicRecipe& track = ShortestTrack();
  const int rate = track.settings.sampleRate;
  std::vector<int16_t> mono = synth::RenderMusic(track);
  ASSERT_FALSE(mono.empty());
  const std::vector<int16_t> whole = synth::ConvertMono(mono, rate, p.deviceRate, p.channels);
  const size_t frames = whole.size() / static_cast<size_t>(p.channels);

  const fs::path file = TempPath(std::string(p.what) + ".wav");
  // Called once for each of the two streams, since Provide takes the samples over. In the file
  // cases the WAV is written anew before it is opened, and a failed write shows its reason.
  auto makeSamples = [&]() -> std::unique_ptr<MonoSamples> {
    if (!p.fromFile) return MonoSamples::InMemory(mono, rate);
    std::string error;
    EXPECT_TRUE(synth::WriteFile(file.string(), synth::EncodeWav(mono, rate), error)) << error;
    return MonoSamples::FromWavFile(file.string(), error);
  };
  // Looping: the clip again and again, seam included.
  ClipStream looped(p.deviceRate, p.channels);
  // Without a prior Provide the stream would be silent, so the samples go in before the first
  // Fill.
  looped.Provide(makeSamples());
  ASSERT_TRUE(looped.ready());
  EXPECT_EQ(looped.deviceFrames(), frames);
  // Two full passes and a third of another cross the seam twice. With 900 frames in stereo that is
  // 2100 frames, or 4200 samples.
  std::vector<int16_t> heard = Play(looped, frames * 2 + frames / 3, p.channels, true);
  std::vector<int16_t> expected = whole;
  expected.insert(expected.end(), whole.begin(), whole.end());
  // The remainder is worked out while `expected` holds just two passes. In the 900-frame stereo
  // example that is 4200 - 3600 = 600 samples, the first 300 frames of the third pass.
  expected.insert(expected.end(), whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(heard.size() - expected.size()));
  EXPECT_TRUE(heard == expected) << "the stream differs from the whole clip";
  // Once through: the clip, then silence.
  ClipStream once(p.deviceRate, p.channels);
  once.Provide(makeSamples());
  // The 500 frames past the end must come out as zeros. A stream that wrapped round, or left the
  // buffer as it was after the last sample, would be caught here or on other data.
  heard = Play(once, frames + 500, p.channels, false);
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), heard.begin()));
  EXPECT_TRUE(std::all_of(heard.begin() + static_cast<std::ptrdiff_t>(whole.size()), heard.end(),
                          [](int16_t s) { return s == 0; }));
  // The form of remove with an error code does not throw, so the cases that play from memory and
  // write no file pass through here too.
  std::error_code ec;
  fs::remove(file, ec);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ClipStreamSamples,
    ::testing::Values(StreamCase{"memory-same-rate-stereo", 44100, 2, false},
                      StreamCase{"file-same-rate-stereo", 44100, 2, true},
                      StreamCase{"file-48k-stereo", 48000, 2, true},
                      StreamCase{"memory-22k-mono", 22050, 1, false}),
    [](const auto& info) {
      std::string n = info.param.what;
      // Test names may hold only letters, digits and underscores, so "file-48k-stereo" becomes
      // "file_48k_stereo".
      std::replace(n.begin(), n.end(), '-', '_');
      return n;
    });

TEST(ClipStream, PlaysSilenceUntilItsSamplesComeAndKeepsItsPlace) {
  std::vector<int16_t> mono(3000);
  // A sawtooth from -1000 up to at most 999: sample 285 is 995 and sample 286 drops to -998.
  // Neighbours differ, so a stream that is off by even one frame does not match.
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<int16_t>(i * 7 % 2000 - 1000);
  const std::vector<int16_t> whole = synth::ConvertMono(mono, 22050, 22050, 2);
  ClipStream s(22050, 2);
  // Filled with ones, so the check for silence fails if Fill returns without writing.
  std::vector<int16_t> out(200, 1);
  s.Fill(out.data(), 100, 0, true);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; }));
  // The length is unknown until the samples arrive, and reads as 0 up to then.
  EXPECT_EQ(s.deviceFrames(), 0u);
  s.Provide(MonoSamples::InMemory(mono, 22050));
  // Frame 100 onwards, where a track started at the same time as this one is now.
  s.Fill(out.data(), 100, 100, true);
  // Frame 100 of a stereo clip starts at sample 200. A stream that began at its first frame when
  // the samples came, rather than at the frame asked for, would fail here.
  EXPECT_TRUE(std::equal(out.begin(), out.end(), whole.begin() + 200));
}

TEST(ClipStream, WhatCannotBeMadeOrReadStaysSilent) {
  ClipStream s(44100, 2);
  // A null clip tells the stream that the making failed. It then counts as finished but not ready,
  // which sets it apart from a stream still waiting, and Fill goes on writing zeros.
  s.Provide(nullptr);
  EXPECT_TRUE(s.finished());
  EXPECT_FALSE(s.ready());
  std::vector<int16_t> out(64, 1);
  s.Fill(out.data(), 32, 0, true);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t v) { return v == 0; }));

  const fs::path file = TempPath("broken.wav");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is read below. The text is 72 bytes long, so its length alone gives no ground to
  // refuse it.
  std::ofstream(file) << "not a sound at all, but long enough to have a header of forty-four bytes";
  std::string error;
  EXPECT_EQ(MonoSamples::FromWavFile(file.string(), error), nullptr);
  EXPECT_NE(error.find("not a sound"), std::string::npos) << error;
  EXPECT_EQ(MonoSamples::FromWavFile(TempPath("missing.wav").string(), error), nullptr);
  std::error_code ec;
  fs::remove(file, ec);
}

// Open files of this process, where the system lists them; -1 elsewhere.
int OpenFiles() {
  std::error_code ec;
  // Walking the directory itself holds a descriptor open, which is listed with the rest. The count
  // is therefore one too high in the same way at each call, and only the difference between two
  // calls tells anything.
  fs::directory_iterator it("/proc/self/fd", ec);
  if (ec) return -1;
  return static_cast<int>(std::distance(it, fs::directory_iterator{}));
}

TEST(ClipStream, AClipsFileIsOpenOnlyWhileItIsReadThrough) {
  if (OpenFiles() < 0) GTEST_SKIP() << "no list of open files here";
  // Three blocks and a bit: read through in several pieces.
  std::vector<int16_t> mono(ClipStream::kBlockFrames * 3 + 100);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<int16_t>(i * 13 % 4000 - 2000);
  const std::vector<int16_t> whole = synth::ConvertMono(mono, 22050, 22050, 1);
  const fs::path file = TempPath("open-while-read.wav");
  std::string error;
  ASSERT_TRUE(synth::WriteFile(file.string(), synth::EncodeWav(mono, 22050), error)) << error;

  // Taken before the stream exists, as the level that the later counts are measured against.
  const int before = OpenFiles();
  ClipStream s(22050, 1);
  s.Provide(MonoSamples::FromWavFile(file.string(), error));
  ASSERT_TRUE(s.ready()) << error;
  EXPECT_EQ(OpenFiles(), before) << "a clip made ahead and not heard holds no file";
  std::vector<int16_t> out(whole.size());
  // Stops short of the end, so the file has to stay open for the rest. The clip is mono, so sample
  // counts serve as frame counts from here on.
  s.Fill(out.data(), 1000, 0, false);
  EXPECT_EQ(OpenFiles(), before + 1) << "a clip being heard reads from its file";
  // Picks up at frame 1000, where the last piece ended. Reaching the last frame is what lets the
  // file go, with the stream itself still alive.
  s.Fill(out.data() + 1000, whole.size() - 1000, 1000, false);
  EXPECT_EQ(OpenFiles(), before) << "a clip heard to its end lets its file go";
  EXPECT_TRUE(out == whole);
  // Heard again (a loop comes round): it opens the file again and plays the same.
  std::vector<int16_t> again(whole.size());
  // The position keeps counting up across passes: with looping on, a start equal to the clip's
  // length means frame 0 of the second pass.
  s.Fill(again.data(), again.size(), whole.size(), true);
  EXPECT_TRUE(again == whole);
  std::error_code ec;
  fs::remove(file, ec);
}

TEST(ClipStream, AStoppedRenderGivesUpAndAnUnstoppedOneIsTheRender) {
  const synth::MusicRecipe& track = ShortestTrack();
  std::atomic<bool> stop{false};
  // With the flag down, the stoppable render must match the plain one sample for sample, so either
  // can fill the cache or a test's expected data.
  EXPECT_EQ(synth::RenderMusicStoppable(track, stop), synth::RenderMusic(track));
  stop = true;
  // A stopped render hands back an empty vector and not the part made so far, so a caller can tell
  // it from a finished track by its size alone.
  EXPECT_TRUE(synth::RenderMusicStoppable(track, stop).empty());
}

TEST(ClipStream, TheGamesMusicStreamsFromTheSoundCache) {
  const fs::path cache = TempPath("cache");
  {
    // The first run lives in a block of its own because only one world can hold the device: this
    // one has to be gone before the second world below opens it.
    AudioWorld w;
    if (!w.UseDevice()) GTEST_SKIP() << w.LastLog();
    // Set before Play, which starts the render, so that the finished track is stored under this
    // directory.
    w.audio->SetCacheDir(cache.string());
    SoundBank bank = SoundBank::Load(*w.world);
    ASSERT_FALSE(bank.music().empty());
    const BankEntry& entry = bank.music().front();
    auto music = w.MakeSource(entry.clipPath.c_str());
    music->group = AudioGroup::Music;
    music->loop = true;
    music->Play();
    EXPECT_TRUE(music->isPlaying()) << "the voice runs while its samples are made";
    // The channel is taken as soon as Play returns, though the stream may still have only silence
    // to give.
    EXPECT_EQ(Mix_Playing(-1), 1);
    ASSERT_TRUE(music->clip->stream());
    EXPECT_FALSE(music->clip->hasChunk()) << "never held whole in the device's format";
    // The delay gives the rendering thread real time and Run steps the world by the same 10 ms.
    // The limit of 1000 turns, about ten seconds, makes a render that does not end fail below
    // instead of hanging the test.
    for (int i = 0; i < 1000 && w.audio->streamsInMaking() > 0; ++i) {
      SDL_Delay(10);
      w.Run(0.01f, 0.01f);
    }
    EXPECT_EQ(w.audio->streamsInMaking(), 0u);
    EXPECT_TRUE(music->clip->stream()->ready());
    ASSERT_TRUE(fs::is_directory(cache / "audio"));
    // One file, because only the track that was played is rendered, not the whole bank.
    EXPECT_EQ(std::distance(fs::directory_iterator(cache / "audio"), fs::directory_iterator()), 1)
        << "the render is kept for the next run";
    // At another pitch the track is made whole for that pitch.
    music->pitch = 1.5f;
    // Playing again replaces the running voice, so one channel is still in use afterwards.
    music->Play();
    EXPECT_TRUE(music->clip->hasChunk());
    EXPECT_EQ(Mix_Playing(-1), 1);
    music->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(w.log.Contains("cannot")) << w.LastLog();
  }
  // The next run reads the cached render: nothing to make, the stream is there at once.
  AudioWorld w;
  // A failure here is an error and not a skip: the device has already opened once in this test.
  ASSERT_TRUE(w.UseDevice());
  w.audio->SetCacheDir(cache.string());
  SoundBank bank = SoundBank::Load(*w.world);
  auto music = w.MakeSource(bank.music().front().clipPath.c_str());
  music->group = AudioGroup::Music;
  music->Play();
  // There is no waiting loop as in the first run. The stream must be ready straight after this
  // call, which works only if the cached file is used.
  w.audio->PrepareGeneratedClips();
  ASSERT_TRUE(music->clip->stream());
  EXPECT_TRUE(music->clip->stream()->ready());
  std::error_code ec;
  fs::remove_all(cache, ec);
}

TEST(ClipStream, ClosingTheWorldWhileMusicIsMadeDoesNotWait) {
  AudioWorld w;
  if (!w.UseDevice()) GTEST_SKIP() << w.LastLog();
  SoundBank bank = SoundBank::Load(*w.world);  // no cache: rendered now
  auto music = w.MakeSource(bank.music().back().clipPath.c_str());
  music->Play();
  EXPECT_EQ(w.audio->streamsInMaking(), 1u);
  // The render started by Play is still counted just before this call. Once it returns nothing may
  // be left in making, and the render given up must not be logged as a failure.
  w.audio->CloseDevice();
  EXPECT_EQ(w.audio->streamsInMaking(), 0u);
  EXPECT_FALSE(w.log.Contains("could not be made")) << "a stopped render is not a failure";
}

}  // namespace
}  // namespace zz::test
