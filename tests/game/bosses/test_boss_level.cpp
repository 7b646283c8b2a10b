// A story boss level: the play time counts as in any level, then the boss comes and the counter stops;
// the level waits for him however long the fight lasts, and clears once his defeat sets `complete`.
#include "game/bosses/boss_death.h"
#include "game/bosses/boss_health.h"
#include "game/enemies/enemy_manager.h"
#include "tests/game/run_fixture.h"

namespace zz::test {
namespace {

class BossLevel : public RunFixture {
 protected:
  void SetUp() override {
    Build(false);
    gm->playTime = 3.0f;
    gm->bossLevel = true;
    world.Build([&] {
      ObjectRef m = world.CreateObject("Enemy Manager");
      m->SetTag("Enemy Manager");
      em = m->AddComponent<EnemyManager>();
      em->bossDelayTime = 1.0f;
      gm->enemyManager = em;
    });
    Prefab death;
    death.name = "Death";
    death.build = [](GameObject& o) { o.AddComponent<BossDeath>()->explodingTime = 0.5f; };
    Prefab boss;
    boss.name = "Boss";
    boss.build = [death](GameObject& o) {
      auto h = o.AddComponent<BossHealth>();
      h->maxHealth = 2;
      h->fillTime = 0.1f;
      h->death = death;
    };
    em->SetBoss(boss);
  }
  Ref<EnemyManager> em;
};

TEST_F(BossLevel, CountsThePlayTimeThenWaitsForTheBossAndClearsOnHisDefeat) {
  Seconds(2.0f);
  EXPECT_NEAR(gm->playCounter, 2.0f, 0.05f);
  EXPECT_FALSE(world.Find("Boss"));
  Seconds(2.2f);  // the play time and the boss's delay
  ObjectRef boss = world.Find("Boss");
  ASSERT_TRUE(boss) << "the boss comes after the play time";
  EXPECT_TRUE(gm->BossArrived());
  EXPECT_FLOAT_EQ(gm->playCounter, 3.0f);
  Seconds(20.0f);
  EXPECT_FALSE(gm->levelComplete) << "a long fight does not end the level";
  EXPECT_FLOAT_EQ(gm->playCounter, 3.0f) << "the counter stays stopped";
  boss->GetComponent<BossHealth>()->TakeDamage(2);
  Seconds(0.5f);
  EXPECT_FALSE(gm->levelComplete) << "the death sequence runs first";
  Seconds(0.7f);
  EXPECT_TRUE(gm->complete);
  EXPECT_TRUE(gm->levelComplete);
}

}  // namespace
}  // namespace zz::test
