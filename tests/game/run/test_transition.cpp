#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/run/transition.h"

namespace zz {
namespace {

void BuildDoorScene(World& w, const char* marker) {
  ObjectRef holder = w.CreateObject("Door Holder");
  holder->SetTag("Transition");
  ObjectRef door = w.CreateObject("Door", holder);
  door->SetTag("Screendoor");
  auto t = door->AddComponent<Transition>();
  t->startPosition = {0, 0};
  t->endPosition = {0, 1000};
  t->moveTime = 0.5f;
  t->ogDelayTime = 0.25f;
  w.CreateObject(marker);
}

class ScreenDoor : public ::testing::Test {
 protected:
  void SetUp() override {
    world.RegisterScene(2, "A", [](World& w) { BuildDoorScene(w, "In A"); });
    world.RegisterScene(3, "B", [](World& w) { BuildDoorScene(w, "In B"); });
    world.LoadSceneNow(2);
    door = world.FindWithTag("Screendoor")->GetComponent<Transition>();
    Frames(60);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0f / 60.0f);
  }
  World world;
  Ref<Transition> door;
};

TEST_F(ScreenDoor, ClosesLoadsAndReopensEvenWithTimeStopped) {
  ASSERT_TRUE(door->opened);
  world.time().SetTimeScale(0.0f);
  door->NextScene(3);
  door->NextScene(2);  // ignored while the first load is pending
  Frames(20);
  EXPECT_EQ(world.currentScene(), 2) << "still closing";
  Frames(20);
  EXPECT_EQ(world.currentScene(), 3);
  EXPECT_TRUE(world.Find("In B"));
  EXPECT_TRUE(door) << "the first door is kept";
  EXPECT_EQ(world.CountWithTag("Screendoor"), 1) << "the new scene's copy removed itself";
  EXPECT_FALSE(door->opened);
  Frames(15);
  EXPECT_FALSE(door->opened) << "waits its delay first";
  Frames(40);
  EXPECT_TRUE(door->opened);
  EXPECT_NEAR(door->gameObject().localPosition().y, 1000.0f, 1e-3f);
  EXPECT_EQ(door->previousScene, 2);
}

TEST_F(ScreenDoor, AnUnknownSceneReopensTheDoorInsteadOfLeavingItShut) {
  door->NextScene(77);
  Frames(120);
  EXPECT_EQ(world.currentScene(), 2);
  EXPECT_TRUE(door->opened);
  EXPECT_FALSE(door->loadingNextScene);
}

}  // namespace
}  // namespace zz
