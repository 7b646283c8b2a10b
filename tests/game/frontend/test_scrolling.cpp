// The panels' scrolled lists spring back into their limits.
#include <gtest/gtest.h>

#include "game/frontend/scroll_snap_ui.h"
#include "game/frontend/ui_scroll.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

// A step never carries past the limit: 105 - 20 would be 85 but stops at 100, and -310 + 20 would
// be -290 but stops at -300. A value inside, or exactly on a limit, stays put.
TEST(ScrollSnapBack, MovesTowardTheNearestLimitOnlyWhenOutside) {
  const Vec2 limits{100.0f, -300.0f};  // upper, lower
  struct Case {
    float at, step, want;
  };
  for (Case c : {Case{150, 20, 130}, Case{105, 20, 100}, Case{-350, 20, -330}, Case{-310, 20, -300},
                 Case{0, 20, 0}, Case{100, 20, 100}}) {
    SCOPED_TRACE(c.at);
    EXPECT_FLOAT_EQ(ScrollSnapUI::SnapBack(c.at, limits, c.step), c.want);
  }
}

using ListScrollTest = WorldFixture;

TEST_F(ListScrollTest, AVerticalListStartsAtItsTopAndSpringsBack) {
  ObjectRef list = world.CreateObject("List");
  ObjectRef o = world.CreateObject("Snap");
  o->SetActive(false);
  auto snap = o->AddComponent<ScrollSnapUI>();
  snap->scrollObject = list;
  snap->maxY = {500.0f, 0.0f};
  snap->scrollBackSpeed = 600.0f;
  list->SetLocalPosition({3.0f, 250.0f});
  o->SetActive(true);
  Frames(1);
  // 250 lies inside the range, yet the list is moved to 0 on start, and its x of 3 is kept.
  EXPECT_EQ(list->localPosition(), (Vec2{3.0f, 0.0f}));
  list->SetLocalPosition({3.0f, 800.0f});  // dragged past the end
  // 300 units too far at 600 a second takes half a second, so one second is enough.
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(list->localPosition().y, 500.0f);
}

TEST_F(ListScrollTest, EachContainerKeepsToItsOwnRangeAndHiddenOnesWait) {
  auto scroll = world.CreateObject("Scroll")->AddComponent<UIScroll>();
  ObjectRef a = world.CreateObject("A");
  ObjectRef b = world.CreateObject("B");
  ObjectRef hidden = world.CreateObject("Hidden");
  a->SetLocalPosition({0.0f, -50.0f});
  b->SetLocalPosition({0.0f, 900.0f});
  hidden->SetLocalPosition({0.0f, 900.0f});
  hidden->SetActive(false);
  scroll->containers = {a, b, hidden};
  // Ranges pair with containers by position and are given lower limit first, the reverse of maxY
  // above. The hidden list would move toward 100 if it were not skipped.
  scroll->SetContainerRanges({{0.0f, 400.0f}, {0.0f, 600.0f}, {0.0f, 100.0f}});
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(a->localPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(b->localPosition().y, 600.0f);
  EXPECT_FLOAT_EQ(hidden->localPosition().y, 900.0f);
}

}  // namespace
}  // namespace zz::test
