#pragma once
// A level run without scenery for the food: a stand-in setting whose speed a test sets, the food
// manager with marker templates, and helpers to find the food on screen.
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/enemies/enemy_manager.h"
#include "game/food/food.h"
#include "game/food/food_manager.h"
#include "tests/game/run_fixture.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {

class FakeSetting : public SceneryControl {
 public:
  float value = 6.0f;
  void SetSpeed(float s) override { value = s; }
  float speed() const override { return value; }
  void StopAll() override { value = 0.0f; }
};

struct FoodFlags {
  bool shield = false, magnet = false, jutsu = false, pigeon = false;
};

// A food template without physics: the manager and the food's own motion need none.
inline Prefab FoodMarker(const std::string& name, FoodFlags flags = {}, Prefab crumbs = {}) {
  Prefab p;
  p.name = name;
  p.pose.position = {13.5f, 0.0f};
  p.build = [flags, crumbs](GameObject& o) {
    o.SetTag(Food::kTag);
    o.AddComponent<Sprite>();
    auto f = o.AddComponent<Food>();
    f->shield = flags.shield;
    f->magnet = flags.magnet;
    f->jutsu = flags.jutsu;
    f->pigeonDonut = flags.pigeon;
    f->low = 0.5f;
    f->high = 3.5f;
    f->floatSpeed = 0.5f;
    f->floatDistance = 0.25f;
    f->leftBoundary = -13.0f;
    f->magnetSpeed = 10.0f;
    f->chunks = crumbs;
  };
  return p;
}

class FoodFixture : public WorldFixture {
 protected:
  // The manager is built spawning, with a run of 100 s; `setup` runs before anything wakes.
  template <class F>
  void BuildManager(F&& setup) {
    world.Build([&] {
      AddRun();
      run->playTime = 100.0f;
      ObjectRef s = world.CreateObject("Setting");
      s->SetTag("Setting");
      setting = s->AddComponent<FakeSetting>();
      ObjectRef st = world.CreateObject("Stats");
      stats = st->AddComponent<FakeStats>();
      run->statManager = stats;
      ObjectRef m = world.CreateObject("Food Manager");
      m->SetTag("Food Manager");
      fm = m->AddComponent<FoodManager>();
      fm->donut = FoodMarker("Donut");
      fm->ogSpawnTime = 1.0f;
      fm->spawnTime = 0.0f;
      fm->SetSpawning(true);
      setup();
    });
  }
  void BuildManager() {
    BuildManager([] {});
  }
  // Live spawned foods by name, oldest first.
  std::vector<std::string> Spawned() const {
    std::vector<std::string> names;
    for (const ObjectRef& f : fm->spawnedFoods)
      if (f) names.push_back(f->name());
    return names;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const std::string& s : Spawned()) n += s == name;
    return n;
  }
  void RemoveAllFood() {
    for (const ObjectRef& f : fm->spawnedFoods)
      if (f) world.Destroy(f);
  }

  Ref<FoodManager> fm;
  Ref<FakeSetting> setting;
  Ref<FakeStats> stats;
};

}  // namespace zz::test
