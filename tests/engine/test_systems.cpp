#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace zz {
namespace {

struct Counting : EngineSystem {
  int draws = 0;
  void Draw(World&) override { ++draws; }
};

// Adds a second system from inside its own hook, as a lazily created service does.
struct Spawning : EngineSystem {
  void Draw(World& w) override {
    if (!w.GetSystem<Counting>()) w.AddSystem<Counting>();
  }
};

TEST(Systems, ASystemAddedDuringAHookJoinsSafely) {
  World world;
  world.AddSystem<Spawning>();
  for (int i = 0; i < 5; ++i) world.AddSystem<Spawning>();  // force the list to grow past its capacity
  world.Frame(1.0f / 60.0f);
  ASSERT_NE(world.GetSystem<Counting>(), nullptr);
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(world.GetSystem<Counting>()->draws, 2);
}

}  // namespace
}  // namespace zz
