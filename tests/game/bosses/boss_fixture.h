#pragma once
// A boss's surroundings without the scenery: a level run that never steps, statistics, a stand-in
// player (active, so damage counts) and the bar object with one segment.
#include <string>

#include "engine/ui/slider.h"
#include "game/bosses/boss_catalogue.h"
#include "game/enemies/enemy_catalogue.h"
#include "game/enemies/enemy_manager.h"
#include "scenes/boss_builder.h"
#include "engine/ui/ui_image.h"
#include "game/effects/white_flash.h"
#include "tests/game/run_fixture.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {

class BossFixture : public WorldFixture {
 protected:
  void SetUp() override {
    world.Build([&] {
      AddRun();
      run->bossLevel = true;
      ObjectRef s = world.CreateObject("Stats");
      stats = s->AddComponent<FakeStats>();
      run->statManager = stats;
      ObjectRef p = world.CreateObject("Player");
      p->SetTag("Player");
      player = p->AddComponent<FakePlayer>();
      ObjectRef bars = world.CreateObject("Boss Health");
      bars->SetTag("BossHealth");
      ObjectRef segment = world.CreateObject("Segment", bars);
      auto slider = segment->AddComponent<Slider>();
      ObjectRef fill = world.CreateObject("Fill", segment);
      slider->fillImage = fill->AddComponent<UiImage>();
      fill->AddComponent<WhiteFlash>();
      segment->SetActive(false);
      run->bossHealth = bars;
    });
  }

  // The shipped catalogues, read once for the whole test program.
 public:
  static const BossCatalogue& ShippedBosses() {
    static const BossCatalogue bosses = [] {
      BossCatalogue c;
      std::string error;
      if (!BossCatalogue::Load(std::string(ZZ_SOURCE_ROOT) + "/data/bosses.json", c, error)) ADD_FAILURE() << error;
      return c;
    }();
    return bosses;
  }
  static const EnemyCatalogue& ShippedEnemies() {
    static const EnemyCatalogue enemies = [] {
      EnemyCatalogue c;
      std::string error;
      if (!EnemyCatalogue::Load(std::string(ZZ_SOURCE_ROOT) + "/data/enemies.json", c, error)) ADD_FAILURE() << error;
      return c;
    }();
    return enemies;
  }

 protected:

  // The level's enemy manager (`spawns` off: the test brings the boss in itself) and the shipped
  // fight of `name`, spawned and registered as the boss in play.
  ObjectRef SpawnBoss(const char* name, bool spawns = false) {
    world.Build([&] {
      ObjectRef m = world.CreateObject("Enemy Manager");
      m->SetTag("Enemy Manager");
      em = m->AddComponent<EnemyManager>();
      em->SetEnabled(spawns);
      run->enemyManager = em;
    });
    info = ShippedBosses().ByName(name);
    if (!info) {
      ADD_FAILURE() << name;
      return {};
    }
    LevelInfo level;
    if (!BuildBoss(world, level, *info, ShippedEnemies(), *run)) {
      ADD_FAILURE() << "no fight for " << name;
      return {};
    }
    ObjectRef boss;
    world.Build([&] { boss = world.Spawn(em->GetBoss(), em->GetBoss().pose.position, 0.0f); });
    em->SetTmpBoss(boss);
    return boss;
  }

  // An object tagged `tag` that a hit can come from.
  ObjectRef Hitter(const char* tag) {
    ObjectRef o = world.CreateObject(tag);
    o->SetTag(tag);
    return o;
  }
  static Contact From(ObjectRef o) {
    Contact c;
    c.other = o;
    return c;
  }

  Ref<FakeStats> stats;
  Ref<FakePlayer> player;
  Ref<EnemyManager> em;
  const BossInfo* info = nullptr;
};

}  // namespace zz::test
