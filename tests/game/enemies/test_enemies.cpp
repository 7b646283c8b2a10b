// Enemy spawning, hits, deaths, remains and the screen clears.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "game/camera/camera_shake.h"
#include "game/world/bg_scroller.h"
#include "game/world/day_color_setter.h"
#include "game/player/kunai.h"
#include "game/world/run_surface.h"
#include "game/world/setting.h"
#include "game/enemies/enemy_death.h"
#include "game/enemies/enemy_health.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/explode.h"
#include "game/enemies/explosion.h"
#include "scenes/enemy_builder.h"
#include "tests/game/enemies/roster_fixture.h"
#include "tests/game/run_fixture.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

// A bare template: a named root with a sprite, at (x, 0).
Prefab Marker(const std::string& name, float x = 0.0f, bool runSurface = false) {
  Prefab p;
  p.name = name;
  p.pose.position = {x, 0.0f};
  // Captured by value because the builder runs when the template is spawned, after Marker has
  // returned.
  p.build = [runSurface](GameObject& o) {
    o.AddComponent<Sprite>();
    if (runSurface) o.AddComponent<RunSurface>();
  };
  return p;
}

class EnemyFixture : public WorldFixture {
 protected:
  void SetUp() override {
    world.Build([&] {
      AddRun();
      // Longer than these tests run, so the play time ends when a test calls EndPlayTime.
      run->playTime = 100.0f;
      ObjectRef s = world.CreateObject("Stats");
      stats = s->AddComponent<FakeStats>();
      run->statManager = stats;
      ObjectRef m = world.CreateObject("Enemy Manager");
      m->SetTag("Enemy Manager");
      em = m->AddComponent<EnemyManager>();
      em->SetOgSpawnTime(0.5f);
      em->spawning = true;
    });
  }
  // The names of the live spawned enemies, oldest first.
  std::vector<std::string> Spawned() const {
    std::vector<std::string> names;
    // The list can still hold references to destroyed enemies, so empty ones are skipped.
    for (const ObjectRef& e : em->spawnedEnemies)
      if (e) names.push_back(e->name());
    return names;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const ObjectRef& e : em->spawnedEnemies) n += e && e->name() == name;
    return n;
  }
  // Moves the counter straight to its limit, which saves running 100 s of frames.
  void EndPlayTime() { run->playCounter = run->playTime; }
  void KillAllSpawned() {
    // Loops over the manager's own list, so the list must not change while Destroy is being
    // called.
    for (const ObjectRef& e : em->spawnedEnemies)
      if (e) world.Destroy(e);
  }

  Ref<EnemyManager> em;
  Ref<FakeStats> stats;
};

TEST_F(EnemyFixture, NonRepeatingAlternatesStrictly) {
  em->possibleEnemies = {Marker("A"), Marker("B")};
  em->nonRepeating = true;
  // About ten intervals of 0.5 s. The check below asks for eight, which leaves room for timing at
  // the edges.
  Seconds(5.2f);
  auto names = Spawned();
  ASSERT_GE(names.size(), 8u);
  for (size_t i = 1; i < names.size(); ++i) EXPECT_NE(names[i], names[i - 1]) << "at " << i;
  EXPECT_EQ(run->totalVulnEnemies, static_cast<int>(names.size()));
}

// There is no second template to switch to, so the rule against repeats must give way rather than
// block or search forever.
TEST_F(EnemyFixture, NonRepeatingWithOneTemplateStillSpawns) {
  em->possibleEnemies = {Marker("A")};
  em->nonRepeating = true;
  Seconds(1.1f);
  EXPECT_EQ(Count("A"), 2);
}

struct FailedSpawnCase {
  const char* name;
  std::vector<Prefab> list;
  // GoogleTest uses this to print the case by name instead of dumping the bytes of the struct.
  friend void PrintTo(const FailedSpawnCase& c, std::ostream* os) { *os << c.name; }
};

class FailedSpawn : public EnemyFixture, public ::testing::WithParamInterface<FailedSpawnCase> {};

// An empty list and a template with nothing in it must both count as a used-up attempt. The
// counter restarts, and nothing is listed or added to the enemy total.
TEST_P(FailedSpawn, SpawnsNothingAndWaitsAFullInterval) {
  em->possibleEnemies = GetParam().list;
  Seconds(0.75f);  // one failed attempt at 0.5 s, a quarter interval since
  EXPECT_TRUE(em->spawnedEnemies.empty());
  EXPECT_EQ(run->totalVulnEnemies, 0);
  EXPECT_NEAR(em->spawnCounter, 0.25f, 0.03f);
  EXPECT_FLOAT_EQ(em->spawnTime, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Enemies, FailedSpawn,
                         ::testing::Values(FailedSpawnCase{"EmptyList", {}},
                                           FailedSpawnCase{"EmptyTemplate", {Prefab{}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A factor divides the interval: 2 turns 3 s into 1.5 s, and 0.5 turns it into 6 s. The inverse
// factor must bring 3 s back. Each change also sets the counter to zero, which is why it is put to
// 1 before each call.
TEST_F(EnemyFixture, ChangeOgSpeedRoundTripRestoresTheIntervalAndRestartsIt) {
  for (float factor : {2.0f, 0.5f, 3.0f}) {
    em->SetOgSpawnTime(3.0f);
    em->spawnCounter = 1.0f;
    em->ChangeOgSpeed(factor);
    EXPECT_FLOAT_EQ(em->ogSpawnTime, 3.0f / factor);
    EXPECT_FLOAT_EQ(em->spawnTime, 3.0f / factor);
    EXPECT_EQ(em->spawnCounter, 0.0f);
    em->spawnCounter = 1.0f;
    em->ChangeOgSpeed(1.0f / factor);
    EXPECT_NEAR(em->ogSpawnTime, 3.0f, 1e-5f);
    EXPECT_EQ(em->spawnCounter, 0.0f);
  }
  em->ChangeOgSpeed(0.0f);  // a broken factor keeps the interval
  EXPECT_NEAR(em->ogSpawnTime, 3.0f, 1e-5f);
}

// The two blocks are tried one after the other. In the second half spawning is on again, so the
// tutorial flag alone has to hold the enemies back.
TEST_F(EnemyFixture, NoSpawnsWhenNotSpawningOrInTutorial) {
  em->possibleEnemies = {Marker("A")};
  em->spawning = false;
  Seconds(1.0f);
  em->spawning = true;
  em->tutorial = true;
  Seconds(1.0f);
  EXPECT_TRUE(em->spawnedEnemies.empty());
}

TEST_F(EnemyFixture, AfterThePlayTimeTheLevelCompletesOnlyWhenEveryEnemyIsGone) {
  em->possibleEnemies = {Marker("A")};
  Seconds(1.1f);
  ASSERT_EQ(Count("A"), 2);
  EndPlayTime();
  // Time for four more spawns, had the play time not ended.
  Seconds(2.0f);
  EXPECT_EQ(Count("A"), 2) << "no spawns after the play time";
  EXPECT_FALSE(run->enemyComplete);
  // One of the two enemies is left, so the level must stay open. Completion needs the last one
  // gone as well.
  world.Destroy(em->spawnedEnemies.front());
  Frames(2);
  EXPECT_FALSE(run->enemyComplete);
  KillAllSpawned();
  Frames(2);
  EXPECT_TRUE(run->enemyComplete);
}

TEST_F(EnemyFixture, AnEmptyScreenIsCompleteOnceTheTimeIsOver) {
  Frames(2);
  // An empty list alone is not enough: before the time is over it only means that nothing has
  // spawned yet.
  EXPECT_FALSE(run->enemyComplete);
  EndPlayTime();
  Frames(1);
  EXPECT_TRUE(run->enemyComplete);
}

TEST_F(EnemyFixture, BossComesAfterTheDelayAndOrdinaryEnemiesOnlyWhileReady) {
  em->possibleEnemies = {Marker("A")};
  em->SetBoss(Marker("Boss", 3.0f));
  ObjectRef taunt;
  world.Build([&] {
    taunt = world.CreateObject("Taunt");
    taunt->SetActive(false);
  });
  em->bossTaunt = taunt;
  Seconds(1.1f);
  ASSERT_EQ(Count("A"), 2);
  for (const ObjectRef& e : em->spawnedEnemies)
    EXPECT_EQ(e->GetComponent<Sprite>()->sortingOrder, 9) << "in front of the boss";
  EndPlayTime();
  // The boss is still missing at 0.9 s and present at 1.1 s, so its delay has to end between the
  // two.
  Seconds(0.9f);
  EXPECT_FALSE(em->bossSpawned);
  Seconds(0.2f);
  ASSERT_TRUE(em->bossSpawned);
  ASSERT_TRUE(em->GetTmpBoss());
  EXPECT_EQ(em->GetTmpBoss()->name(), "Boss");
  EXPECT_FLOAT_EQ(em->GetTmpBoss()->position().x, 3.0f);
  EXPECT_TRUE(taunt->activeSelf());
  EXPECT_FALSE(run->enemyComplete);
  // Long enough for four ordinary spawns, so the unchanged count shows that they wait for
  // SetReady.
  Seconds(2.0f);
  EXPECT_EQ(Count("A"), 2) << "paused until the boss is ready";
  em->SetReady(true);
  Seconds(1.1f);
  EXPECT_EQ(Count("A"), 4);
}

TEST_F(EnemyFixture, ReviveBringsTheBossBack) {
  em->SetBoss(Marker("Boss"));
  EndPlayTime();
  Seconds(1.1f);
  ASSERT_TRUE(em->GetTmpBoss());
  ObjectRef boss = em->GetTmpBoss();
  // Hides the boss by hand, so that Revive has something to bring back.
  boss->SetActive(false);
  em->Revive();
  EXPECT_TRUE(boss->activeSelf());
  // A forgotten boss (the buffet's beaten one) stays gone: a later revive neither wakes it nor spawns one.
  em->ForgetBoss();
  EXPECT_FALSE(em->GetBoss());
  // The test still holds its own reference, so it can hide the boss again and see that the manager
  // no longer wakes it.
  boss->SetActive(false);
  em->Revive();
  // Longer than the wait before a boss appears, so a new one would have shown up by now.
  Seconds(1.1f);
  EXPECT_FALSE(boss->activeSelf());
  EXPECT_FALSE(em->GetTmpBoss());
  EXPECT_FALSE(em->bossSpawned) << "no new boss comes";
}

// Platforms go through the same spawner and list as enemies but can't be killed, so they must not
// raise the total of killable enemies.
TEST_F(EnemyFixture, RunSurfacesAreNotCountedAsKillable) {
  em->possibleEnemies = {Marker("Platform", 0.0f, true)};
  Seconds(1.1f);
  EXPECT_EQ(Count("Platform"), 2);
  EXPECT_EQ(run->totalVulnEnemies, 0);
}

// Three seconds pass with one live enemy and no second. Once it is gone the next must come within
// 1.2 s. Tutorial enemies also stay out of the run's total.
TEST_F(EnemyFixture, TutorialSpawnsOneAtATimeWithOnlyOne) {
  em->tutorial = true;
  em->tutorialSpawning = true;
  em->onlyOne = true;
  em->tutorialEnemies = {Marker("T", 2.0f)};
  Seconds(3.0f);
  EXPECT_EQ(Count("T"), 1);
  KillAllSpawned();
  Seconds(1.2f);
  EXPECT_EQ(Count("T"), 1);
  EXPECT_EQ(run->totalVulnEnemies, 0);
}

// ---- one enemy, its hurt box and what hits it -------------------------------------------------

class HurtFixture : public EnemyFixture {
 protected:
  // A street runner standing at (x, y) with remains and an explosion named for the test.
  ObjectRef AddEnemy(Vec2 at = {0.0f, 0.0f}) {
    ObjectRef enemy;
    world.Build([&] {
      Prefab t = ShippedEnemy("StreetSamurai");
      enemy = world.Spawn(t, at, 0.0f);
      auto h = Health(enemy);
      // Replaces the shipped explosions with a marker whose name the tests can count. It is done
      // within the same Build as the spawn, before a frame runs.
      h->explosions = {Marker("Explosion")};
    });
    return enemy;
  }
  // Searches below the root too, so the tests need not know which object of the enemy carries the
  // health.
  static Ref<EnemyHealth> Health(ObjectRef enemy) { return enemy->GetComponentInChildren<EnemyHealth>(); }
  ObjectRef AddToucher(const char* tag, Vec2 at, bool ballMode = false) {
    ObjectRef o;
    world.Build([&] {
      o = world.CreateObject(tag);
      o->SetTag(tag);
      o->SetPosition(at);
      auto box = o->AddComponent<BoxCollider2D>();
      box->SetSize({0.5f, 0.5f});
      box->SetTrigger(true);
      if (std::string(tag) == "Player") o->AddComponent<FakePlayer>()->ballMode = ballMode;
    });
    return o;
  }
  Ref<Kunai> AddKunai(Vec2 at, bool dummyScroll = false) {
    Ref<Kunai> k;
    world.Build([&] {
      ObjectRef o = world.CreateObject("Kunai");
      o->SetTag("Kunai");
      o->SetPosition(at);
      auto body = o->AddComponent<Rigidbody2D>();
      body->SetBodyType(BodyType::Kinematic);
      auto box = o->AddComponent<BoxCollider2D>();
      box->SetSize({0.6f, 0.2f});
      box->SetTrigger(true);
      k = o->AddComponent<Kunai>();
      k->testing = true;
      k->gameManager = run;
      if (dummyScroll) {
        k->dummyScrollIndex = 0;
        k->dummy = Marker("Dummy");
        k->dummyScrollSmoke = Marker("Smoke");
      }
    });
    return k;
  }
  // Counts through the sprites, so an object without one is not seen. Marker gives its objects a
  // sprite for that reason to work here.
  int Live(const std::string& name) const {
    int n = 0;
    for (const Ref<Sprite>& sprite : world.FindObjectsOfType<Sprite>())
      n += sprite->gameObject().name() == name;
    return n;
  }
};

// A hit must use up both sides: the enemy dies, the kunai goes, and the kill and the hit are each
// counted once. A normal death leaves remains and no explosion.
TEST_F(HurtFixture, KunaiKillsWithTheNormalDeath) {
  ObjectRef enemy = AddEnemy();
  Frames(1);
  Ref<Kunai> k = AddKunai({0.0f, 0.0f});
  Frames(2);
  EXPECT_FALSE(enemy);
  EXPECT_FALSE(k);
  EXPECT_EQ(stats->killCount, 1);
  EXPECT_EQ(run->shurikensHit, 1);
  EXPECT_EQ(Live("Enemy Remains"), 1);
  EXPECT_EQ(Live("Explosion"), 0);
}

// The kunai is still spent on a deflecting enemy, but there is no kill and there are no remains.
TEST_F(HurtFixture, DeflectingEnemyIsUnharmedByAKunai) {
  ObjectRef enemy = AddEnemy();
  Health(enemy)->deflects = true;
  Frames(1);
  Ref<Kunai> k = AddKunai({0.0f, 0.0f});
  Frames(2);
  EXPECT_TRUE(enemy);
  EXPECT_FALSE(k);
  EXPECT_EQ(stats->killCount, 0);
  EXPECT_EQ(Live("Enemy Remains"), 0);
}

// The dummy and the smoke take the place of the remains. Both must appear where the enemy stood,
// scaled from 1 to 5.
TEST_F(HurtFixture, DummyScrollLeavesTheDummyAndSmokeAtFiveTimesScale) {
  ObjectRef enemy = AddEnemy({1.0f, 0.5f});
  Frames(1);
  AddKunai({1.0f, 0.5f}, true);
  Frames(2);
  EXPECT_FALSE(enemy);
  for (const char* name : {"Dummy", "Smoke"}) {
    ObjectRef o = world.Find(name);
    ASSERT_TRUE(o) << name;
    EXPECT_EQ(o->localScale().x, 5.0f) << name;
    EXPECT_EQ(o->localScale().y, 5.0f) << name;
    EXPECT_FLOAT_EQ(o->position().x, 1.0f) << name;
  }
  EXPECT_EQ(Live("Enemy Remains"), 0);
}

struct TouchCase {
  const char* name;
  const char* tag;
  bool ballMode;
  // The enemy's own kind of death: 0 leaves remains and 1 an explosion. The toucher may overrule
  // it.
  int ownDeathType;
  bool dies;
  const char* effect;  // what is left, if it dies
  friend void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }
};

class Touch : public HurtFixture, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(Touch, KillsAsTheTagSays) {
  const TouchCase& c = GetParam();
  ObjectRef enemy = AddEnemy();
  Health(enemy)->deathType = c.ownDeathType;
  Frames(1);
  AddToucher(c.tag, {0.0f, 0.0f}, c.ballMode);
  Frames(2);
  EXPECT_EQ(!enemy, c.dies);
  EXPECT_EQ(stats->killCount, c.dies ? 1 : 0);
  if (c.dies) {
    EXPECT_EQ(Live(c.effect), 1);
  }
  // The sum must be exactly one, so a death that left both remains and an explosion would fail.
  EXPECT_EQ(Live("Enemy Remains") + Live("Explosion"), c.dies ? 1 : 0);
}

// A player in ball mode and a player explosion force the explosive death although the enemy's own
// type is 0. A decoy follows the enemy's type, which is why it appears with both values.
INSTANTIATE_TEST_SUITE_P(
    Enemies, Touch,
    ::testing::Values(TouchCase{"BallModePlayer", "Player", true, 0, true, "Explosion"},
                      TouchCase{"RunningPlayer", "Player", false, 0, false, ""},
                      TouchCase{"DecoyNormal", "SubObject", false, 0, true, "Enemy Remains"},
                      TouchCase{"DecoyExplosive", "SubObject", false, 1, true, "Explosion"},
                      TouchCase{"PlayerExplosion", "PlayerExplosion", false, 0, true, "Explosion"},
                      TouchCase{"Untagged", "Untagged", true, 0, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HurtFixture, LeavingThePlayAreaRemovesWithoutAKill) {
  world.Build([&] {
    auto box = run->gameObject().AddComponent<BoxCollider2D>();
    box->SetSize({10.0f, 10.0f});
    box->SetTrigger(true);
  });
  ObjectRef inside = AddEnemy({0.0f, 0.0f});
  ObjectRef stays = AddEnemy({0.0f, 0.0f});
  // The enemies have to be inside the area first, since leaving it can only be noticed after an
  // overlap.
  Frames(2);
  ASSERT_TRUE(inside);
  // The area reaches 5 units to each side, so 8 is outside it, yet well short of the side limits
  // tested next. The removal must come from leaving the area.
  inside->SetPosition({8.0f, 0.0f});
  stays->SetPosition({0.0f, 0.0f});
  Frames(2);
  EXPECT_FALSE(inside);
  EXPECT_TRUE(stays);
  EXPECT_EQ(stats->killCount, 0);
  EXPECT_EQ(Live("Enemy Remains"), 0);
}

// 26 is too far on either side and 24 is still allowed, so the limit has to lie between them.
TEST_F(HurtFixture, BeyondTheSideLimitsIsRemovedWithoutAKill) {
  ObjectRef right = AddEnemy({26.0f, 0.0f});
  ObjectRef left = AddEnemy({-26.0f, 0.0f});
  ObjectRef stays = AddEnemy({24.0f, 0.0f});
  Frames(2);
  EXPECT_FALSE(right);
  EXPECT_FALSE(left);
  EXPECT_TRUE(stays);
  EXPECT_EQ(stats->killCount, 0);
}

TEST_F(HurtFixture, ClearScreenKillsEveryEnemyAndRemovesTheRest) {
  ObjectRef a = AddEnemy({0.0f, 0.0f});
  ObjectRef b = AddEnemy({4.0f, 0.0f});
  ObjectRef ignoreParent, explosive;
  world.Build([&] {
    ignoreParent = world.CreateObject("Rider");
    // The tag is on the child, but the clear has to remove the whole parent.
    world.CreateObject("Lance", ignoreParent)->SetTag("EnemyThreatIgnore");
    explosive = world.CreateObject("Bomb");
    explosive->SetTag("EnemyExplosive");
    auto boom = explosive->AddComponent<Explode>();
    boom->explosions = {Marker("Blast")};
    boom->safeExplosions = {Marker("Puff")};
  });
  Frames(1);
  em->ClearScreen();
  Frames(1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(ignoreParent);
  EXPECT_FALSE(explosive);
  // Only the two real enemies count as kills. The rider and the bomb go without being reported.
  EXPECT_EQ(stats->killCount, 2);
  EXPECT_EQ(Live("Enemy Remains"), 2);
  EXPECT_EQ(Live("Puff"), 1) << "explosives go off harmlessly";
  EXPECT_EQ(Live("Blast"), 0);
}

TEST_F(HurtFixture, TutorialClearRemovesSilently) {
  ObjectRef a = AddEnemy({0.0f, 0.0f});
  Frames(1);
  em->TutorialClear();
  Frames(1);
  EXPECT_FALSE(a);
  EXPECT_EQ(stats->killCount, 0);
  EXPECT_EQ(Live("Enemy Remains"), 0);
}

// Both calls come before a frame can remove the enemy. The first decides, so type 0 leaves remains
// and the later type 1 must add neither a kill nor an explosion.
TEST_F(HurtFixture, DyingTwiceCountsOnce) {
  ObjectRef a = AddEnemy();
  Frames(1);
  Health(a)->Die(0);
  Health(a)->Die(1);
  Frames(1);
  EXPECT_EQ(stats->killCount, 1);
  EXPECT_EQ(Live("Enemy Remains"), 1);
  EXPECT_EQ(Live("Explosion"), 0);
}

TEST_F(HurtFixture, TutorialEnemyDropsItsDonut) {
  ObjectRef a = AddEnemy({2.0f, 1.0f});
  auto h = Health(a);
  h->tutorial = true;
  h->tutorialDonut = Marker("Donut");
  Frames(1);
  h->Die(0);
  Frames(1);
  ObjectRef donut = world.Find("Donut");
  ASSERT_TRUE(donut);
  EXPECT_FLOAT_EQ(donut->position().x, 2.0f);
}

// ---- explosives ------------------------------------------------------------------------------

class ExplodeFixture : public WorldFixture {
 protected:
  // The floor lies at -4 with an offset of 0.5, so a grounded explosion belongs at -3.5, clearly
  // apart from the bomb's own height of 3. The carrier is there to show which of the two objects
  // gets removed.
  void SetUp() override {
    world.Build([&] {
      ObjectRef f = world.CreateObject("Floor");
      f->SetTag("Floor");
      f->SetPosition({0.0f, -4.0f});
      carrier = world.CreateObject("Carrier");
      bomb = world.CreateObject("Bomb", carrier);
      bomb->SetPosition({2.0f, 3.0f});
      boom = bomb->AddComponent<Explode>();
      boom->explosions = {Marker("Blast")};
      boom->safeExplosions = {Marker("Puff")};
      boom->floorOffset = 0.5f;
    });
    Frames(1);
  }
  ObjectRef carrier, bomb;
  Ref<Explode> boom;
};

TEST_F(ExplodeFixture, BoomStandsOnTheFloorWhenGroundedAndRemovesTheRightObject) {
  boom->grounded = true;
  boom->destroyParent = true;
  ObjectRef e = boom->Boom();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->name(), "Blast");
  EXPECT_FLOAT_EQ(e->position().x, 2.0f);
  EXPECT_FLOAT_EQ(e->position().y, -3.5f);
  // The object still exists until the next frame, so a second call has to return an empty
  // reference by itself.
  EXPECT_FALSE(boom->Boom()) << "one explosion only";
  Frames(1);
  EXPECT_FALSE(carrier);
}

// HitBoom neither removes the bomb nor uses up its one explosion, so SafeBoom can still follow.
// Without destroyParent the carrier stays.
TEST_F(ExplodeFixture, HitBoomLeavesTheObjectAndSafeBoomRemovesOnlyItself) {
  ObjectRef e = boom->HitBoom();
  ASSERT_TRUE(e);
  EXPECT_FLOAT_EQ(e->position().y, 3.0f) << "not grounded: its own height";
  Frames(1);
  EXPECT_TRUE(bomb);
  ObjectRef puff = boom->SafeBoom();
  ASSERT_TRUE(puff);
  EXPECT_EQ(puff->name(), "Puff");
  Frames(1);
  EXPECT_FALSE(bomb);
  EXPECT_TRUE(carrier);
}

// dayTime counts from 1, so 3 picks the third entry. grounded is not set here, so dayBased alone
// must put the explosion on the floor.
TEST_F(ExplodeFixture, DayBasedPicksTheDaysExplosionOnTheFloor) {
  auto day = bomb->AddComponent<DayColorSetter>();
  boom->dayBased = true;
  boom->safeExplosions = {Marker("Morning"), Marker("Noon"), Marker("Night")};
  day->dayTime = 3;
  ObjectRef e = boom->SafeBoom();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->name(), "Night");
  EXPECT_FLOAT_EQ(e->position().y, -3.5f);
}

// The overlap has to take the harmless route: the puff appears, the blast does not, and the bomb
// is gone.
TEST_F(ExplodeFixture, PlayerExplosionSetsItOffHarmlessly) {
  world.Build([&] {
    ObjectRef x = world.CreateObject("Blast Wave");
    x->SetTag("PlayerExplosion");
    x->SetPosition({2.0f, 3.0f});
    auto box = x->AddComponent<BoxCollider2D>();
    box->SetSize({2.0f, 2.0f});
    box->SetTrigger(true);
    bomb->AddComponent<BoxCollider2D>()->SetTrigger(true);
  });
  Frames(2);
  EXPECT_FALSE(bomb);
  EXPECT_TRUE(world.Find("Puff"));
  EXPECT_FALSE(world.Find("Blast"));
}

TEST_F(ExplodeFixture, ExplosionPutsItsHitBoxUnderItAndTagsItsSound) {
  ObjectRef e;
  world.Build([&] {
    e = world.CreateObject("Explosion");
    e->SetPosition({1.0f, 2.0f});
    auto x = e->AddComponent<Explosion>();
    x->explosionHitBox = Marker("Hit Box");
    x->audioSpawn = Marker("Sound");
  });
  Frames(1);
  auto x = e->GetComponent<Explosion>();
  ASSERT_TRUE(x->tmpHB);
  // The hit box has to be a child, so that it moves and disappears with its explosion.
  EXPECT_EQ(x->tmpHB->parent(), e);
  EXPECT_FLOAT_EQ(x->tmpHB->position().x, 1.0f);
  ObjectRef sound = world.FindWithTag("Explosion Sound");
  ASSERT_TRUE(sound);
  EXPECT_FLOAT_EQ(sound->position().y, 2.0f);
}

TEST_F(ExplodeFixture, ExplosionShakesTheLensOfTheCameraRig) {
  Ref<CameraShake> shake;
  world.Build([&] {
    ObjectRef rig = world.CreateObject("Camera Rig");
    rig->SetTag("MainCamera");
    // The shake component sits on a child of the tagged rig, so the explosion must look below the
    // tagged object to find it.
    shake = world.CreateObject("Camera", rig)->AddComponent<CameraShake>();
    auto x = world.CreateObject("Explosion")->AddComponent<Explosion>();
    x->shakeDuration = 0.3f;
    x->shakeAmount = 0.2f;
  });
  Frames(1);
  EXPECT_TRUE(shake->shaking);
  EXPECT_GT(shake->shakeDuration, 0.0f);
}

// ---- without a level run ----------------------------------------------------------------------

class NoRunFixture : public WorldFixture {};

// With no run in the world, death has nobody to report to. It must still remove the enemy and
// leave remains, which stay inactive where it fell.
TEST_F(NoRunFixture, EnemyDiesWithoutReportingAndRemainsStayInactive) {
  ObjectRef enemy;
  world.Build([&] { enemy = world.Spawn(ShippedEnemy("StreetSamurai"), Vec2{0.0f, 0.0f}, 0.0f); });
  Frames(1);
  enemy->GetComponentInChildren<EnemyHealth>()->Die(0);
  Frames(2);
  EXPECT_FALSE(enemy);
  ObjectRef remains = world.Find("Enemy Remains");
  ASSERT_TRUE(remains);
  EXPECT_FALSE(remains->GetComponent<EnemyDeath>()->active);
  EXPECT_FLOAT_EQ(remains->position().x, 0.0f);
}

// ---- remains ----------------------------------------------------------------------------------

TEST_F(EnemyFixture, RemainsDriftWithTheGroundAndStopWithIt) {
  Ref<BG_Scroller> ground;
  ObjectRef remains;
  world.Build([&] {
    ObjectRef s = world.CreateObject("Setting");
    s->SetTag("Setting");
    auto setting = s->AddComponent<Setting>();
    ObjectRef fg = world.CreateObject("Foreground", s);
    ground = fg->AddComponent<BG_Scroller>();
    setting->foreground = fg;
    setting->SetSpeed(4.0f);
  });
  Frames(1);
  // The remains come one frame later, when the setting and its ground are already running.
  world.Build([&] {
    Prefab t;
    t.name = "Remains";
    t.build = [](GameObject& o) {
      auto body = o.AddComponent<Rigidbody2D>();
      body->SetBodyType(BodyType::Kinematic);
      o.AddComponent<EnemyDeath>();
    };
    remains = world.Spawn(t, Vec2{0.0f, 0.0f}, 0.0f);
  });
  Seconds(1.0f);
  // One second at speed 4 moves them 4 units to the left. The tolerance of 0.2 equals three frames
  // of travel.
  EXPECT_NEAR(remains->position().x, -4.0f, 0.2f);
  ground->Stop();
  // Lets the stop take effect before the position is taken, so the check below measures standstill
  // alone.
  Frames(2);
  float x = remains->position().x;
  Seconds(0.5f);
  EXPECT_NEAR(remains->position().x, x, 1e-4f);
}

}  // namespace
}  // namespace zz::test
