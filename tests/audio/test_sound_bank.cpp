// The sound bank: its entries load through the audio system like files, with their true lengths on
// either backend; renders are cached on disk and only made when a device needs them; broken recipe
// files are reported and skipped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio_test_world.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth_recipes.h"

namespace zz::test {
namespace {

namespace fs = std::filesystem;

// A content root of its own with the given recipe files, and a cache folder beside it.
class TempContent {
 public:
  // The process id keeps parallel test runs apart and the counter keeps instances within one
  // process apart. The cache path is set but its folder is not created, so a test can find it
  // absent, fill it, or put a plain file in its place.
  TempContent() {
    root = fs::temp_directory_path() / ("zz-bank-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    fs::create_directories(root / "data/audio");
    cache = (root / "cache").string();
  }
  // The cache lies under root, so it goes too. The error_code form keeps a failed removal from
  // throwing out of a destructor. Tests declare this object before their AudioWorld, so the world
  // is gone by the time the files are deleted.
  ~TempContent() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // A copy would share root, and the first of the two to be destroyed would delete the folder
  // under the other.
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line runs. Writing the same name again replaces the old content, which the changed-recipe
  // tests rely on.
  void Write(const char* file, const std::string& text) { std::ofstream(root / "data/audio" / file) << text; }
  // A cache folder that does not exist yet counts as empty rather than as an error. Directory
  // order is unspecified, so taking element 0 makes sense only after checking that there is one
  // file.
  std::vector<fs::path> CachedFiles() const {
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_directory(fs::path(cache) / "audio", ec))
      for (const auto& f : fs::directory_iterator(fs::path(cache) / "audio")) files.push_back(f.path());
    return files;
  }

  fs::path root;
  std::string cache;

 private:
  static inline int counter_ = 0;
};

// Slot 3 stands before slot 1 so that sorting shows. Other tests edit this text by searching for
// 600 and for the 0.25 duration, whose first matches must stay in the blip.
const char* kSounds = R"({"sounds": [
  {"slot": 3, "name": "blip", "volume": 0.5, "layers": [{"wave": "sine", "freq": 600, "dur": 0.25}]},
  {"slot": 1, "name": "thud", "layers": [{"wave": "noise", "dur": 0.1, "lp": 400}]}]})";
// Two bars of four beats at 120 bpm last 2 * 4 * 0.5 s = 4 s, the track length the tests expect.
const char* kMusic = R"({"sampleRate": 22050, "tracks": [
  {"track": 2, "name": "tune", "bpm": 120,
   "instruments": {"lead": {"wave": "triangle"}},
   "sections": {"A": {"bars": 2, "parts": {"lead": "C5/4 E5 G5 C6"}}},
   "order": ["A"]}]})";

TEST(SoundBank, EntriesAreSortedAndFoundByIndex) {
  TempContent c;
  c.Write("sounds.json", kSounds);
  c.Write("music.json", kMusic);
  AudioWorld w(c.root.string());
  SoundBank bank = SoundBank::Load(*w.world);
  // A fatal check, because the next lines index into the list.
  ASSERT_EQ(bank.sounds().size(), 2u);
  EXPECT_EQ(bank.sounds()[0].index, 1);
  EXPECT_EQ(bank.sounds()[1].name, "blip");
  ASSERT_NE(bank.Sound(3), nullptr);
  EXPECT_FLOAT_EQ(bank.Sound(3)->volume, 0.5f);
  EXPECT_FALSE(bank.Sound(3)->loop);
  // A gap between used slots and a negative index both give null, so callers can ask for any
  // number and test the result.
  EXPECT_EQ(bank.Sound(2), nullptr);
  EXPECT_EQ(bank.Sound(-1), nullptr);
  ASSERT_NE(bank.Track(2), nullptr);
  EXPECT_TRUE(bank.Track(2)->loop);
  EXPECT_FLOAT_EQ(bank.Track(2)->length, 4.0f);
  EXPECT_EQ(bank.Track(0), nullptr);
  EXPECT_TRUE(w.log.lines.empty()) << w.LastLog();
}

// No device is opened here, so the lengths have to come from the recipes: exactly 0.25 s and 4 s,
// with no rendered samples to count.
TEST(SoundBank, HeadlessClipsHaveTheirLengthWithoutBeingMade) {
  TempContent c;
  c.Write("sounds.json", kSounds);
  c.Write("music.json", kMusic);
  AudioWorld w(c.root.string());
  w.audio->SetCacheDir(c.cache);
  SoundBank bank = SoundBank::Load(*w.world);
  auto blip = w.MakeSource(bank.Sound(3)->clipPath.c_str());
  EXPECT_FLOAT_EQ(blip->clipLength(), 0.25f);
  blip->Play();
  // 0.2 s is short of the 0.25 s clip and the further 0.1 s takes it to 0.3 s, so the source must
  // stop between the two checks.
  w.Run(0.2f);
  EXPECT_TRUE(blip->isPlaying());
  w.Run(0.1f);
  EXPECT_FALSE(blip->isPlaying());
  EXPECT_FLOAT_EQ(w.audio->LoadClip(bank.Track(2)->clipPath)->length(), 4.0f);
  EXPECT_TRUE(c.CachedFiles().empty()) << "nothing is rendered without a device";
}

TEST(SoundBank, ADeviceGetsTheRenderAndTheCacheServesTheNextRun) {
  TempContent c;
  c.Write("sounds.json", kSounds);
  c.Write("music.json", kMusic);
  {
    // The inner scope destroys this world before the second one is built, so nothing rendered in
    // memory carries over and the second run has just the disk to go on.
    AudioWorld w(c.root.string());
    if (!w.UseDevice()) GTEST_SKIP() << w.LastLog();
    w.audio->SetCacheDir(c.cache);
    SoundBank bank = SoundBank::Load(*w.world);
    auto blip = w.MakeSource(bank.Sound(3)->clipPath.c_str());
    EXPECT_FALSE(blip->clip->hasChunk()) << "made on first play, not at load";
    blip->Play();
    EXPECT_TRUE(blip->clip->hasChunk());
    // A rendered clip is a whole number of samples, hence a tolerance where the headless test
    // compares for equality.
    EXPECT_NEAR(blip->clipLength(), 0.25f, 0.001f);
    // One file, although the bank holds three entries: the thud and the tune were not played and
    // so were not rendered.
    EXPECT_EQ(c.CachedFiles().size(), 1u);
  }
  // The cached file is damaged: the next run renders again, plays, and repairs it.
  ASSERT_EQ(c.CachedFiles().size(), 1u);
  const fs::path cached = c.CachedFiles()[0];
  const auto goodSize = fs::file_size(cached);
  // The file keeps its name, so the damage can be noticed only by reading the content, not by
  // looking up the hash.
  fs::resize_file(cached, 100);
  AudioWorld w(c.root.string());
  // This asserts instead of skipping because a device already opened in the first block.
  ASSERT_TRUE(w.UseDevice());
  w.audio->SetCacheDir(c.cache);
  SoundBank bank = SoundBank::Load(*w.world);
  auto blip = w.MakeSource(bank.Sound(3)->clipPath.c_str());
  blip->Play();
  EXPECT_TRUE(blip->clip->hasChunk());
  // The same recipe renders to the same number of samples, so a repaired file has its old size
  // again.
  EXPECT_EQ(fs::file_size(cached), goodSize);
  EXPECT_FALSE(w.log.Contains("cannot"));
}

TEST(SoundBank, ACacheThatCannotBeWrittenIsReportedAndTheSoundStillPlays) {
  TempContent c;
  c.Write("sounds.json", kSounds);
  c.Write("music.json", kMusic);
  // With a plain file at this path, no audio folder can be created below it, and writing the
  // render must fail.
  std::ofstream(c.cache) << "a file where the cache folder should be";
  AudioWorld w(c.root.string());
  if (!w.UseDevice()) GTEST_SKIP() << w.LastLog();
  w.audio->SetCacheDir(c.cache);
  SoundBank bank = SoundBank::Load(*w.world);
  auto blip = w.MakeSource(bank.Sound(3)->clipPath.c_str());
  blip->Play();
  EXPECT_TRUE(blip->clip->hasChunk());
  EXPECT_TRUE(w.log.Contains("the sound cache cannot be written")) << w.LastLog();
}

TEST(SoundBank, RendersNoRecipeUsesAreClearedFromTheCache) {
  TempContent c;
  c.Write("sounds.json", kSounds);
  c.Write("music.json", kMusic);
  const fs::path audio = fs::path(c.cache) / "audio";
  fs::create_directories(audio);
  synth::RecipeSet set = synth::ReadRecipes(c.root.string());
  // The render of a recipe still in use. Its content is a single letter and it must survive all
  // the same, which shows that pruning goes by file name.
  const std::string current = SoundBank::CachePath(c.cache, set.sounds.at(0).hash);
  for (const char* name : {"00000000deadbeef.wav", "00000000deadbeef.wav.part", "notes.txt"})
    std::ofstream(audio / name) << "x";
  std::ofstream(current) << "x";
  {
    AudioWorld w(c.root.string());
    w.audio->SetCacheDir(c.cache);
    // The bank itself is dropped at once; what counts is the pruning that loading does on disk,
    // here without a device.
    SoundBank::Load(*w.world);
  }
  EXPECT_FALSE(fs::exists(audio / "00000000deadbeef.wav"));
  EXPECT_FALSE(fs::exists(audio / "00000000deadbeef.wav.part"));
  EXPECT_TRUE(fs::exists(audio / "notes.txt")) << "only our own renders are touched";
  EXPECT_TRUE(fs::exists(current));
  // With a broken file nothing is pruned: its renders may be wanted again once it is fixed.
  std::ofstream(audio / "00000000deadbeef.wav") << "x";
  c.Write("music.json", "{");
  AudioWorld w(c.root.string());
  w.audio->SetCacheDir(c.cache);
  SoundBank::Load(*w.world);
  EXPECT_TRUE(fs::exists(audio / "00000000deadbeef.wav"));
}

TEST(SoundBank, AChangedRecipeIsNotServedTheOldRender) {
  TempContent c;
  c.Write("sounds.json", kSounds);
  c.Write("music.json", kMusic);
  // Reads the recipe files afresh on each call, so the second call sees the rewritten text.
  // Element 1 has to be the blip, since that is the entry whose pitch changes below.
  auto cacheKey = [&] {
    synth::RecipeSet set = synth::ReadRecipes(c.root.string());
    return SoundBank::CachePath(c.cache, set.sounds.at(1).hash);
  };
  const std::string before = cacheKey();
  std::string changed = kSounds;
  changed.replace(changed.find("600"), 3, "700");
  c.Write("sounds.json", changed);
  EXPECT_NE(cacheKey(), before);
}

TEST(SoundBank, LoadingAgainKeepsWhatIsPlayingAndTakesChangedRecipes) {
  TempContent c;
  c.Write("sounds.json", kSounds);
  c.Write("music.json", kMusic);
  AudioWorld w(c.root.string());
  // The test runs with or without a device; just the check for actual sound depends on one.
  const bool device = w.UseDevice();
  SoundBank bank = SoundBank::Load(*w.world);
  auto tune = w.MakeSource(bank.Track(2)->clipPath.c_str());
  tune->loop = true;
  tune->group = AudioGroup::Music;
  tune->Play();
  auto blip = w.MakeSource(bank.Sound(3)->clipPath.c_str());
  // The same recipes again (the options manager and a test may both load the bank): the track plays on
  // with the sound it had.
  SoundBank::Load(*w.world);
  EXPECT_TRUE(tune->isPlaying());
  if (device) {
    EXPECT_TRUE(tune->clip->hasSound());
  }
  // A changed recipe gives the clip already handed out its new length.
  std::string longer = kSounds;
  // The 11 characters replaced are the whole key and value text. The first match is the blip, so
  // the tune's recipe stays as it was and the tune must play on.
  longer.replace(longer.find("\"dur\": 0.25"), 11, "\"dur\": 0.50");
  c.Write("sounds.json", longer);
  SoundBank::Load(*w.world);
  EXPECT_FLOAT_EQ(blip->clipLength(), 0.5f);
  EXPECT_TRUE(tune->isPlaying());
}

// One row of the table below. A null sounds or music means that the file is not written at all;
// what becomes part of the test name, so it may hold only letters, digits and underscores.
struct BrokenFiles {
  const char* what;
  const char* sounds;
  const char* music;
  const char* message;
  size_t soundsLeft, tracksLeft;
};

class SoundBankBroken : public ::testing::TestWithParam<BrokenFiles> {};

TEST_P(SoundBankBroken, LogsTheFileAndFieldAndLoadsTheRest) {
  const BrokenFiles& p = GetParam();
  TempContent c;
  if (p.sounds) c.Write("sounds.json", p.sounds);
  if (p.music) c.Write("music.json", p.music);
  AudioWorld w(c.root.string());
  SoundBank bank = SoundBank::Load(*w.world);
  EXPECT_TRUE(w.log.Contains(p.message)) << w.LastLog();
  EXPECT_EQ(bank.sounds().size(), p.soundsLeft);
  EXPECT_EQ(bank.music().size(), p.tracksLeft);
}

// The two files fail separately: a missing or rejected sounds file still leaves the one track, and
// a truncated music file leaves both sounds. Within a file a bad entry costs only itself, so
// OneBadSound keeps slot 4.
INSTANTIATE_TEST_SUITE_P(
    Files, SoundBankBroken,
    ::testing::Values(
        BrokenFiles{"MissingSoundFile", nullptr, kMusic, "data/audio/sounds.json: cannot be read", 0, 1},
        BrokenFiles{"TruncatedMusicFile", kSounds, "{\"tracks\": [{", "data/audio/music.json: not valid JSON", 2, 0},
        BrokenFiles{"OneBadSound",
                    R"({"sounds": [{"slot": 3, "name": "blip", "layers": [{"wave": "sine", "freq": -5, "dur": 0.25}]},
                                   {"slot": 4, "name": "ok", "layers": [{"wave": "sine", "freq": 500, "dur": 0.25}]}]})",
                    kMusic, "data/audio/sounds.json: sounds[0].layers[0].freq: must be", 1, 1},
        BrokenFiles{"BadFileSetting", R"({"sampleRate": 5, "sounds": []})", kMusic,
                    "data/audio/sounds.json: sampleRate: must be in 8000..96000", 0, 1}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace zz::test
