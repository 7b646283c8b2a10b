#include "tests/game/run_fixture.h"

namespace zz::test {
namespace {

class CountdownRun : public RunFixture {
 protected:
  // A door that is closed until the test opens it.
  Ref<Transition> AddDoor() {
    ObjectRef holder = world.CreateObject("Door Holder");
    holder->SetTag("Transition");
    ObjectRef door = world.CreateObject("Door", holder);
    door->SetTag("Screendoor");
    auto t = door->AddComponent<Transition>();
    t->ogDelayTime = 0.0f;
    t->moveTime = 0.5f;
    return t;
  }
  ObjectRef AddTaunt() {
    ObjectRef taunt = world.CreateObject("Taunt");
    taunt->SetTag("StartTaunt");
    return taunt;
  }
};

TEST_F(CountdownRun, DoesNotAdvanceWhileTheDoorIsClosedOrOpening) {
  Ref<Transition> door;
  world.Build([&] { door = AddDoor(); });
  Build();
  Frames(1);
  ASSERT_TRUE(door->opened);
  door->SetClose();
  door->loads = false;
  door->loadingNextScene = true;  // held shut: a load is pending
  float left = countdown->countdownCounter;
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(countdown->countdownCounter, left);
  door->loadingNextScene = false;
  door->SetOpen();
  Seconds(0.3f);
  EXPECT_FALSE(door->opened);
  EXPECT_FLOAT_EQ(countdown->countdownCounter, left) << "still opening";
  Seconds(0.5f);
  EXPECT_TRUE(door->opened);
  EXPECT_LT(countdown->countdownCounter, left);
}

class TauntRule : public CountdownRun, public ::testing::WithParamInterface<bool> {};

TEST_P(TauntRule, ShowsOnlyOnTheFirstCountOfAStoryLevel) {
  const bool buffet = GetParam();
  ObjectRef taunt;
  world.Build([&] { taunt = AddTaunt(); });
  world.prefs().SetInt("Tutorial2Done", 1);
  Build();
  countdown->buffet = buffet;
  EXPECT_FALSE(taunt->activeSelf()) << "hidden when the count is made";
  Frames(2);
  EXPECT_EQ(taunt->activeSelf(), !buffet);
  Seconds(4.5f);
  taunt->SetActive(false);
  gm->Pause();
  gm->Pause();  // the resume count
  ASSERT_TRUE(countdown->unpaused);
  Frames(3);
  EXPECT_FALSE(taunt->activeSelf()) << "never on a resume count";
}

INSTANTIATE_TEST_SUITE_P(Countdown, TauntRule, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "buffet" : "story"; });

TEST_F(CountdownRun, EndingWhilePausedLeavesTheTimeScaleAlone) {
  Build();
  Seconds(1.0f);
  gm->Pause();
  countdown->gameObject().SetActive(false);
  EXPECT_EQ(world.time().timeScale(), 0.0f);
}

}  // namespace
}  // namespace zz::test
