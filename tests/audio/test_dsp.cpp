// The low-pass filter and the resampler on plain buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/audio/low_pass_filter.h"
#include "engine/audio/resample.h"

namespace zz {
namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Starts at phase zero. The amplitude is in the units of the buffer: 0.5 suits float sound, while
// the 16-bit test below passes 32000.
std::vector<float> Sine(double hz, int frames, double amplitude = 0.5) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(amplitude * std::sin(2 * kPi * hz * i / kRate));
  return s;
}

// RMS of the second half, after the filter has settled.
double SettledRms(const std::vector<float>& s, int channels = 1, int channel = 0) {
  size_t frames = s.size() / static_cast<size_t>(channels);
  double sum = 0.0;
  size_t n = 0;
  for (size_t f = frames / 2; f < frames; ++f, ++n) {
    double v = s[f * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    sum += v * v;
  }
  return std::sqrt(sum / static_cast<double>(n));
}

struct FilterCase {
  const char* what;
  double toneHz;
  float cutoffHz;
  float resonance;
  double minGain, maxGain;
};

class LowPassGainTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(LowPassGainTest, GainOfASteadyTone) {
  const FilterCase& c = GetParam();
  std::vector<float> in = Sine(c.toneHz, kRate / 2);
  std::vector<float> out = in;
  // One filter serves all the buffers, since its state has to carry over from one to the next. The
  // 22050 frames go in as 21 buffers of 1024 and a last one of 546.
  LowPassFilter f;
  // Several buffers, as the mixer hands them over.
  for (size_t at = 0; at < out.size(); at += 1024)
    f.Process(out.data() + at, static_cast<int>(std::min<size_t>(1024, out.size() - at)), 1, kRate, c.cutoffHz, c.resonance);
  // Dividing by the level of the input cancels the tone's amplitude, so the limits in the table
  // are plain gains.
  double gain = SettledRms(out) / SettledRms(in);
  EXPECT_GE(gain, c.minGain) << c.what;
  EXPECT_LE(gain, c.maxGain) << c.what;
}

// At the cutoff the gain comes out close to the resonance: 0.707 gives about 0.707, which is -3
// dB, and 4 gives about 4. A resonance of 100 is held at 10, hence the range 9 to 11. The default
// cutoff of 22000 and a NaN cutoff have the tightest limits because the sound passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Filter, LowPassGainTest,
    ::testing::Values(FilterCase{"low cutoff attenuates a high tone", 8000, 500, 0.707f, 0.0, 0.01},
                      FilterCase{"default cutoff leaves a high tone", 8000, 22000, 1.0f, 0.999, 1.001},
                      FilterCase{"high cutoff leaves a high tone", 8000, 19000, 0.707f, 0.95, 1.05},
                      FilterCase{"low tone passes a low cutoff", 100, 2000, 0.707f, 0.99, 1.01},
                      FilterCase{"flat resonance is -3 dB at the cutoff", 1000, 1000, 0.707f, 0.68, 0.73},
                      FilterCase{"resonance rings at the cutoff", 1000, 1000, 4.0f, 3.6, 4.4},
                      FilterCase{"resonance above the limit is clamped", 1000, 1000, 100.0f, 9.0, 11.0},
                      FilterCase{"a cutoff that is not a number leaves sound untouched", 8000,
                                 std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.999, 1.001}));

TEST(LowPassFilter, ChannelsAreFilteredApart) {
  const int frames = kRate / 2;
  std::vector<float> high = Sine(8000, frames), low = Sine(100, frames);
  std::vector<float> stereo(static_cast<size_t>(frames) * 2);
  // Left takes the even samples and right the odd ones. If the two shared filter state, the tones
  // would leak into each other and the levels below would be off.
  for (int i = 0; i < frames; ++i) {
    stereo[static_cast<size_t>(2 * i)] = high[static_cast<size_t>(i)];
    stereo[static_cast<size_t>(2 * i + 1)] = low[static_cast<size_t>(i)];
  }
  LowPassFilter f;
  f.Process(stereo.data(), frames, 2, kRate, 1000.0f, 0.707f);
  EXPECT_LT(SettledRms(stereo, 2, 0), 0.05 * SettledRms(high));
  EXPECT_GT(SettledRms(stereo, 2, 1), 0.99 * SettledRms(low));
}

TEST(LowPassFilter, SwitchingOnFromTransparentDoesNotJump) {
  // A steady level passed through untouched, then the cutoff drops: the output must carry on from there.
  std::vector<float> level(512, 0.6f);
  LowPassFilter f;
  // The filter has to follow the signal even while it lets it through. If it started from zeros
  // when the cutoff drops, the next buffer would climb from 0 towards 0.6 and be heard as a click.
  f.Process(level.data(), 512, 1, kRate, 22000.0f, 1.0f);
  std::vector<float> next(512, 0.6f);
  f.Process(next.data(), 512, 1, kRate, 800.0f, 1.0f);
  // A low-pass leaves a constant level as it is, so the very first sample must already be within
  // 0.001 of 0.6.
  for (float v : next) EXPECT_NEAR(v, 0.6f, 1e-3f);
}

TEST(LowPassFilter, SixteenBitMatchesFloatAndClampsInsteadOfWrapping) {
  const int frames = kRate / 4;
  // Full scale at a strongly resonant cutoff overshoots the 16-bit range.
  std::vector<float> ref = Sine(1000, frames, 32000.0);
  std::vector<int16_t> pcm(ref.size());
  for (size_t i = 0; i < ref.size(); ++i) pcm[i] = static_cast<int16_t>(std::lround(ref[i]));
  // Copied from the rounded 16-bit samples and not from `ref`, so both filters get the same input
  // and differ only in how they store the result.
  std::vector<float> asFloat(pcm.begin(), pcm.end());
  // Two filters, because state left by the first pass would change the second.
  LowPassFilter a, b;
  a.Process(asFloat.data(), frames, 1, kRate, 1000.0f, 8.0f);
  b.Process(pcm.data(), frames, 1, kRate, 1000.0f, 8.0f);
  int clamped = 0;
  for (size_t i = 0; i < pcm.size(); ++i) {
    // The float result may go far past the range: a gain near 8 on 32000 is about 256000. The
    // 16-bit one must stop at 32767, and the tolerance of 1 covers rounding.
    float expected = std::clamp(asFloat[i], -32768.0f, 32767.0f);
    ASSERT_NEAR(pcm[i], expected, 1.0f) << "sample " << i;
    clamped += pcm[i] == 32767 || pcm[i] == -32768;
  }
  // Shows that the limits were really reached; without it the test could pass with no sample out
  // of range.
  EXPECT_GT(clamped, 0);
}

TEST(LowPassFilter, ResetForgetsTheLastSound) {
  std::vector<float> loud = Sine(200, 2048, 0.9);
  LowPassFilter f;
  f.Process(loud.data(), 2048, 1, kRate, 500.0f, 4.0f);
  f.Reset();
  // Silence in, after a loud resonant tone: any state left over would ring on into this buffer.
  // With the state cleared the output is exactly zero, so no tolerance is needed.
  std::vector<float> quiet(256, 0.0f);
  f.Process(quiet.data(), 256, 1, kRate, 500.0f, 4.0f);
  for (float v : quiet) EXPECT_EQ(v, 0.0f);
}

struct ResampleCase {
  double rate;
  size_t inFrames;
  size_t outFrames;
};

class ResampleLengthTest : public ::testing::TestWithParam<ResampleCase> {};

TEST_P(ResampleLengthTest, LengthScalesByOneOverTheRate) {
  const ResampleCase& c = GetParam();
  std::vector<int16_t> in(c.inFrames * 2, 100);
  std::vector<int16_t> out = ResampleS16(in.data(), c.inFrames, 2, c.rate);
  EXPECT_EQ(out.size(), c.outFrames * 2);
}

// The length is the input divided by the rate, rounded up: 1001 / 2 = 500.5 gives 501, and 1 / 4 =
// 0.25 still gives 1 frame, so a very short sound does not vanish at a high pitch.
INSTANTIATE_TEST_SUITE_P(Pitch, ResampleLengthTest,
                         ::testing::Values(ResampleCase{1.0, 1000, 1000}, ResampleCase{2.0, 1000, 500},
                                           ResampleCase{2.0, 1001, 501}, ResampleCase{0.5, 1000, 2000},
                                           ResampleCase{1.5, 3, 2}, ResampleCase{4.0, 1, 1}));

TEST(Resample, InterpolatesBetweenFramesAndKeepsChannelsApart) {
  // Left rises 0, 100, 200, 300; right stays at -500.
  std::vector<int16_t> in = {0, -500, 100, -500, 200, -500, 300, -500};
  std::vector<int16_t> out = ResampleS16(in.data(), 4, 2, 0.5);
  ASSERT_EQ(out.size(), 16u);
  // Output frame f reads input position f * 0.5. Frame 1 is at 0.5, halfway from 0 to 100, which
  // gives 50. Frame 7 is at 3.5, past the last input frame, so it holds 300.
  const int16_t left[] = {0, 50, 100, 150, 200, 250, 300, 300};
  for (size_t f = 0; f < 8; ++f) {
    EXPECT_EQ(out[2 * f], left[f]) << "frame " << f;
    EXPECT_EQ(out[2 * f + 1], -500) << "frame " << f;
  }
}

TEST(Resample, NothingToResample) {
  int16_t one = 7;
  // No data, no frames, a rate of zero and a rate that is not a number all give an empty result,
  // so a caller needs to check only for that.
  EXPECT_TRUE(ResampleS16(nullptr, 10, 1, 2.0).empty());
  EXPECT_TRUE(ResampleS16(&one, 0, 1, 2.0).empty());
  EXPECT_TRUE(ResampleS16(&one, 1, 1, 0.0).empty());
  EXPECT_TRUE(ResampleS16(&one, 1, 1, std::nan("")).empty());
}

}  // namespace
}  // namespace zz
