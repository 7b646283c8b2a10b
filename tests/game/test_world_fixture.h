#pragma once
// A small world for the scenery pieces: a stand-in level run whose game-over flag a test flips, and
// helpers to run frames. The level run's own logic stays off (its component is disabled), so only
// the pieces under test move.
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/run/game_manager.h"
#include "game/shop/item_catalogue.h"

namespace zz::test {

class WorldFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  WorldFixture() : world(MakeServices()) {}

  static Services MakeServices() {
    Services s;
    s.contentRoot = ZZ_SOURCE_ROOT;
    return s;
  }

public:
  // The shipped data/items.json, read once for the whole test program.
  static const ItemCatalogue& ShippedItems() {
    static const ItemCatalogue items = [] {
      ItemCatalogue c;
      std::string error;
      if (!ItemCatalogue::Load(std::string(ZZ_SOURCE_ROOT) + "/data/items.json", c, error)) ADD_FAILURE() << error;
      return c;
    }();
    return items;
  }

 protected:

  // The object tagged "Game Manager" with a level run that never steps.
  Ref<GameManager> AddRun() {
    ObjectRef g = world.CreateObject("Game Manager");
    g->SetTag("Game Manager");
    run = g->AddComponent<GameManager>();
    run->SetEnabled(false);
    return run;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // A touch that ends the frame after it began; every touch gets a finger of its own.
  void Tap(Vec2 screen) {
    world.input().QueueTouchDown(finger, screen);
    Frames(1);
    world.input().QueueTouchUp(finger, screen);
    ++finger;
  }

  World world;
  Ref<GameManager> run;
  int finger = 0;
};

}  // namespace zz::test
