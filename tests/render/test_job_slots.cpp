// The job slots both off-frame pools are built on: the order jobs are made in, what a cancel drops,
// the budget of the jobs made at once, and a claim while every slot is out.
#include "engine/render/job_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace zz {
namespace {

struct TestJob {
  int id = 0;
  size_t cost = 0;
  bool made = false;
};

// Holds the jobs being made until it is opened, and records what was made, in order.
class Gate {
 public:
  void Make(TestJob& job) {
    std::unique_lock lock(mutex_);
    inMaking_ += job.cost;
    peak_ = std::max(peak_, inMaking_);
    ++started_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    inMaking_ -= job.cost;
    order_.push_back(job.id);
    job.made = true;
  }
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void AwaitStarted(int n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_ >= n; });
  }
  std::vector<int> order() {
    std::lock_guard lock(mutex_);
    return order_;
  }
  size_t peak() {
    std::lock_guard lock(mutex_);
    return peak_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  int started_ = 0;
  size_t inMaking_ = 0, peak_ = 0;
  std::vector<int> order_;
};

constexpr size_t kSlots = 4;
using Slots = JobSlots<TestJob, kSlots>;

int SubmitJob(Slots& slots, int id, size_t cost = 0) {
  const int slot = slots.Claim();
  EXPECT_GE(slot, 0);
  if (slot < 0) return slot;
  slots.job(slot) = TestJob{id, cost, false};
  slots.Submit(slot);
  return slot;
}

// One thread, its first job held in making while three more are queued into the slots after it,
// submitted last slot first, so the order submitted and the slot order differ.
template <JobOrder kOrder>
void ExpectMadeInOrder(const std::vector<int>& expected) {
  Gate gate;
  JobSlots<TestJob, kSlots, kOrder> slots;
  slots.Start(1, [&](TestJob& j) { gate.Make(j); });
  const int first = slots.Claim();
  ASSERT_EQ(first, 0);
  slots.job(first) = TestJob{0, 0, false};
  slots.Submit(first);
  gate.AwaitStarted(1);
  const int a = slots.Claim(), b = slots.Claim(), c = slots.Claim();
  ASSERT_EQ(slots.Claim(), -1);
  slots.job(c) = TestJob{1, 0, false};
  slots.job(b) = TestJob{2, 0, false};
  slots.job(a) = TestJob{3, 0, false};
  for (int s : {c, b, a}) slots.Submit(s);
  EXPECT_EQ(slots.outstanding(), 4u);
  gate.Open();
  slots.WaitAll();
  EXPECT_EQ(gate.order(), expected);
  EXPECT_EQ(slots.outstanding(), 0u);
  // Taken in slot order either way, each slot given back.
  std::vector<int> taken;
  slots.TakeDone([&](TestJob& j) { taken.push_back(j.id); }, [](TestJob& j) { j.made = false; });
  EXPECT_EQ(taken, (std::vector<int>{0, 3, 2, 1}));
  for (size_t i = 0; i < kSlots; ++i) EXPECT_GE(slots.Claim(), 0);
}

TEST(JobSlotsTest, JobsAreMadeInTheOrderSubmittedOrLowestSlotFirst) {
  ExpectMadeInOrder<JobOrder::Submitted>({0, 1, 2, 3});
  ExpectMadeInOrder<JobOrder::Slot>({0, 3, 2, 1});
}

TEST(JobSlotsTest, CancelDropsTheJobsNotStartedAndWaitsForTheOneUnderWay) {
  Gate gate;
  Slots slots;
  slots.Start(1, [&](TestJob& j) { gate.Make(j); });
  const int running = SubmitJob(slots, 0);
  gate.AwaitStarted(1);
  const int waiting1 = SubmitJob(slots, 1), waiting2 = SubmitJob(slots, 2);
  // The cancel marks the waiting jobs done at once, then waits for the one being made.
  std::thread opener([&] {
    while (!slots.Done(waiting1) || !slots.Done(waiting2)) std::this_thread::yield();
    gate.Open();
  });
  slots.Cancel();
  opener.join();
  EXPECT_TRUE(slots.Done(running));
  EXPECT_TRUE(slots.job(running).made);
  EXPECT_FALSE(slots.job(waiting1).made);
  EXPECT_FALSE(slots.job(waiting2).made);
  EXPECT_EQ(gate.order(), std::vector<int>{0});
  EXPECT_EQ(slots.outstanding(), 0u);
  // The slots come back and work as before.
  for (int s : {running, waiting1, waiting2}) slots.Release(s);
  const int again = SubmitJob(slots, 3);
  slots.WaitFor(again);
  EXPECT_TRUE(slots.job(again).made);
}

TEST(JobSlotsTest, JobsMadeAtOnceStayWithinTheBudgetAndOneAloneAlwaysGoes) {
  constexpr size_t kBudget = 10;
  Gate gate;
  Slots slots;
  slots.Start(3, [&](TestJob& j) { gate.Make(j); }, kBudget, [](const TestJob& j) { return j.cost; });
  ASSERT_EQ(slots.threads(), 3);
  SubmitJob(slots, 0, 6);
  SubmitJob(slots, 1, 6);  // would go over: it waits, and so does the one behind it
  SubmitJob(slots, 2, 1);
  SubmitJob(slots, 3, 25);  // over the budget by itself: made once nothing else is
  gate.AwaitStarted(1);
  // Time for a thread to start what it must not (the peak would show it).
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(gate.peak(), 6u);
  gate.Open();
  slots.WaitAll();
  EXPECT_EQ(gate.order().size(), 4u);
  EXPECT_EQ(gate.order().front(), 0);
  EXPECT_EQ(gate.peak(), 25u);  // the big one alone
  for (size_t i = 0; i < kSlots; ++i) EXPECT_TRUE(slots.job(static_cast<int>(i)).made);
}

TEST(JobSlotsTest, ClaimsFailWhileEverySlotIsOutOrNoThreadRuns) {
  Slots none;
  none.Start(0, [](TestJob&) {});
  EXPECT_EQ(none.threads(), 0);
  EXPECT_EQ(none.Claim(), -1);

  Slots slots;
  slots.Start(2, [](TestJob& j) { j.made = true; });
  std::vector<int> out;
  for (size_t i = 0; i < kSlots; ++i) out.push_back(slots.Claim());
  EXPECT_EQ(out, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(slots.Claim(), -1);
  // Submitted and done, a slot is still out until it is given back.
  slots.Submit(out[2]);
  slots.WaitFor(out[2]);
  EXPECT_TRUE(slots.Done(out[2]));
  EXPECT_EQ(slots.Claim(), -1);
  slots.Release(out[2]);
  EXPECT_EQ(slots.Claim(), out[2]);
  // A stopped pool hands nothing out.
  slots.Stop();
  slots.Release(out[0]);
  EXPECT_EQ(slots.Claim(), -1);
}

}  // namespace
}  // namespace zz
