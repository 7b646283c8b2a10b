// King Veradade: the rotation of his knights' attacks by who still stands, the quickening, the cannon
// knight's fast mode, the king's fall with his last knight, and a revive mid-fight.
#include <string>
#include <vector>

#include "game/bosses/boss_catalogue.h"
#include "game/bosses/boss_health.h"
#include "game/bosses/cannon_knight.h"
#include "game/bosses/chicken_knight.h"
#include "game/bosses/horse_knight_boss.h"
#include "game/bosses/king_veradade.h"
#include "game/enemies/enemy_manager.h"
#include "scenes/boss_builder.h"
#include "tests/game/bosses/boss_fixture.h"

namespace zz::test {
namespace {

// Runs the king's fight up to its first attack, then fells knights by slot and checks how the
// king's choice, his pace and his own end follow from who still stands. Slots 0, 1 and 2 are the
// cannon, horse and chicken knights. UntilAttacksBegin has to come before any Fell, as a knight's
// hit points are only set by its first frame. Rotation bypasses the timer and asks for one choice
// after another, while the revive test lets the real timer run.
class KingFight : public BossFixture {
 protected:
  void SetUp() override {
    BossFixture::SetUp();
    kingObject = SpawnBoss("King Veradade");
    ASSERT_TRUE(kingObject);
    king = kingObject->GetComponent<KingVeradade>();
  }
  void UntilAttacksBegin() {
    for (int i = 0; i < 60 * 10 && king->attacksStarted == 0; ++i) Frames(1);
    ASSERT_GT(king->attacksStarted, 0);
    Frames(1);  // the knights' hit points start with their first frame
  }
  // Which slot attacks next, for `n` attacks in a row, by stepping the choice directly.
  std::vector<int> Rotation(int n) {
    std::vector<int> slots;
    for (int i = 0; i < n; ++i) {
      // Every knight is stopped first: one still attacking would be counted again below, and would
      // skip if it were chosen once more.
      for (int s = 0; s < 3; ++s)
        if (auto k = king->Knight(s)) k->StopAttack();
      king->ChooseNextAttack();
      // Each attacking knight adds an entry, so a choice that starts none or two changes the list
      // and fails the comparison.
      for (int s = 0; s < 3; ++s)
        if (auto k = king->Knight(s); k && k->Attacking()) slots.push_back(s);
    }
    return slots;
  }
  // Deals exactly the hit points left, then gives the fall one frame to take effect.
  void Fell(int slot) {
    auto health = king->Knight(slot)->gameObject().GetComponent<BossHealth>();
    health->TakeDamage(health->currHealth);
    Frames(1);
  }

  ObjectRef kingObject;
  Ref<KingVeradade> king;
};

// The factor is relative to the attackTime before any knight fell. Each fall multiplies it by
// 0.75, so two give 0.75 * 0.75 = 0.5625.
struct RotationCase {
  const char* name;
  std::vector<int> fallen;
  std::vector<int> rotation;
  float attackTimeFactor;
};

class KingRotation : public KingFight, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(KingRotation, FollowsCannonHorseChickenSkippingTheFallenAndQuickens) {
  UntilAttacksBegin();
  const float start = king->attackTime;
  for (int slot : GetParam().fallen) Fell(slot);
  // The fight's own first attack and the falls may have moved the rotation on, so it is set back
  // to a known start.
  king->currAttack = 0;
  EXPECT_EQ(Rotation(static_cast<int>(GetParam().rotation.size())), GetParam().rotation);
  EXPECT_NEAR(king->attackTime, start * GetParam().attackTimeFactor, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Knights, KingRotation,
    ::testing::Values(RotationCase{"AllStanding", {}, {0, 1, 2, 0, 1, 2}, 1.0f},
                      RotationCase{"HorseFallen", {1}, {0, 2, 0, 2}, 0.75f},
                      RotationCase{"CannonFallen", {0}, {1, 2, 1, 2}, 0.75f},
                      RotationCase{"OnlyChickenLeft", {0, 1}, {2, 2, 2}, 0.5625f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KingFight, AnyFallenKnightPutsTheCannonKnightIntoFastMode) {
  UntilAttacksBegin();
  EXPECT_FALSE(king->cannonKnight->fastMode);
  Fell(2);
  EXPECT_TRUE(king->cannonKnight->fastMode);
  EXPECT_FALSE(king->chickenKnight->gameObject().activeSelf());
  EXPECT_TRUE(world.Find("Knight Falls"));
}

TEST_F(KingFight, AKnightAskedToAttackWhileAttackingSkips) {
  UntilAttacksBegin();
  int before = king->attacksStarted;
  auto cannon = king->cannonKnight;
  cannon->StopAttack();
  cannon->StartAttack();
  ASSERT_TRUE(cannon->Attacking());
  cannon->StartAttack();
  EXPECT_TRUE(cannon->Attacking());
  EXPECT_EQ(king->attacksStarted, before);
}

// The cannon knight falls last here. HasKey is used for the check before that, since it would
// notice even a stored 0.
TEST_F(KingFight, TheLastKnightsFallEndsTheKingWithHisDefeatRecord) {
  UntilAttacksBegin();
  Fell(2);
  Fell(1);
  EXPECT_TRUE(kingObject);
  EXPECT_FALSE(world.prefs().HasKey("KingDefeat")) << "a knight's fall records nothing";
  Fell(0);
  Frames(1);
  EXPECT_FALSE(kingObject);
  EXPECT_EQ(world.prefs().GetInt("KingDefeat", 0), 1);
  EXPECT_EQ(world.prefs().GetInt("Zone9Unlocked", 0), 1);
  EXPECT_EQ(world.prefs().GetInt("ViriTeaser", 0), 1);
  EXPECT_TRUE(world.Find("King Veradade Death"));
}

TEST_F(KingFight, AReviveRestartsTheRotationAfterASecondWithoutDoublingIt) {
  UntilAttacksBegin();
  Seconds(4.0f);
  em->ClearScreen();
  em->Revive();
  EXPECT_EQ(kingObject->position(), (Vec2{0.0f, 0.0f}));
  int at = king->attacksStarted;
  Seconds(0.9f);
  EXPECT_EQ(king->attacksStarted, at) << "a second's rest first";
  // Over a long stretch the attacks come once per attackTime, not twice.
  Seconds(0.2f + king->attackTime * 6.0f);
  // The window since the revive is 1.1 s plus six attackTimes. With the first attack at about 1 s,
  // the seventh is due at 1 s plus six attackTimes, close to the edge, so 6 or 7 are right; a
  // doubled timer would make about twice that.
  int made = king->attacksStarted - at;
  EXPECT_GE(made, 6);
  EXPECT_LE(made, 7);
}

}  // namespace
}  // namespace zz::test
