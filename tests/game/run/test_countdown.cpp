/*
 * Checks the count before a run: when it may advance, what it shows and how it ends. The fixture's
 * world holds the run and its count, and tests add a door or a taunt before calling Build, so that
 * both exist when the count is made. The number test instead builds a fresh world for each frame
 * length.
 */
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
    // No delay and half a second of movement: 0.3 seconds after opening starts the door is still
    // on its way, and at 0.8 it is open and the count runs.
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

// The parameter is the count's buffet flag; false stands for a story level.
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
  // Lets the first count run out. The taunt is then hidden by hand, so if it is visible at the
  // end, the resume count must have shown it.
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

// Each number crosses the screen in its second of the count, however long the frames are: long
// frames at a cold start had left the three short of the edge, still in sight.
TEST_F(CountdownRun, NumbersGoAllTheWayOutWhateverTheFrameTime) {
  for (float frame : {1.0f / 60.0f, 0.07f, 0.1f}) {
    SCOPED_TRACE(frame);
    World w;
    Ref<Countdown> count;
    std::vector<ObjectRef> numbers;
    w.Build([&] {
      count = w.CreateObject("Countdown")->AddComponent<Countdown>();
      // The order fixes the indices used below: 0 is the three, 1 the two, 2 the one.
      Ref<UiText>* slots[] = {&count->three, &count->two, &count->one, &count->donuts};
      for (Ref<UiText>* slot : slots) {
        ObjectRef o = w.CreateObject("Number", count->gameObject().self());
        o->SetLocalPosition({-1290.0f, 60.0f});
        *slot = o->AddComponent<UiText>();
        numbers.push_back(o);
      }
    });
    const float out = -1290.0f + count->Travel(1.0f);
    bool halfway = false;
    for (int i = 0; i < 600 && count->gameObject().activeSelf(); ++i) {
      w.Frame(frame);
      // At a counter of 2.5 the three has finished and the two is 3.0 - 2.5 = 0.5 seconds into its
      // own second. Long frames can step past 2.5, so the expected place uses the counter's real
      // value.
      if (!halfway && count->countdownCounter <= 2.5f) {
        halfway = true;
        EXPECT_FLOAT_EQ(numbers[0]->localPosition().x, out) << "the three's second is over";
        EXPECT_FLOAT_EQ(numbers[1]->localPosition().x, -1290.0f + count->Travel(3.0f - count->countdownCounter));
        EXPECT_FLOAT_EQ(numbers[2]->localPosition().x, -1290.0f) << "the one waits its turn";
      }
    }
    ASSERT_FALSE(count->gameObject().activeSelf()) << "the count ends";
    for (ObjectRef& n : numbers) EXPECT_FLOAT_EQ(n->localPosition().x, -1290.0f) << "put back for the next count";
  }
}

// Pausing sets the time scale to 0. Switching the count off in the middle must not start time
// again.
TEST_F(CountdownRun, EndingWhilePausedLeavesTheTimeScaleAlone) {
  Build();
  Seconds(1.0f);
  gm->Pause();
  countdown->gameObject().SetActive(false);
  EXPECT_EQ(world.time().timeScale(), 0.0f);
}

}  // namespace
}  // namespace zz::test
