/*
 * Sets and reads the mixer's named filter values, a cutoff and a resonance for music and for sound
 * effects. SetFloat brings a finite value into range or refuses it, and GetFloat returns whether
 * the name is known and writes the stored value to its argument. The tests build their own
 * AudioWorld, so nothing set in one carries over to another. Most of them run without a device;
 * the last opens one after setting a value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio_test_world.h"

namespace zz::test {
namespace {

struct ParameterCase {
  const char* name;
  float defaultValue;
  float set;
  float expected;  // after clamping
};

class MixerParameterTest : public ::testing::TestWithParam<ParameterCase> {
 protected:
  AudioWorld w;
};

TEST_P(MixerParameterTest, DefaultThenSetThenGet) {
  const ParameterCase& c = GetParam();
  // No default or expected value is -1, so a GetFloat that returned true without writing would
  // show.
  float value = -1.0f;
  ASSERT_TRUE(w.audio->GetFloat(c.name, value));
  EXPECT_FLOAT_EQ(value, c.defaultValue);
  // A value out of range still counts as set: the call returns true and the clamped value is what
  // is read back.
  EXPECT_TRUE(w.audio->SetFloat(c.name, c.set));
  ASSERT_TRUE(w.audio->GetFloat(c.name, value));
  EXPECT_FLOAT_EQ(value, c.expected);
}

// Cutoffs are held between 10 and 22000 and resonances between 0.1 and 10, so 90000 becomes 22000
// and -4 becomes 0.1. The index is part of the test name because parameters appear twice, as in
// musicFreq_0 and musicFreq_4.
INSTANTIATE_TEST_SUITE_P(Mixer, MixerParameterTest,
                         ::testing::Values(ParameterCase{"musicFreq", 22000.0f, 800.0f, 800.0f},
                                           ParameterCase{"soundFreq", 22000.0f, 1500.0f, 1500.0f},
                                           ParameterCase{"musicRes", 1.0f, 3.0f, 3.0f},
                                           ParameterCase{"soundRes", 1.0f, 2.5f, 2.5f},
                                           ParameterCase{"musicFreq", 22000.0f, 90000.0f, 22000.0f},
                                           ParameterCase{"soundFreq", 22000.0f, 0.0f, 10.0f},
                                           ParameterCase{"musicRes", 1.0f, -4.0f, 0.1f},
                                           ParameterCase{"soundRes", 1.0f, 50.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name) + "_" + std::to_string(info.index); });

TEST(MixerParameters, GroupsAreIndependent) {
  AudioWorld w;
  w.audio->SetFloat("musicFreq", 500.0f);
  w.audio->SetFloat("musicRes", 4.0f);
  float freq = 0.0f, res = 0.0f;
  w.audio->GetFloat("soundFreq", freq);
  w.audio->GetFloat("soundRes", res);
  EXPECT_FLOAT_EQ(freq, 22000.0f);
  EXPECT_FLOAT_EQ(res, 1.0f);
}

TEST(MixerParameters, UnknownNameFailsAndLogsOnce) {
  AudioWorld w;
  // A failed GetFloat must leave its argument alone, so this value has to come through both calls.
  float value = 123.0f;
  EXPECT_FALSE(w.audio->SetFloat("masterFreq", 100.0f));
  EXPECT_FALSE(w.audio->GetFloat("masterFreq", value));
  EXPECT_FALSE(w.audio->GetFloat("musicfreq", value));  // names are exact
  EXPECT_FLOAT_EQ(value, 123.0f);
  int mentions = 0;
  // Two calls used the unknown name, one to set and one to get, yet it may be logged only once.
  for (const auto& line : w.log.lines) mentions += line.find("'masterFreq'") != std::string::npos;
  EXPECT_EQ(mentions, 1);
}

TEST(MixerParameters, NonFiniteValueIsRefusedAndTheOldOneKept) {
  AudioWorld w;
  // Not the default, so a refusal that reset the parameter to 22000 would be noticed. Infinity is
  // refused too, and not clamped to the upper limit.
  w.audio->SetFloat("soundFreq", 700.0f);
  EXPECT_FALSE(w.audio->SetFloat("soundFreq", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(w.audio->SetFloat("soundFreq", std::numeric_limits<float>::infinity()));
  float value = 0.0f;
  w.audio->GetFloat("soundFreq", value);
  EXPECT_FLOAT_EQ(value, 700.0f);
}

TEST(MixerParameters, ValuesSurviveOpeningTheDevice) {
  AudioWorld w;
  // Set while the world is still without a device, so the value has to be handed on when the
  // device opens.
  w.audio->SetFloat("musicFreq", 600.0f);
  if (!w.UseDevice()) GTEST_SKIP() << w.LastLog();
  float value = 0.0f;
  w.audio->GetFloat("musicFreq", value);
  EXPECT_FLOAT_EQ(value, 600.0f);
  EXPECT_TRUE(w.audio->SetFloat("soundRes", 2.0f));
}

}  // namespace
}  // namespace zz::test
