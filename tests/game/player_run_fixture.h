#pragma once
// The level's player standing on a floor with stand-in statistics, scenery and options, and the food
// manager's real templates; the manager itself is off, so food comes only from the tests.
#include <functional>

#include "engine/physics/box_collider2d.h"
#include "scenes/food_builder.h"
#include "scenes/player_builder.h"
#include "tests/game/recording_options.h"
#include "tests/game/food/test_food_fixture.h"

namespace zz::test {

class PlayerRunFixture : public WorldFixture {
 protected:
  static constexpr float kGroundLine = -3.1f;

  // `extra` runs inside the same build, after the player exists.
  void BuildPlayerRun(const LevelInfo& level, const std::function<void()>& extra = {}) {
    world.Build([&] {
      AddRun();
      stats = world.CreateObject("Stats")->AddComponent<FakeStats>();
      run->statManager = stats;
      ObjectRef s = world.CreateObject("Setting");
      s->SetTag("Setting");
      s->AddComponent<FakeSetting>()->value = 0.0f;
      ObjectRef o = world.CreateObject("Options");
      o->SetTag("Options Manager");
      options = o->AddComponent<RecordingOptions>();
      ObjectRef floor = world.CreateObject("Floor");
      floor->SetTag("Floor");
      floor->SetPosition({0.0f, kGroundLine - 1.25f});
      floor->AddComponent<BoxCollider2D>()->SetSize({60.0f, 2.5f});
      raz = BuildPlayer(world, level, ShippedItems())->GetComponent<RazEveza>();
      BuildFoodManager(world, LevelInfo{}, *run);
      if (extra) extra();
    });
    run->optionsManager = options;
    world.FindComponentWithTag<FoodManager>("Food Manager")->SetEnabled(false);
  }
  // A food of the level's kinds, far off to the right, out of his reach.
  ObjectRef MakeFood(FoodFlags flags = {}) {
    Prefab p = flags.shield   ? SpecialFoodTemplates()[0]
               : flags.magnet ? SpecialFoodTemplates()[1]
               : flags.jutsu  ? SpecialFoodTemplates()[2]
                              : DonutTemplate();
    return world.Spawn(p);
  }
  void Eat(int items, FoodFlags flags = {}) {
    for (int i = 0; i < items; ++i) raz->EatJunk(MakeFood(flags), false);
  }

  Ref<RazEveza> raz;
  Ref<FakeStats> stats;
  Ref<RecordingOptions> options;
};

}  // namespace zz::test
