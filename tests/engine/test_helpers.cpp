/*
 * Pins the edge values of the movement and blending helpers, the random generator and the wait
 * timer, where an exact end value, an empty range or a repeated seed matters.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/math.h"
#include "engine/time/random.h"
#include "engine/time/wait_timer.h"

namespace zz {
namespace {

TEST(Helpers, MoveTowardsLandsExactlyOnTheTargetWithinOneStep) {
  struct Case { float from, to, step, expected; };
  for (Case c : {Case{0, 1, 0.4f, 0.4f}, Case{0.9f, 1, 0.4f, 1}, Case{1, 0, 0.25f, 0.75f}, Case{5, 5, 1, 5}, Case{0, -1, 2, -1}}) {
    EXPECT_EQ(MoveTowards(c.from, c.to, c.step), c.expected) << c.from << " -> " << c.to;
  }
  // The target is 5 away (a 3-4-5 triangle): a step of 4.9 stops short, a step of 5 lands on it
  // exactly.
  Vec2 p = MoveTowards(Vec2{0, 0}, Vec2{3, 4}, 4.9f);
  EXPECT_NEAR(p.Length(), 4.9f, 1e-5f);
  EXPECT_EQ(MoveTowards(Vec2{0, 0}, Vec2{3, 4}, 5.0f), (Vec2{3, 4}));
}

TEST(Helpers, BlendsClampTheirFactor) {
  EXPECT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_EQ(Lerp(2.0f, 4.0f, 2.0f), 4.0f);
  EXPECT_EQ(Lerp(Color::White(), Color::Black(), 3.0f), Color::Black());
  EXPECT_EQ(Progress(1.0f, 0.0f), 1.0f) << "a time of 0 counts as done";
  EXPECT_EQ(InverseLerp(3, 3, 5), 0.0f);
}

TEST(Random, IntegerDrawsExcludeTheUpperBoundAndEmptyRangesYieldTheLowerBound) {
  Random r(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.Range(4, 4), 4);
  EXPECT_EQ(r.Range(4, 1), 4);
  // The width of this range is 4294967295, too large for a signed 32-bit int.
  EXPECT_EQ(r.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(Random, RealDrawsStayInsideBothEndsAndSeedsReplay) {
  Random a(99), b(99);
  for (int i = 0; i < 1000; ++i) {
    float v = a.Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    // Both generators must draw equally often, or the sequences drift apart.
    ASSERT_EQ(v, b.Range(-1.0f, 1.0f));
  }
  EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}

TEST(WaitTimer, ReportsTrueAndRestartsWhenTheTimeIsReached) {
  WaitTimer t;
  EXPECT_FALSE(t.DoNothing(0.5f, 0.3f));
  EXPECT_TRUE(t.DoNothing(0.5f, 0.3f));
  // The two calls add up to 0.6, but the excess 0.1 is dropped, not carried over.
  EXPECT_EQ(t.counter(), 0.0f);
  EXPECT_FALSE(t.DoNothing(0.5f, 0.3f));
}

}  // namespace
}  // namespace zz
