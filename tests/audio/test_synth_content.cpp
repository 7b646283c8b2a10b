// The game's own recipe files: every sound slot the game plays and every music track exists, renders
// to something audible, unclipped and of a sensible length, and the music loops without a click.
// Each slot and track is its own test case, so each renders only its own sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/synth_recipes.h"

namespace zz::synth {
namespace {

// Reads the recipes from the source tree on the first call and keeps them for the life of the
// process. The look-ups below hand out pointers into this set, so it must stay unchanged once
// loaded.
const RecipeSet& Content() {
  static const RecipeSet set = ReadRecipes(ZZ_SOURCE_ROOT);
  return set;
}

// Walks the list and returns the first match, or null when no recipe has that slot, so the caller
// must check before using the result.
const SoundRecipe* FindSound(int slot) {
  for (const auto& s : Content().sounds)
    if (s.slot == slot) return &s;
  return nullptr;
}

const MusicRecipe* FindTrack(int track) {
  for (const auto& m : Content().music)
    if (m.track == track) return &m;
  return nullptr;
}

// Turns an amplitude relative to full scale into decibels: 1.0 gives 0, 0.5 gives about -6. Zero
// has no logarithm, so silence is pinned to -120 and can still be compared with a limit.
double Db(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -120.0; }

// Each sample is widened to int before its sign is dropped, because -32768 has no positive
// counterpart in 16 bits. That sample gives exactly 0 dB; an empty buffer gives -120.
double PeakDb(const std::vector<int16_t>& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return Db(peak / 32768.0);
}

// Root mean square level of the half-open range [from, to). The caller keeps `to` within the
// buffer. An empty range divides by 1 instead of 0 and comes out as -120.
double RmsDb(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += (s[i] / 32768.0) * (s[i] / 32768.0);
  return Db(std::sqrt(sum / static_cast<double>(std::max<size_t>(to - from, 1))));
}

// Every slot the game plays, with what it is for.
struct Slot {
  int slot;
  const char* event;
};

// The slot numbers have gaps, so the table is walked entry by entry and never indexed by slot. An
// entry added here makes the test below demand a recipe for it; the event text only labels
// failures.
const Slot kSlots[] = {
    {0, "jump"},
    {2, "ball mode starts"},
    {3, "doughjutsu ends, revive"},
    {4, "arrow hits the floor"},
    {5, "training dummy hit"},
    {7, "shield lost"},
    {8, "donut eaten"},
    {10, "doughjutsu hit"},
    {13, "kunai thrown, ball attack, stack thrown"},
    {14, "heavy landing"},
    {15, "screen door"},
    {16, "speech blip, default voice"},
    {17, "button press"},
    {18, "explosion"},
    {19, "truck arrives"},
    {20, "chest opens"},
    {22, "not enough coins"},
    {23, "kunai hits water"},
    {24, "landing on water"},
    {26, "smoke puff"},
    {27, "voice 1"},
    {28, "voice 2"},
    {29, "voice 3"},
    {30, "countdown"},
    {31, "box closes"},
    {32, "door or hatch"},
    {33, "level cleared"},
    {34, "death flash"},
    {35, "sword slash"},
    {36, "level enter button"},
    {37, "voice 4"},
    {38, "item bought"},
    {40, "end-screen statistics"},
    {43, "end-screen coins burst"},
    {44, "shop panel opens"},
    {45, "inventory tab"},
    {47, "cannon fires"},
    {48, "archer draws"},
    {49, "archer shoots"},
    {52, "falcon enters"},
    {53, "Dode's second phase"},
    {55, "map figure vanishes"},
    {57, "a wave starts"},
    {58, "voice 5"},
    {59, "voice 6"},
    {60, "Dode's first phase"},
    {61, "Vuvi's death scene"},
    {62, "coin reaches the counter"},
    {64, "kunai hits a cloud"},
    {65, "Dode's fourth phase"},
    {66, "Dode smashes"},
    {67, "Dode's fourth phase, charge"},
    {68, "propeller arm shoots"},
    {70, "homing missile"},
    {71, "background submarine shoots"},
    {72, "Vuvi makes missiles"},
    {75, "moped rider throws a bomb"},
    {76, "barbarian slash"},
    {77, "jumpserker jumps"},
    {78, "tutorial dummy arrives"},
    {79, "reward screen opens"},
    {92, "revive"},
    {93, "roulette tick"},
    {94, "roulette stops"},
    {95, "winning segment"},
    {96, "hit: kunai"},
    {97, "hit: shuriken"},
    {98, "hit: chopsticks"},
    {99, "hit: fork"},
    {100, "hit: fish"},
    {101, "hit: hammer"},
    {102, "hit: money stack"},
    {103, "hit: boxing glove"},
    {104, "hit: baguette"},
    {105, "hit: paper plane"},
    {106, "hit: bone"},
    {107, "hit: lollipop"},
    {108, "hit: dummy scroll"},
    {109, "deflect off armour"},
    {110, "deflect off the floor"},
    {111, "punch, combo 1"},
    {112, "punch, combo 2"},
    {113, "punch, combo 3"},
    {114, "punch, combo 4"},
    {122, "horse knight attacks"},
    {125, "voice 7"},
    {126, "TV cutscene"},
    {127, "hub TV moves"},
    {128, "TV static"},
    {129, "chicken knight attacks"},
    {130, "cannon knight aims"},
    {131, "cannon knight fires"},
    {132, "hub TV switches off"},
    {133, "magnet picked up"},
    {134, "shield picked up"},
};

// Reading does not stop the test by itself: whatever the reader put in `problems` is reported
// here, one failure for each entry, so a single run shows the full list.
TEST(SynthContent, TheRecipeFilesLoadWithoutProblems) {
  for (const auto& p : Content().problems) ADD_FAILURE() << p;
}

// One case walks the whole table: the sounds render in well under a second together, and a process
// per slot would cost more than the rendering.
TEST(SynthContent, EverySlotIsAudibleCleanAndShort) {
  for (const Slot& slot : kSlots) {
    SCOPED_TRACE("slot " + std::to_string(slot.slot) + " (" + slot.event + ")");
    const SoundRecipe* r = FindSound(slot.slot);
    if (!r) {
      // A missing recipe fails this slot only, and the loop goes on so that the remaining slots
      // are still checked.
      ADD_FAILURE() << "no recipe";
      continue;
    }
    EXPECT_GT(r->volume, 0.0f);
    std::vector<int16_t> s = RenderSound(*r);
    // Ends the whole test, not just this slot: an empty buffer has no front or back sample and
    // would make the average below divide by zero.
    ASSERT_FALSE(s.empty());
    const double seconds = static_cast<double>(s.size()) / r->settings.sampleRate;
    EXPECT_GE(seconds, 0.015);
    EXPECT_LE(seconds, 3.6) << "a sound, not a track";
    // -0.5 dB is about 0.944 of full scale, a sample value near 30935, so a sound pushed to the
    // 16-bit limit fails.
    EXPECT_LT(PeakDb(s), -0.5) << "clipping";
    // The loudest 100 ms carries the sound.
    const size_t window = std::min(s.size(), static_cast<size_t>(r->settings.sampleRate / 10));
    double loudest = -120.0;
    // Windows overlap by three quarters, so a short burst is not split between two of them and
    // measured too low. At 48000 Hz the window is 4800 samples and the step 1200. A sound shorter
    // than 100 ms is measured whole, and the step of at least 1 keeps the loop moving for tiny
    // windows.
    for (size_t at = 0; at + window <= s.size(); at += std::max<size_t>(window / 4, 1))
      loudest = std::max(loudest, RmsDb(s, at, at + window));
    EXPECT_GT(loudest, -24.0) << "too quiet";
    // Starting and ending on exactly zero means there is no step from or to silence, which would
    // be heard as a click.
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
    double sum = 0.0;
    for (int16_t v : s) sum += v;
    // The mean of the samples may be off zero by at most 0.2 % of full scale, about 65 sample
    // units, in either direction.
    EXPECT_LT(std::abs(sum / static_cast<double>(s.size())) / 32768.0, 0.002) << "DC offset";
  }
}

// The parameter is the track number, looked up anew in each case.
class SynthContentTrack : public ::testing::TestWithParam<int> {};

TEST_P(SynthContentTrack, IsAudibleUnclippedAndLoopsWithoutAClick) {
  const MusicRecipe* m = FindTrack(GetParam());
  ASSERT_NE(m, nullptr) << "no recipe for music track " << GetParam();
  std::vector<int16_t> s = RenderMusic(*m);
  // Ties the computed length to the rendered one. The shop test further down compares lengths
  // through MusicFrames alone, without rendering, and leans on this.
  ASSERT_EQ(s.size(), MusicFrames(*m));
  const double seconds = static_cast<double>(s.size()) / m->settings.sampleRate;
  EXPECT_GE(seconds, 30.0);
  EXPECT_LE(seconds, 60.0);
  EXPECT_LT(PeakDb(s), -0.5);
  EXPECT_GT(RmsDb(s, 0, s.size()), -24.0);
  // No stretch of a second goes silent: the piece plays throughout.
  const size_t second = static_cast<size_t>(m->settings.sampleRate);
  // Whole seconds side by side, without overlap. A remainder shorter than a second at the end gets
  // no window of its own; it counts only in the overall level above.
  for (size_t at = 0; at + second <= s.size(); at += second)
    EXPECT_GT(RmsDb(s, at, at + second), -40.0) << "at " << at / second << " s";
  // The jump from the last sample to the first is no bigger than the music's own changes.
  std::vector<int> deltas;
  deltas.reserve(s.size());
  for (size_t i = 1; i < s.size(); ++i) deltas.push_back(std::abs(s[i] - s[i - 1]));
  // Only the value at the 99 % position is needed, so a partial sort is enough. With 1,000,000
  // differences it settles index 990,000: everything before it is no larger. Taking the 99th
  // percentile rather than the maximum keeps a few sharp attacks from excusing a loud jump at the
  // join.
  std::nth_element(deltas.begin(), deltas.begin() + static_cast<long>(deltas.size() * 99 / 100), deltas.end());
  const int typical = deltas[deltas.size() * 99 / 100];
  EXPECT_LE(std::abs(s.front() - s.back()), typical) << "a click where the loop joins";
}

// The upper bound is excluded, so the tracks are 0 to 13. The names must be unique and made of
// letters and digits, hence Track0 to Track13.
INSTANTIATE_TEST_SUITE_P(Tracks, SynthContentTrack, ::testing::Range(0, 14),
                         [](const auto& info) { return "Track" + std::to_string(info.param); });

TEST(SynthContent, BothShopArrangementsPlayInStep) {
  const MusicRecipe* outside = FindTrack(3);
  const MusicRecipe* inside = FindTrack(4);
  ASSERT_NE(outside, nullptr);
  ASSERT_NE(inside, nullptr);
  // Equal frames, tempo and steps mean that a position in one arrangement is the same musical
  // position in the other.
  EXPECT_EQ(MusicFrames(*outside), MusicFrames(*inside));
  EXPECT_EQ(outside->bpm, inside->bpm);
  EXPECT_EQ(outside->steps, inside->steps);
  // The hashes must differ, or one recipe entered under both numbers would pass the checks above.
  EXPECT_NE(outside->hash, inside->hash);
}

TEST(SynthContent, EachPlaceHasItsOwnMusic) {
  // Apart from the shop's two arrangements, no two tracks share a tempo and a length.
  const auto& music = Content().music;
  for (size_t i = 0; i < music.size(); ++i)
    for (size_t j = i + 1; j < music.size(); ++j) {
      // Pairs are visited once, in list order, so this exemption matches only when track 3 is
      // listed before track 4.
      if (music[i].track == 3 && music[j].track == 4) continue;
      // A shared tempo alone or a shared length alone is allowed; only both together fail.
      EXPECT_FALSE(music[i].bpm == music[j].bpm && music[i].steps == music[j].steps)
          << "tracks " << music[i].track << " and " << music[j].track;
    }
}

}  // namespace
}  // namespace zz::synth
