// What --pref may write: the game's own keys with values their readers accept.
#include <gtest/gtest.h>

#include "game/run/preference_check.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

// Warning and keeping are separate answers: an unknown item such as weapon 999 is warned about but
// kept, while SFXOn=2 is warned about and dropped.
struct PrefCase {
  const char* key;
  int value;
  bool warns;
  bool keep;
};

class PreferenceValues : public ::testing::TestWithParam<PrefCase> {};

TEST_P(PreferenceValues, WarnAboutWhatTheGameCannotUse) {
  const PrefCase& c = GetParam();
  PreferenceVerdict v = CheckPreference(c.key, c.value, WorldFixture::ShippedItems());
  EXPECT_EQ(!v.warning.empty(), c.warns) << c.key << "=" << c.value << ": " << v.warning;
  EXPECT_EQ(v.keep, c.keep) << c.key;
  if (c.warns) {
    EXPECT_NE(v.warning.find(c.key), std::string::npos) << "the warning names the key: " << v.warning;
  }
}

// Many values sit on either side of a limit: outfit 214 passes and 215 warns, pet 312 passes and
// 313 warns, language 12 passes and 13 is dropped. "Cleared:" without a number gets the same
// answer as an unknown key.
INSTANTIATE_TEST_SUITE_P(
    Run, PreferenceValues,
    ::testing::Values(PrefCase{"CurrentWeapon", 105, false, true}, PrefCase{"CurrentWeapon", 999, true, true},
                      PrefCase{"CurrentWeapon", 100, true, true}, PrefCase{"CurrentOutfit", 214, false, true},
                      PrefCase{"CurrentOutfit", 215, true, true}, PrefCase{"CurrentPet", 0, false, true},
                      PrefCase{"CurrentPet", 312, false, true}, PrefCase{"CurrentPet", 313, true, true},
                      PrefCase{"SFXOn", 0, false, true}, PrefCase{"SFXOn", 2, true, false},
                      PrefCase{"Vibrations", -1, true, false}, PrefCase{"language", 12, false, true},
                      PrefCase{"language", 13, true, false}, PrefCase{"Tutorial2Done", 1, false, true},
                      PrefCase{"Cleared:7", 1, false, true}, PrefCase{"Rank:7", 4, true, false},
                      PrefCase{"Zone3Unlocked", 1, false, true}, PrefCase{"105", 1, false, true},
                      PrefCase{"105", 2, true, false}, PrefCase{"999", 1, true, true},
                      PrefCase{"LastLogin", 3, true, false}, PrefCase{"NoSuchKey", 1, true, true},
                      PrefCase{"Cleared:", 1, true, true}),
    [](const auto& info) {
      // The value is part of the name because keys repeat and test names must be unique;
      // "Cleared:7" with 1 becomes "Cleared_7_1".
      std::string n = std::string(info.param.key) + "_" + std::to_string(info.param.value);
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// The counterpart of the number cases: LastLogin warns when given 3 but takes a date as text, and
// an item key refuses text.
TEST(PreferenceTexts, OnlyTheTextKeysTakeText) {
  EXPECT_TRUE(CheckPreference("LastLogin", "2026-12-25").warning.empty());
  EXPECT_FALSE(CheckPreference("CurrentWeapon", "spear").warning.empty());
}

}  // namespace
}  // namespace zz::test
