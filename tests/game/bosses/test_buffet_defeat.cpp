// A boss beaten in a buffet round (the scene holds a "Buffet Manager") writes no story key and clears at
// once with the grey ending, even where a story cutscene is waiting; outside the buffet the same death
// records the defeat and hands over to the cutscene.
#include <string>

#include "game/bosses/boss_death.h"
#include "game/bosses/boss_health.h"
#include "tests/game/bosses/boss_fixture.h"

namespace zz::test {
namespace {

struct BuffetCase {
  const char* label;
  const char* boss;
  bool buffet;
  const char* ending;  // what the death leaves at its end
};

class BuffetDefeat : public BossFixture, public ::testing::WithParamInterface<BuffetCase> {};

TEST_P(BuffetDefeat, WritesNoKeyAndClearsAtOnceOnlyInTheBuffet) {
  const BuffetCase& c = GetParam();
  if (c.buffet) world.Build([&] { Hitter("Buffet Manager"); });
  ObjectRef boss = SpawnBoss(c.boss);
  ASSERT_TRUE(boss);
  Frames(1);
  auto health = boss->GetComponent<BossHealth>();
  ASSERT_TRUE(health);
  health->TakeDamage(health->maxHealth);
  Frames(2);
  auto death = world.FindObjectOfType<BossDeath>();
  ASSERT_TRUE(death) << "the death sequence runs";
  Prefab cutscene;
  cutscene.name = "Cutscene";
  cutscene.build = [](GameObject&) {};
  death->cutscene = cutscene;
  const int frames = static_cast<int>((death->explodingTime + 1.0f) * 60.0f);
  for (int i = 0; i < frames && death; ++i) Frames(1);
  ASSERT_FALSE(death) << "the sequence is over";

  const char* keys[] = {"VavDefeat", "DodaDefeat", "DodeDefeat", "Zone2Unlocked", "Zone3Unlocked",
                        "Zone4Unlocked", "Zone5Unlocked", "Zone6Unlocked", "Zone7Unlocked"};
  int written = 0;
  for (const char* k : keys) written += world.prefs().HasKey(k);
  if (c.buffet) {
    EXPECT_EQ(written, 0) << "a buffet defeat writes no key";
    EXPECT_TRUE(run->complete) << "the round clears at once";
    EXPECT_FALSE(world.Find("Cutscene")) << "no story cutscene in the buffet";
  } else {
    EXPECT_EQ(written, 2) << "the boss key and the zone key";
    EXPECT_FALSE(run->complete) << "the cutscene ends the level";
    EXPECT_TRUE(world.Find("Cutscene"));
  }
  EXPECT_EQ(static_cast<bool>(world.Find(c.ending)), c.buffet) << c.ending;
}

INSTANTIATE_TEST_SUITE_P(
    Fights, BuffetDefeat,
    ::testing::Values(BuffetCase{"TruckInTheBuffet", "Sushi Vav", true, "Sushi Vav Falling"},
                      BuffetCase{"SubmarineInTheBuffet", "Rovavov Doda", true, "Safe Explosion"},
                      BuffetCase{"DodeInTheBuffet", "Dode", true, "Grey Dode Flung"},
                      BuffetCase{"GreyDodeInTheBuffet", "Grey Dode", true, "Grey Dode Flung"},
                      BuffetCase{"DodeInTheStory", "Dode", false, "Grey Dode Flung"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zz::test
