/*
 * Checks the command-line parser from both sides: argument lists it must accept, with the typed
 * options read back, and a table of lists it must refuse. A refusal is a false return plus an
 * error text that points at the cause. Each call fills a fresh AppOptions, so no flag carries over
 * from one case to the next.
 */
#include <gtest/gtest.h>

#include "engine/app/command_line.h"

namespace zz {
namespace {

TEST(CommandLine, ParsesEveryFlag) {
  AppOptions o;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"--scene", "2", "--headless", "--frames", "10", "--seconds", "1.5", "--seed", "7",
                                "--data-dir", "/tmp/x", "--pref", "Cleared:3=1", "--pref-text", "LastLogin=a=b",
                                "--input", "in.txt", "--trace", "t.jsonl", "--screenshot", "s.png", "--at-frame", "30",
                                "--size", "1280x720"},
                               o, error))
      << error;
  EXPECT_EQ(o.scene, 2);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(*o.frames, 10);
  EXPECT_DOUBLE_EQ(*o.seconds, 1.5);
  // Times 60 this is 2147483640, just under the 32-bit int limit of 2147483647; the rejected
  // 35791395 gives 2147483700. The second spelling shows that an exponent is accepted.
  for (const char* longest : {"35791394", "3.5791394e7"}) {
    AppOptions year;
    EXPECT_TRUE(ParseCommandLine({"--seconds", longest}, year, error)) << error;
  }
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(o.prefInts, (std::vector<std::pair<std::string, int>>{{"Cleared:3", 1}}));
  // Only the first '=' separates key from value, so the text may hold more of them.
  EXPECT_EQ(o.prefTexts, (std::vector<std::pair<std::string, std::string>>{{"LastLogin", "a=b"}}));
  EXPECT_EQ(*o.screenshotFrame, 30);
  EXPECT_EQ(*o.size, std::make_pair(1280, 720));
}

TEST(CommandLine, RejectsUnknownFlagsAndBadValuesNamingThem) {
  // The fragment is usually the offending flag, but for a missing value or a clash it is a word of
  // the reason, and for a lone --at-frame it is the flag that is lacking.
  struct Case { std::vector<std::string> args; const char* mentions; };
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--scene"}, "needs a value"},
      {{"--scene", "x"}, "--scene"},
      {{"--scene", "-1"}, "--scene"},
      {{"--frames", "0"}, "--frames"},
      {{"--seconds", "abc"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      // Its frame count would overflow, and the run would stop after one frame.
      {{"--seconds", "2e17"}, "--seconds"},
      {{"--seconds", "35791395"}, "--seconds"},
      // As strict as the whole numbers: no blanks, signs or hexadecimal.
      {{"--seconds", " 5"}, "--seconds"},
      {{"--seconds", "5 "}, "--seconds"},
      {{"--seconds", "+5"}, "--seconds"},
      {{"--seconds", "0x10"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--input", ""}, "--input"},
      {{"--trace", ""}, "--trace"},
      {{"--seed", "-3"}, "--seed"},
      {{"--pref", "novalue"}, "--pref"},
      {{"--pref", "Key=1.5"}, "--pref"},
      {{"--pref", "=1"}, "--pref"},
      {{"--screenshot", "shot.jpg"}, ".png"},
      {{"--size", "100"}, "--size"},
      {{"--windowed", "--fullscreen"}, "exclude"},
      {{"--at-frame", "3"}, "--screenshot"},
  };
  for (const Case& c : cases) {
    AppOptions o;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace zz
