/*
 * Exercises coroutines that a component runs across frames: how long the different waits last,
 * what ends a sequence early, and where its coroutine frame is stored. Calling a Sequencer method
 * only builds the sequence; StartSequence runs it up to its first wait, and world.Frame resumes it
 * from there. The bodies append to steps, which the tests read to see how far they got.
 */
#include <gtest/gtest.h>

#include "tests/engine/recorder.h"

namespace zz::test {
namespace {

// A component whose sequences write what they reach into a list.
class Sequencer : public Component {
 public:
  std::vector<std::string> steps;

  Sequence Scaled(float seconds) {
    steps.push_back("begin");
    co_await WaitSeconds{seconds};
    steps.push_back("scaled done");
  }
  Sequence Real(float seconds) {
    steps.push_back("begin");
    co_await WaitRealSeconds{seconds};
    steps.push_back("real done");
  }
  Sequence Frames() {
    co_await NextFrame{};
    steps.push_back("frame 1");
    co_await NextFrame{};
    steps.push_back("frame 2");
  }
  Sequence Until(bool* flag) {
    // flag is read again on later frames, so the bool it points to must outlive the wait.
    co_await WaitUntil{[flag] { return *flag; }};
    steps.push_back("until done");
  }
  Sequence Child() {
    steps.push_back("child begin");
    co_await NextFrame{};
    steps.push_back("child end");
  }
  Sequence Parent() {
    steps.push_back("parent begin");
    co_await Child();
    steps.push_back("parent end");
  }
  Sequence DisablesItself() {
    steps.push_back("before");
    // This stops the sequence from inside its own body, which still runs on to the next co_await
    // and is not resumed after it.
    SetEnabled(false);
    co_await NextFrame{};
    steps.push_back("never");
  }
};

class Sequences : public ::testing::Test {
 protected:
  World world;
  // Needs world to be built already, so it must stay declared below it.
  Ref<Sequencer> s = world.CreateObject("S")->AddComponent<Sequencer>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
};

TEST_F(Sequences, FirstStepRunsWhenStarted) {
  s->StartSequence(s->Scaled(1.0f));
  EXPECT_EQ(s->steps, (std::vector<std::string>{"begin"}));
}

TEST_F(Sequences, ScaledWaitStandsStillAtTimeScaleZeroWhileRealWaitRuns) {
  world.time().SetTimeScale(0.0f);
  s->StartSequence(s->Scaled(0.5f));
  s->StartSequence(s->Real(0.5f));
  // At about sixty frames a second 0.5 s is 30 frames; checking after 29 and 31 keeps float
  // rounding from deciding the result.
  Frames(29);
  EXPECT_EQ(s->steps.size(), 2u);
  Frames(2);
  EXPECT_EQ(s->steps.back(), "real done");
  Frames(120);
  EXPECT_EQ(std::count(s->steps.begin(), s->steps.end(), "scaled done"), 0);
  world.time().SetTimeScale(1.0f);
  // None of the frames at scale zero counted, so the full 0.5 s is still to run.
  Frames(31);
  EXPECT_EQ(s->steps.back(), "scaled done");
}

TEST_F(Sequences, ScaledWaitFollowsTheScale) {
  world.time().SetTimeScale(0.5f);
  s->StartSequence(s->Scaled(0.5f));
  // At half scale 0.5 s takes 60 frames, hence the checks at 59 and then 61.
  Frames(59);
  EXPECT_EQ(s->steps.size(), 1u);
  Frames(2);
  EXPECT_EQ(s->steps.back(), "scaled done");
}

TEST_F(Sequences, NextFrameUntilAndChildSequences) {
  bool flag = false;
  s->StartSequence(s->Frames());
  s->StartSequence(s->Until(&flag));
  s->StartSequence(s->Parent());
  EXPECT_EQ(s->steps, (std::vector<std::string>{"parent begin", "child begin"}));
  world.Frame(kFrame);
  // The parent resumes in the same frame in which its child ends, and "frame 1" comes first
  // because Frames was started first.
  EXPECT_EQ(s->steps, (std::vector<std::string>{"parent begin", "child begin", "frame 1", "child end", "parent end"}));
  flag = true;
  world.Frame(kFrame);
  EXPECT_EQ(s->steps.back(), "until done");
  EXPECT_NE(std::find(s->steps.begin(), s->steps.end(), "frame 2"), s->steps.end());
}

TEST_F(Sequences, StopWhenOwnerIsDisabledOrRemovedOrAsked) {
  SequenceId a = s->StartSequence(s->Scaled(0.1f));
  EXPECT_TRUE(s->IsSequenceRunning(a));
  s->SetEnabled(false);
  EXPECT_FALSE(s->IsSequenceRunning(a));
  // Enabled again before the frames run, so a sequence that was merely paused would finish here
  // and be counted.
  s->SetEnabled(true);
  Frames(20);
  EXPECT_EQ(std::count(s->steps.begin(), s->steps.end(), "scaled done"), 0);

  SequenceId b = s->StartSequence(s->Scaled(0.1f));
  s->StopSequence(b);
  Frames(20);
  EXPECT_EQ(std::count(s->steps.begin(), s->steps.end(), "scaled done"), 0);

  s->StartSequence(s->DisablesItself());
  Frames(3);
  EXPECT_EQ(std::count(s->steps.begin(), s->steps.end(), "never"), 0);

  s->SetEnabled(true);
  s->StartSequence(s->Scaled(0.1f));
  world.Destroy(s->object());
  Frames(20);
  EXPECT_FALSE(s);
}

TEST_F(Sequences, InactiveOwnerCannotStartOne) {
  s->SetEnabled(false);
  EXPECT_EQ(s->StartSequence(s->Scaled(0.1f)), 0u);
  // Empty steps also show that the refused body did not run, not even to its first wait.
  EXPECT_TRUE(s->steps.empty());
}

// A sequence that belongs to no component.
Sequence Loose(int* steps) {
  ++*steps;
  co_await NextFrame{};
  ++*steps;
}

// Frames of a component's sequences come from its world's pool and go back there as they end, so
// starting sequences again, even more at once than the pool had room for, takes nothing new.
TEST_F(Sequences, FramesAreKeptByTheWorldAndUsedAgain) {
  const SequenceFrames& pool = *world.sequenceFrames();
  const size_t spare = pool.spare();
  s->StartSequence(s->Parent());
  EXPECT_EQ(pool.spare(), spare - 2) << "the parent and the child it waits for";
  Frames(3);
  EXPECT_EQ(pool.spare(), spare);

  constexpr int kMany = 40;  // more of one size than the room made at the start
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < kMany; ++i) s->StartSequence(s->Frames());
    Frames(4);
  }
  const size_t made = pool.madeInPlay();
  EXPECT_GT(made, 0u);
  EXPECT_EQ(pool.spare(), spare + made) << "every frame is back";
  for (int i = 0; i < kMany; ++i) s->StartSequence(s->Frames());
  Frames(4);
  EXPECT_EQ(pool.madeInPlay(), made) << "a second burst of the same size uses the frames kept";
  // Two rounds and the extra burst, 40 sequences each, give 120 endings.
  EXPECT_EQ(std::count(s->steps.begin(), s->steps.end(), "frame 2"), 3 * kMany);

  int steps = 0;
  s->StartSequence(Loose(&steps));
  Frames(2);
  EXPECT_EQ(steps, 2) << "a sequence of no component runs from the heap";
}

// A sequence made but never started may outlive its world: its frame still goes back to the pool,
// which lasts until then.
TEST(SequenceFramesTest, AFrameOutlivingItsWorldIsGivenBackSafely) {
  std::shared_ptr<SequenceFrames> pool;
  Sequence kept;
  {
    World world;
    Ref<Sequencer> s = world.CreateObject("S")->AddComponent<Sequencer>();
    // Not started, so its body does not touch the component, which is gone once the block ends.
    kept = s->Scaled(1.0f);
    pool = world.sequenceFrames();
  }
  EXPECT_GE(pool.use_count(), 2) << "the frame shares the pool";
  // Dropping the sequence returns its frame and releases its share of the pool, leaving the local
  // pointer as the one owner.
  kept = Sequence();
  EXPECT_EQ(pool.use_count(), 1);
}

}  // namespace
}  // namespace zz::test
