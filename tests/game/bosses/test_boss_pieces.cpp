// The recovery clocks of the boss parts that take no hits themselves, and where the fights carry them.
#include <string>
#include <vector>

#include "game/bosses/boss_piece.h"
#include "game/bosses/engine.h"
#include "game/bosses/propeller.h"
#include "tests/game/bosses/boss_fixture.h"

namespace zz::test {
namespace {

// Steps bare BossPiece and Engine components to check their clocks, then spawns shipped fights to
// check where those components sit. The two clocks run in opposite directions: a piece counts up
// to `vulnerableTime` and an engine counts down to zero. The fight tests go through SpawnBoss,
// which also sets the `info` that the expected time is read from.
class BossPieces : public BossFixture {};

TEST_F(BossPieces, APieceCountsUpToItsLimitAndStopsThere) {
  Ref<BossPiece> piece;
  world.Build([&] { piece = world.CreateObject("Roof")->AddComponent<BossPiece>(); });
  piece->vulnerableTime = 0.5f;
  Frames(1);
  EXPECT_EQ(piece->player, world.FindWithTag("Player")) << "it finds the player when it starts";
  Seconds(0.25f);
  // The first frame above already counted, so the clock stands one frame beyond the 0.25 seconds.
  EXPECT_NEAR(piece->vulnerableCounter, 0.25f + kFrame, 1e-4f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(piece->vulnerableCounter, 0.5f) << "never past its limit";
  piece->vulnerableCounter = 0.0f;  // a reset runs the clock again
  Seconds(0.1f);
  // No extra frame this time, because the reset came after the first one.
  EXPECT_NEAR(piece->vulnerableCounter, 0.1f, 1e-4f);
}

TEST_F(BossPieces, TheEngineCountsDownToZeroAndStaysThere) {
  Ref<Engine> engine;
  world.Build([&] { engine = world.CreateObject("Engine")->AddComponent<Engine>(); });
  engine->vulnerableTime = 0.5f;
  // The engine runs down, so it has to be loaded by hand: 0.5 less one frame and 0.25 seconds
  // leaves 0.25 - kFrame.
  engine->vulnerableCounter = engine->vulnerableTime;
  Frames(1);
  EXPECT_EQ(engine->player, world.FindWithTag("Player"));
  Seconds(0.25f);
  EXPECT_NEAR(engine->vulnerableCounter, 0.25f - kFrame, 1e-4f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(engine->vulnerableCounter, 0.0f) << "never below zero";
}

struct PieceCase {
  const char* boss;
  std::vector<const char*> pieces;  // objects of the fight that carry a BossPiece
};

class FightPieces : public BossFixture, public ::testing::WithParamInterface<PieceCase> {};

// Looks each part up by name under the spawned boss. Its rest must equal the catalogue's value for
// that fight, so a piece left at some other time fails even though the component is there.
TEST_P(FightPieces, EachFightsBodyPartsCarryAPiece) {
  ObjectRef boss = SpawnBoss(GetParam().boss);
  ASSERT_TRUE(boss);
  for (const char* name : GetParam().pieces) {
    ObjectRef part = boss->FindChild(name);
    ASSERT_TRUE(part) << name;
    auto piece = part->GetComponent<BossPiece>();
    ASSERT_TRUE(piece) << name;
    EXPECT_FLOAT_EQ(piece->vulnerableTime, info->Num("vulnerableTime")) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, FightPieces,
                         ::testing::Values(PieceCase{"Sushi Vav", {"Truck Top"}}, PieceCase{"Rovavov Doda", {"Hull"}},
                                           PieceCase{"Dode", {"Body"}}, PieceCase{"King Veradade", {"Carriage"}}),
                         [](const auto& i) {
                           std::string n = i.param.boss;
                           // Test names may not hold spaces.
                           std::erase(n, ' ');
                           return n;
                         });

TEST_F(BossPieces, TheSubmarinesEngineSitsBesideItsPropeller) {
  ObjectRef sub = SpawnBoss("Rovavov Doda");
  ASSERT_TRUE(sub);
  Ref<Engine> engine = sub->GetComponentInChildren<Engine>();
  ASSERT_TRUE(engine);
  ASSERT_TRUE(engine->propeller);
  // The reference must lead to an object that really carries a Propeller, not just to any object.
  EXPECT_TRUE(engine->propeller->GetComponent<Propeller>());
  // Gives the newly spawned engine time to start, which is when it looks up the player.
  Frames(2);
  EXPECT_EQ(engine->player, world.FindWithTag("Player"));
}

}  // namespace
}  // namespace zz::test
