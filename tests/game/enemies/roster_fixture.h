#pragma once
// The shipped enemy catalogue and a small level around its enemies: a stand-in level run with a
// recording options manager, a setting at a known speed and a stand-in player at his spot.
#include <string>

#include "game/enemies/enemy_catalogue.h"
#include "game/world/setting.h"
#include "scenes/enemy_builder.h"
#include "tests/game/recording_options.h"
#include "tests/game/run_fixture.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {

// data/enemies.json, read once for the whole test program.
inline const EnemyCatalogue& ShippedEnemies() {
  static const EnemyCatalogue catalogue = [] {
    EnemyCatalogue c;
    std::string error;
    if (!EnemyCatalogue::Load(std::string(ZZ_SOURCE_ROOT) + "/data/enemies.json", c, error)) ADD_FAILURE() << error;
    return c;
  }();
  return catalogue;
}

// One template of the shipped catalogue; an unknown name fails the test and gives an empty template.
inline Prefab ShippedEnemy(const std::string& name) {
  const EnemyTemplateInfo* info = ShippedEnemies().ByName(name);
  if (!info) {
    ADD_FAILURE() << "no template " << name;
    return {};
  }
  return EnemyTemplate(ShippedEnemies(), *info);
}

class RosterFixture : public WorldFixture {
 protected:
  static constexpr float kSpeed = 6.0f;

  void SetUp() override {
    world.trace().CaptureInMemory();
    world.Build([&] {
      AddRun();
      ObjectRef o = world.CreateObject("Options");
      options = o->AddComponent<RecordingOptions>();
      run->optionsManager = options;
      ObjectRef s = world.CreateObject("Setting");
      s->SetTag("Setting");
      setting = s->AddComponent<Setting>();
      setting->SetSpeed(kSpeed);
      ObjectRef p = world.CreateObject("Player");
      p->SetTag("Player");
      p->SetPosition({-5.0f, -2.83f});
      player = p->AddComponent<FakePlayer>();
    });
    Frames(1);
  }
  ObjectRef Spawn(const std::string& name) {
    ObjectRef o;
    world.Build([&] { o = world.Spawn(ShippedEnemy(name)); });
    return o;
  }
  ObjectRef Spawn(const std::string& name, Vec2 at) {
    ObjectRef o;
    world.Build([&] { o = world.Spawn(ShippedEnemy(name), at, 0.0f); });
    return o;
  }
  // Live objects of that name (explosions, remains, crew).
  int Live(const std::string& name) const {
    int n = 0;
    for (ObjectRef o : world.roots()) n += o && !o->pendingRemoval() && o->name() == name;
    return n;
  }
  int TraceCount(const std::string& text) {
    const std::string& t = world.trace().captured();
    int n = 0;
    for (size_t at = t.find(text); at != std::string::npos; at = t.find(text, at + 1)) ++n;
    return n;
  }

  Ref<RecordingOptions> options;
  Ref<Setting> setting;
  Ref<FakePlayer> player;
};

}  // namespace zz::test
