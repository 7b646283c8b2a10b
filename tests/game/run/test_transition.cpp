/*
 * Drives a screen door through scene changes: it shuts, the next scene loads, and it opens again
 * after a delay. Small scenes with one door and one marker object stand in for real ones, and time
 * advances in frames of 1/60 s. The fixture starts in scene 2 with the door already open; the
 * arrival cases reuse it with a title, a hub and a level as targets.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "game/run/transition.h"

namespace zz {
namespace {

// The tests count frames against these times: 0.25 s of delay is 15 frames and 0.5 s of movement
// is 30, so a door is open about 45 frames after a load. The marker's name tells which scene was
// built.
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
  // Closing takes 30 frames, so 20 fall short and 40 pass it. The load is then some 10 frames old;
  // 15 more reach about 25 of the 45 needed, and the last 40 go beyond them.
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

// The title opens at once and shows its first page; the hub waits its own delay; a level its usual one.
struct ArrivalCase {
  const char* name;
  int scene;
  int framesShut;  // frames the door stays shut after the load (at least)
  bool startsOpen;
};

class DoorArrival : public ScreenDoor, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(DoorArrival, DependsOnWhereItArrives) {
  const ArrivalCase& c = GetParam();
  world.RegisterScene(0, "Title", [](World& w) {
    BuildDoorScene(w, "In Title");
    ObjectRef title = w.CreateObject("Title");
    title->SetTag("Title");
    w.CreateObject("Page", title)->SetActive(false);
  });
  world.RegisterScene(1, "Hub", [](World& w) { BuildDoorScene(w, "In Hub"); });
  door->dojoDelayTime = 1.0f;
  door->NextScene(c.scene);
  // Stepping single frames stops right at the load, so framesShut counts from there; the cap ends
  // the loop if the load never comes.
  for (int i = 0; i < 120 && world.currentScene() != c.scene; ++i) Frames(1);
  ASSERT_EQ(world.currentScene(), c.scene);
  EXPECT_NEAR(door->delayTime, c.scene == 1 ? 1.0f : 0.25f, 1e-6f);
  EXPECT_EQ(door->moveCounter >= door->moveTime, c.startsOpen);
  if (c.scene == 0) {
    EXPECT_TRUE(world.Find("Title")->child(0)->activeSelf()) << "the title's first page shows";
  }
  // The hub's 1 s delay is 60 frames, so the door is still shut after 50; the other two wait 15
  // frames and are looked at after 10.
  Frames(c.framesShut);
  EXPECT_FALSE(door->opened);
  Frames(60);
  EXPECT_TRUE(door->opened);
}

INSTANTIATE_TEST_SUITE_P(Transition, DoorArrival,
                         ::testing::Values(ArrivalCase{"Title", 0, 10, true}, ArrivalCase{"Hub", 1, 50, false},
                                           ArrivalCase{"Level", 3, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zz
