// Rovavov Doda's submarine: its pattern cycle, the background submarine's shots, mines, shells and
// blades that go with their launcher, and a revive mid-fight.
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite.h"
#include "game/bosses/bg_cannonball.h"
#include "game/bosses/bg_sub.h"
#include "game/bosses/boss_catalogue.h"
#include "game/bosses/mine.h"
#include "game/bosses/propeller_arm.h"
#include "game/bosses/submarine.h"
#include "game/effects/flash_action.h"
#include "game/enemies/enemy_manager.h"
#include "scenes/boss_builder.h"
#include "tests/game/bosses/boss_fixture.h"

namespace zz::test {
namespace {

// Follows the submarine through its pattern cycle and checks the weapons it leaves behind: mines,
// background shells and the held blade. Most tests spawn the real boss with Start and wait on
// currentPattern and patternTwoStage. The background pass and the shell are also tested alone,
// built by hand with short known times, so that their timing can be worked out exactly. A shared
// concern is ownership: what the submarine launches must vanish with it and leave no harmful
// explosion.
class SubmarineFight : public BossFixture {
 protected:
  void Start(const char* name) {
    subObject = SpawnBoss(name);
    ASSERT_TRUE(subObject);
    sub = subObject->GetComponent<Submarine>();
  }
  // Frames until the pattern changes (or the time runs out); returns the new pattern.
  int NextPattern(float limit = 30.0f) {
    // When time runs out the old pattern is returned, which then fails the caller's comparison.
    int from = sub->currentPattern;
    for (int i = 0; i < static_cast<int>(limit * 60.0f) && sub->currentPattern == from; ++i) Frames(1);
    return sub->currentPattern;
  }
  // Looks only at colliders on the submarine and its direct children; anything deeper is ignored.
  // With no such collider the answer is true.
  bool HitAreasOn() const {
    for (auto c : subObject->GetComponentsInChildren<Collider2D>(false))
      if (c->gameObject().parent() == subObject || c->object() == subObject)
        if (!c->enabled()) return false;
    return true;
  }

  ObjectRef subObject;
  Ref<Submarine> sub;
};

TEST_F(SubmarineFight, CyclesMinesBackgroundPassAndBladeAndHidesWhileAway) {
  Start("Rovavov Doda");
  for (int i = 0; i < 600 && sub->onSpawn; ++i) Frames(1);
  EXPECT_EQ(subObject->position(), info->Point("rightMinePosition")) << "it surfaces at its mine station";
  EXPECT_EQ(sub->currentPattern, 0);
  EXPECT_EQ(NextPattern(), 1);
  EXPECT_GE(world.CountWithTag("EnemyExplosive"), 3) << "mines dropped";
  // While the background submarine passes it is off screen and cannot be hit or touched.
  for (int i = 0; i < 600 && sub->patternTwoStage != 3; ++i) Frames(1);
  // Stage 3 is the stretch spent off screen, and at stage 5 the colliders must be on again.
  EXPECT_FALSE(HitAreasOn());
  EXPECT_TRUE(world.Find("Background Submarine"));
  for (int i = 0; i < 600 && sub->patternTwoStage != 5; ++i) Frames(1);
  EXPECT_TRUE(HitAreasOn()) << "back on screen from the left";
  EXPECT_EQ(NextPattern(), 2);
  Seconds(1.0f);
  EXPECT_TRUE(world.Find("Pizza Cutter")) << "the arm holds a blade";
  EXPECT_EQ(NextPattern(), 0);
}

struct PassCase {
  const char* name;
  float shootTime;
  int shots;
};

class BackgroundPass : public BossFixture, public ::testing::WithParamInterface<PassCase> {};

// The pass takes 5 s, so firing ends at 3.75 s. A shootTime of 1.6 gives shots at 1.6 and 3.2,
// with 4.8 too late; 1.0 gives 1, 2 and 3, with 4 too late.
TEST_P(BackgroundPass, FiresOnlyInTheFirstThreeQuartersOfItsPass) {
  ObjectRef owner;
  Ref<BGSub> bg;
  world.Build([&] {
    owner = world.CreateObject("Submarine");
    ObjectRef o = world.CreateObject("Background Submarine");
    o->AddComponent<Sprite>();
    bg = o->AddComponent<BGSub>();
    // The owner is a plain object that stays alive throughout, because a background submarine goes
    // when its launcher does.
    bg->boss = owner;
    bg->startPosition = {10.0f, 0.0f};
    bg->endPosition = {-10.0f, 0.0f};
    bg->SetTravelTime(5.0f);
    bg->shootTime = GetParam().shootTime;
  });
  Seconds(4.0f);
  // The count is copied at 4 s, after the last allowed shot but while the component still exists;
  // by 5.2 s it is gone.
  int shots = bg->shots;
  Seconds(1.2f);
  EXPECT_FALSE(bg) << "gone at the end of its pass";
  EXPECT_EQ(shots, GetParam().shots);
}

INSTANTIATE_TEST_SUITE_P(Variants, BackgroundPass,
                         ::testing::Values(PassCase{"Story", 1.6f, 2}, PassCase{"Grey", 1.0f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubmarineFight, ItsShellsMinesAndBackgroundSubmarineGoHarmlesslyWithIt) {
  Start("Rovavov Doda");
  for (int i = 0; i < 60 * 20 && !world.Find("Background Shell"); ++i) Frames(1);
  // Both must exist before the submarine is destroyed, or their absence afterwards would prove
  // nothing.
  ASSERT_TRUE(world.Find("Background Shell"));
  ASSERT_TRUE(world.Find("Background Submarine"));
  world.Destroy(subObject);
  Frames(2);
  EXPECT_FALSE(world.Find("Background Shell"));
  EXPECT_FALSE(world.Find("Background Submarine"));
  EXPECT_FALSE(world.Find("Sea Mine"));
  EXPECT_FALSE(world.Find("Explosion")) << "nothing harmful is left behind";
}

// With a travel time of 2 s the warning starts at 1 s. The samples fall at 0.9 s, before it, at
// 1.1 s, after it, and at 2.1 s, past the arrival.
TEST_F(SubmarineFight, AShellWarnsInItsLastSecondAndBlowsUpOnArrival) {
  ObjectRef owner;
  Ref<BGCannonball> shell;
  world.Build([&] {
    owner = world.CreateObject("Submarine");
    ObjectRef o = world.CreateObject("Shell");
    o->AddComponent<Sprite>();
    o->AddComponent<FlashAction>();
    shell = o->AddComponent<BGCannonball>();
    shell->boss = owner;
    shell->travelTime = 2.0f;
    shell->targetPos = {-5.0f, -2.6f};
  });
  Seconds(0.9f);
  EXPECT_FALSE(shell->gameObject().GetComponent<FlashAction>()->flashing);
  Seconds(0.2f);
  EXPECT_TRUE(shell->gameObject().GetComponent<FlashAction>()->flashing);
  EXPECT_GT(shell->gameObject().localScale().x, 0.6f) << "it grows on its way";
  Seconds(1.0f);
  EXPECT_FALSE(shell);
}

TEST_F(SubmarineFight, AMineLitByThePlayerBlowsUpAfterItsFuseAKunaiDefusesIt) {
  Start("Rovavov Doda");
  auto drop = [&] {
    sub->DropMine();
    std::vector<ObjectRef> mines = world.FindAllWithTag("EnemyExplosive");
    // Relies on the mine just dropped being the last one in the tag list.
    return mines.back()->GetComponent<Mine>();
  };
  Ref<Mine> lit = drop();
  Ref<Mine> shot = drop();
  Frames(1);
  lit->Detonate();
  shot->OnTriggerEnter(From(Hitter("Kunai")));
  // Two frames are enough for the shot mine to go but too few for the lit one's fuse, so an
  // "Explosion" here could only be a harmful blast come too early.
  Frames(2);
  EXPECT_FALSE(shot);
  EXPECT_TRUE(world.Find("Safe Explosion")) << "the shot one goes off harmlessly";
  EXPECT_FALSE(world.Find("Explosion"));
  Seconds(2.0f);
  EXPECT_FALSE(lit);
}

TEST_F(SubmarineFight, ABladeStillHeldGoesWithItsArm) {
  Start("Rovavov Doda");
  // Setting the pattern and clearing onSpawn jumps straight to the blade, without playing through
  // the entry and the first two patterns.
  sub->currentPattern = 2;
  sub->onSpawn = false;
  for (int i = 0; i < 120 && !world.Find("Pizza Cutter"); ++i) Frames(1);
  ObjectRef blade = world.Find("Pizza Cutter");
  ASSERT_TRUE(blade);
  auto arm = subObject->GetComponentInChildren<PropellerArm>();
  // The loop stops on the first frame that has a blade, and this confirms the arm has not launched
  // it yet; a blade in flight would be a different case.
  ASSERT_FALSE(arm->shot);
  arm->gameObject().parent()->SetActive(false);
  Frames(1);
  EXPECT_FALSE(blade);
}

// The revive is made at stage 3, while the colliders are off, so Revive itself must switch them on
// again: no frame runs before the check. Afterwards the patterns must change in the plain order 1,
// 2, 0.
TEST_F(SubmarineFight, AReviveRestartsTheFightFromItsEntryWithoutDoubledPatterns) {
  Start("Rovavov Doda");
  for (int i = 0; i < 60 * 20 && sub->currentPattern != 1; ++i) Frames(1);
  for (int i = 0; i < 60 * 10 && sub->patternTwoStage != 3; ++i) Frames(1);
  ASSERT_FALSE(HitAreasOn());
  em->ClearScreen();
  em->Revive();
  EXPECT_TRUE(sub->onSpawn);
  EXPECT_EQ(sub->currentPattern, 0);
  EXPECT_EQ(subObject->position(), info->Point("rightMostPosition"));
  EXPECT_TRUE(HitAreasOn()) << "hittable again after a revive off screen";
  for (int i = 0; i < 600 && sub->onSpawn; ++i) Frames(1);
  EXPECT_EQ(NextPattern(), 1);
  EXPECT_EQ(NextPattern(), 2);
  EXPECT_EQ(NextPattern(), 0);
}

}  // namespace
}  // namespace zz::test
