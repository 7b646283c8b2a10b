// Menus by keyboard and gamepad: moving the focus, pressing, going back, and what is out of reach.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/frontend/menu_navigator.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

TEST(MenuNavigatorPick, TheNearestButtonAheadWinsCountingSidewaysDistance) {
  std::vector<MenuNavigator::Candidate> c = {
      {{}, {500, 500}},   // 0: the focus
      {{}, {800, 500}},   // 1: straight right
      {{}, {700, 800}},   // 2: off the line
      {{}, {200, 500}},   // 3: left
      {{}, {500, 100}},   // 4: below
      {{}, {1000, 560}},  // 5: further right, nearly on the line
  };
  struct Case {
    Vec2 dir;
    int want;
  };
  for (Case k : {Case{{1, 0}, 1}, Case{{-1, 0}, 3}, Case{{0, -1}, 4}, Case{{0, 1}, 2}}) {
    SCOPED_TRACE(testing::Message() << k.dir.x << "," << k.dir.y);
    EXPECT_EQ(MenuNavigator::Pick(c, {500, 500}, k.dir, {}), k.want);
  }
  EXPECT_EQ(MenuNavigator::Pick({c[0]}, {500, 500}, {1, 0}, {}), -1);  // nothing that way
}

class MenuNavigatorTest : public WorldFixture {
 protected:
  MenuNavigatorTest() {
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    nav = world.CreateObject("Nav")->AddComponent<MenuNavigator>();
  }
  Ref<Button> Add(const char* name, Vec2 at, int* clicks) {
    ObjectRef o = world.CreateObject(name, canvas);
    auto rt = o->AddComponent<RectTransform>();
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta({200, 100});
    o->AddComponent<UiImage>();
    auto b = o->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  void Press(Key k) {
    world.input().QueueKey(k, true);
    Frames(1);
    world.input().QueueKey(k, false);
    Frames(1);
  }
  ObjectRef canvas;
  Ref<MenuNavigator> nav;
};

TEST_F(MenuNavigatorTest, ArrowsMoveTheFocusAndEnterPressesIt) {
  int left = 0, right = 0;
  Add("Left", {-400, 0}, &left);
  auto r = Add("Right", {400, 0}, &right);
  Frames(1);
  Press(Key::Right);  // the first move shows the ring on the first button that way
  ASSERT_TRUE(nav->focused());
  EXPECT_EQ(nav->focused()->gameObject().name(), "Left");
  Press(Key::PadRight);
  EXPECT_EQ(nav->focused(), r);
  Press(Key::Enter);
  Press(Key::PadA);
  EXPECT_EQ(right, 2);
  EXPECT_EQ(left, 0);
}

TEST_F(MenuNavigatorTest, CoveredHiddenAndDeadButtonsAreOutOfReach) {
  int a = 0, b = 0, c = 0, d = 0;
  auto hidden = Add("Hidden", {-600, 0}, &a);
  hidden->gameObject().SetActive(false);
  auto dead = Add("Dead", {-200, 0}, &b);
  dead->interactable = false;
  Add("Covered", {200, 0}, &c);
  ObjectRef cover = world.CreateObject("Cover", canvas);  // a panel over it takes the press
  auto rt = cover->AddComponent<RectTransform>();
  rt->SetAnchoredPosition({200, 0});
  rt->SetSizeDelta({400, 300});
  cover->AddComponent<UiImage>();
  auto free = Add("Free", {600, 0}, &d);
  Frames(1);
  auto all = nav->Candidates();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].button, free);
}

TEST_F(MenuNavigatorTest, EnterPressesTheDefaultAndBackRunsTheBackAction) {
  int clicks = 0, backs = 0;
  auto start = Add("Start", {0, 0}, &clicks);
  nav->defaultButtons = {Ref<Button>{}, start};
  nav->onBack = [&] {
    ++backs;
    return true;
  };
  Frames(1);
  Press(Key::Enter);
  EXPECT_EQ(clicks, 1);
  Press(Key::Escape);
  Press(Key::PadB);
  EXPECT_EQ(backs, 2);
  EXPECT_FALSE(nav->focused());
}

TEST_F(MenuNavigatorTest, AnEnterButtonGoesBeforeTheDefaultsButTheRingStartsElsewhere) {
  int plays = 0, nodes = 0, opens = 0;
  Add("Node", {-400, 0}, &nodes);
  auto play = Add("Play", {400, -300}, &plays);
  auto open = Add("Open", {400, 300}, &opens);
  nav->defaultButtons = {open};
  nav->enterButtons = {play};
  Frames(1);
  Press(Key::Enter);  // nothing focused: the enter button, not the default
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(opens, 0);
  Press(Key::Left);  // the first move shows the ring on the default
  EXPECT_EQ(nav->focused(), open);
  play->gameObject().SetActive(false);  // out of reach: Enter falls back to the focus and the defaults
  nav->Focus({});
  Press(Key::Enter);
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(nodes, 0);
}

}  // namespace
}  // namespace zz::test
