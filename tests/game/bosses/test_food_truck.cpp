// Sushi Vav's fight: the boss catalogue that holds its numbers, the truck's turns of its three crews,
// and a revive during the fight.
#include <map>
#include <set>
#include <string>
#include <utility>

#include "game/bosses/boss_catalogue.h"
#include "game/bosses/boss_health.h"
#include "game/bosses/boss_hurtbox.h"
#include "game/bosses/darorov_food_truck.h"
#include "game/bosses/sushi_vav.h"
#include "game/enemies/enemy_manager.h"
#include "scenes/boss_builder.h"
#include "tests/game/bosses/boss_fixture.h"

namespace zz::test {
namespace {

// ---- the catalogue ------------------------------------------------------------------------------

TEST(BossCatalogue, TheShippedFileHoldsEveryBossOfTheLevelCatalogueThatHasAFight) {
  LevelCatalogue levels;
  std::string error;
  ASSERT_TRUE(LevelCatalogue::Load(std::string(ZZ_SOURCE_ROOT) + "/data/levels.json", levels, error)) << error;
  for (const BossInfo& b : BossFixture::ShippedBosses().bosses()) {
    bool used = false;
    for (const LevelInfo& l : levels.levels()) used = used || l.boss == b.name;
    EXPECT_TRUE(used) << b.name << " is no level's boss";
  }
  const BossInfo* vav = BossFixture::ShippedBosses().ByName("Sushi Vav");
  ASSERT_TRUE(vav);
  EXPECT_EQ(vav->bossIndex, 0);
  EXPECT_FALSE(vav->grey);
  EXPECT_TRUE(BossFixture::ShippedBosses().ByName("Grey Sushi Vav")->grey);
}

struct BrokenRow {
  const char* name;
  std::string from, to;  // an edit of the valid row
  const char* expected;  // in the message; empty when the row stays valid
};

class BrokenBossFile : public ::testing::TestWithParam<BrokenRow> {};

TEST_P(BrokenBossFile, IsRefusedNamingTheBossAndTheField) {
  // One valid truck row with one field broken.
  std::string row = R"({"name": "T", "fight": "truck", "bossIndex": 0, "maxHealth": 10, "killValue": 1,
    "vulnerableTime": 0.5, "fillTime": 1, "explodingTime": 2, "ogBoomTime": 0.1, "explosionsOffset": 1,
    "moveSpeed": 4, "vavBarrels": 3, "vavAttackTime": 1, "vavThrowTime": 0.5, "vavAnticipationTime": 0.2,
    "archerArrows": 3, "archerAimTime": 1, "archerWindUpTime": 0.3, "arrowSpeed": 10, "missileBursts": 2,
    "missileShootTime": 1, "missileBurstTime": 0.3, "missilesPerBurst": 3, "missileMinForce": 300,
    "missileMaxForce": 350, "missileMinTurn": 1, "missileMaxTurn": 2, "startPos": [17, -1],
    "targetPos": [5, -1], "gameOverPos": [18, -1], "missileTarget": [-5, -3], "archerTarget": [-5, -3],
    "deathTarget": [7, -1]})";
  const BrokenRow& c = GetParam();
  std::string text = R"({"bosses": [)" + row + "]}";
  size_t at = text.find(c.from);
  ASSERT_NE(at, std::string::npos) << c.from;
  text.replace(at, c.from.size(), c.to);
  BossCatalogue out;
  std::string error;
  bool ok = BossCatalogue::Parse(text, "bosses.json", out, error);
  if (std::string(c.expected).empty()) {
    EXPECT_TRUE(ok) << error;
    return;
  }
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  EXPECT_NE(error.find("bosses.json"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenBossFile,
    ::testing::Values(BrokenRow{"Valid", "", "", ""},
                      BrokenRow{"Missing", "\"maxHealth\"", "\"maxHealthy\"", "'maxHealth' is missing"},
                      BrokenRow{"ZeroHealth", "\"maxHealth\": 10", "\"maxHealth\": 0", "'maxHealth' must be a number from 1"},
                      BrokenRow{"NotANumber", "\"maxHealth\": 10", "\"maxHealth\": \"ten\"", "'maxHealth' must be a number"},
                      BrokenRow{"BadPoint", "\"targetPos\": [5, -1]", "\"targetPos\": [5]", "'targetPos' must be a point"},
                      BrokenRow{"MissingPoint", "\"targetPos\"", "\"targetSpot\"", "'targetPos' is missing"},
                      BrokenRow{"UnknownFight", "\"truck\"", "\"dance\"", "'fight' names no known fight"},
                      BrokenRow{"BadIndex", "\"bossIndex\": 0", "\"bossIndex\": 9", "'bossIndex' must be from 0 to 4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BossCatalogue, ABrokenFileIsRefused) {
  BossCatalogue out;
  std::string error;
  EXPECT_FALSE(BossCatalogue::Parse("{not json", "b.json", out, error));
  EXPECT_NE(error.find("b.json"), std::string::npos);
  EXPECT_FALSE(BossCatalogue::Parse(R"({"bosses": [{"name": "A", "fight": "truck"}, {"name": "A"}]})", "b.json", out,
                                    error));
}

// ---- the fight ----------------------------------------------------------------------------------

class FoodTruckFight : public BossFixture {
 protected:
  void SetUp() override {
    BossFixture::SetUp();
    truckObject = SpawnBoss("Sushi Vav");
    ASSERT_TRUE(truckObject);
    truck = truckObject->GetComponent<DarorovFoodTruck>();
  }

  // Runs frames, counting new objects of each watched name and the phases the truck passes through.
  void Watch(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      Frames(1);
      if (!truck) return;
      if (phases.empty() || phases.back() != truck->currentPhase) phases.push_back(truck->currentPhase);
      for (const char* name : {"VavBarrel", "Arrow", "Homing Missile"})
        for (ObjectRef o : world.FindAllWithTag(name == std::string("Arrow") ? "Arrow" : "EnemyExplosive"))
          if (o && o->name() == name) seen[name].insert({o->id().index, o->id().generation});
    }
  }
  size_t Count(const char* name) { return seen[name].size(); }

  ObjectRef truckObject;
  Ref<DarorovFoodTruck> truck;
  std::vector<int> phases;
  std::map<std::string, std::set<std::pair<uint32_t, uint32_t>>> seen;
};

TEST_F(FoodTruckFight, TheCrewsTakeTurnsEachForItsWholePattern) {
  // Drive in, then one round: Sushi Vav, the archer, the missiles, and Sushi Vav again.
  Watch(60.0f);
  ASSERT_GE(phases.size(), 5u);
  EXPECT_EQ(std::vector<int>(phases.begin(), phases.begin() + 5), (std::vector<int>{0, 1, 2, 3, 1}));
  EXPECT_TRUE(em->ready) << "ordinary enemies come again once the truck has arrived";
  EXPECT_EQ(truckObject->position().y, info->Point("targetPos").y);
}

TEST_F(FoodTruckFight, OneRoundThrowsEachCrewsCountOfBarrelsArrowsAndMissiles) {
  // Watch until the second Sushi Vav turn begins.
  for (int i = 0; i < 60 * 60 && !(phases.size() >= 5); ++i) Watch(1.0f / 60.0f);
  ASSERT_EQ(phases.size(), 5u);
  EXPECT_EQ(Count("VavBarrel"), static_cast<size_t>(info->Int("vavBarrels")));
  EXPECT_EQ(Count("Arrow"), static_cast<size_t>(info->Int("archerArrows")));
  EXPECT_EQ(Count("Homing Missile"), static_cast<size_t>(info->Int("missileBursts") * info->Int("missilesPerBurst")));
}

TEST_F(FoodTruckFight, ARevivePutsTheTruckBackAtTheStartWithoutDoubledAttacks) {
  Watch(12.0f);
  ASSERT_GE(truck->currentPhase, 1);
  // As the level run revives: the screen is cleared, then the boss is told.
  em->ClearScreen();
  em->Revive();
  EXPECT_EQ(truck->currentPhase, 0);
  EXPECT_EQ(truckObject->position(), info->Point("startPos"));
  phases.clear();
  seen.clear();
  // After the revive it drives in again and Sushi Vav throws his turn's barrels, no more.
  for (int i = 0; i < 60 * 60 && !(phases.size() >= 3); ++i) Watch(1.0f / 60.0f);
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Count("VavBarrel"), static_cast<size_t>(info->Int("vavBarrels")));
  EXPECT_FALSE(world.Find("Homing Missile")) << "no missile left from before";
}

// The tutorials' Sushi Vav never ends his turn: the truck stays on him and the barrels keep coming.
// When he leaves, the barrel still in his hands goes off harmlessly and is gone.
TEST_F(FoodTruckFight, TheTutorialsSushiVavKeepsHisTurnAndLeavesWithoutHarm) {
  auto vav = truck->bigVav->GetComponent<SushiVav>();
  ASSERT_TRUE(vav);
  vav->tutorial = true;
  Watch(60.0f);
  EXPECT_EQ(phases, (std::vector<int>{0, 1})) << "the truck never moves on to the archer";
  EXPECT_GT(Count("VavBarrel"), static_cast<size_t>(info->Int("vavBarrels")));
  EXPECT_FALSE(vav->phaseDone);

  // Run on until he holds a barrel aloft, then send him away.
  for (int i = 0; i < 60 * 10 && !vav->heldObject; ++i) Frames(1);
  ObjectRef held = vav->heldObject;
  ASSERT_TRUE(held);
  vav->Leave();
  Frames(1);
  EXPECT_FALSE(held) << "the held barrel is gone";
  EXPECT_FALSE(vav->heldObject);
  EXPECT_TRUE(world.Find("Safe Explosion"));
  EXPECT_TRUE(world.FindAllWithTag("EnemyExplosion").empty()) << "a blast that could hurt the player";
}

TEST_F(FoodTruckFight, KunaiHitsOnTheTruckOrItsCrewWearItDown) {
  Watch(1.0f);
  auto health = truckObject->GetComponent<BossHealth>();
  const int max = health->maxHealth;
  ObjectRef kunai = Hitter("Kunai");
  health->OnTriggerEnter(From(kunai));
  ObjectRef vav = truck->bigVav;
  vav->GetComponent<BossHurtbox>()->OnTriggerEnter(From(kunai));
  EXPECT_EQ(health->currHealth, max - 2);
  health->TakeDamage(health->currHealth);
  Frames(2);
  EXPECT_FALSE(truckObject);
  EXPECT_EQ(world.prefs().GetInt("Zone2Unlocked", 0), 1);
  EXPECT_EQ(world.prefs().GetInt("VavDefeat", 0), 1);
  EXPECT_TRUE(world.Find("Food Truck Death"));
}

}  // namespace
}  // namespace zz::test
