// Every kind of boss attack, met by the real player: each carries a tag of his hit rules, so touching
// it kills him.
#include <string>

#include "game/enemies/enemy_manager.h"
#include "game/player/raz_eveza.h"
#include "scenes/boss_builder.h"
#include "tests/game/bosses/boss_fixture.h"
#include "tests/game/player_run_fixture.h"
#include "tests/game/trace_count.h"

namespace zz::test {
namespace {

// Each case runs one shipped fight against the real player until the named attack object appears,
// then holds that object on him and expects a new death in the trace. The boss comes from the
// shipped catalogues through BuildBoss, and the enemy manager stays disabled because the test
// spawns the boss itself. The player's `testing` flag is on while the attack is awaited and goes
// off before the touch.
struct AttackCase {
  const char* boss;
  const char* attack;  // the name of the object the fight puts out
};

class BossAttacks : public PlayerRunFixture, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(BossAttacks, KillThePlayerOnTouch) {
  // Deaths are read back from the captured trace, so capture starts before the run is built.
  world.trace().CaptureInMemory();
  BuildPlayerRun(LevelInfo{});
  Ref<EnemyManager> em;
  world.Build([&] {
    ObjectRef m = world.CreateObject("Enemy Manager");
    m->SetTag("Enemy Manager");
    em = m->AddComponent<EnemyManager>();
    em->SetEnabled(false);
    run->enemyManager = em;
  });
  const BossInfo* info = BossFixture::ShippedBosses().ByName(GetParam().boss);
  ASSERT_TRUE(info);
  ASSERT_TRUE(BuildBoss(world, LevelInfo{}, *info, BossFixture::ShippedEnemies(), *run));
  world.Build([&] { em->SetTmpBoss(world.Spawn(em->GetBoss(), em->GetBoss().pose.position, 0.0f)); });
  // He is out of harm's way until the attack is out.
  raz->testing = true;
  ObjectRef attack;
  // At most 3600 frames, a minute at 60 frames a second, so an attack that never appears fails the
  // test instead of hanging it.
  for (int i = 0; i < 60 * 60 && !attack; ++i) {
    Frames(1);
    attack = world.Find(GetParam().attack);
    // An object of that name that is present but inactive does not count, so the reference is
    // cleared and the search goes on.
    if (attack && !attack->activeInHierarchy()) attack = {};
  }
  ASSERT_TRUE(attack) << GetParam().attack << " never came out";
  raz->testing = false;
  // The count before the touch is the baseline: only a death logged after this point passes.
  const int deaths = TraceCount(world, "\"ev\":\"death\"");
  // The attack may move by itself, so it is put back on the player before each frame. The loop
  // ends early once a death is logged or the attack object is gone.
  for (int i = 0; i < 10 && attack && TraceCount(world, "\"ev\":\"death\"") == deaths; ++i) {
    attack->SetPosition(raz->gameObject().position());
    Frames(1);
  }
  EXPECT_GT(TraceCount(world, "\"ev\":\"death\""), deaths) << GetParam().attack << " did not hurt";
}

INSTANTIATE_TEST_SUITE_P(
    Fights, BossAttacks,
    ::testing::Values(AttackCase{"Sushi Vav", "Arrow"}, AttackCase{"Sushi Vav", "Homing Missile"},
                      AttackCase{"Sushi Vav", "VavBarrel"}, AttackCase{"Rovavov Doda", "Sea Mine"},
                      AttackCase{"Rovavov Doda", "Pizza Cutter"}, AttackCase{"Rovavov Doda", "Hull"},
                      AttackCase{"Dode", "Rock Spikes"}, AttackCase{"Dode", "Dode Bomb"},
                      AttackCase{"Dode", "Charge Hit Box"}, AttackCase{"King Veradade", "Royal Cannonball"},
                      AttackCase{"King Veradade", "Lance"}, AttackCase{"King Veradade", "Sweep"},
                      AttackCase{"Vuvi", "Boba Missile"}, AttackCase{"Vuvi", "Boba Bomb"}),
    [](const auto& info) {
      std::string n = std::string(info.param.boss) + info.param.attack;
      // Test names may not hold spaces: "Sushi Vav" with "Homing Missile" becomes
      // "SushiVavHomingMissile".
      std::erase_if(n, [](char c) { return c == ' '; });
      return n;
    });

}  // namespace
}  // namespace zz::test
