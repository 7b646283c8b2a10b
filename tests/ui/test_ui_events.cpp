// Pointer events on the interface: press, release, click, enter and exit; which of overlapping
// elements gets them; buttons that are not interactable; click actions; and the game's
// "pressed on the interface" check in the same frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/ui_test_world.h"

namespace zz {
namespace {

using Events = std::vector<std::string>;

class UiEventsTest : public ::testing::Test, public test::UiWorld {};

TEST_F(UiEventsTest, TapGivesEnterDownUpClickExit) {
  AddButton("A", {100, 100}, {200, 100});
  Down({150, 150});
  EXPECT_EQ(TakeEvents(), (Events{"A:enter", "A:down"}));
  Up({160, 140});
  EXPECT_EQ(TakeEvents(), (Events{"A:up", "A:click", "A:exit"}));
  EXPECT_EQ(clicks, (Events{"A"}));
}

TEST_F(UiEventsTest, ReleasedElsewhereIsNoClick) {
  AddButton("A", {100, 100}, {200, 100});
  Down({150, 150});
  Move({500, 500});
  Up({500, 500});
  EXPECT_EQ(TakeEvents(), (Events{"A:enter", "A:down", "A:exit", "A:up"}));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventsTest, DraggedOffAndBackStillClicks) {
  AddButton("A", {100, 100}, {200, 100});
  Down({150, 150});
  Move({500, 500});
  Move({250, 120});
  Up({250, 120});
  EXPECT_EQ(TakeEvents(), (Events{"A:enter", "A:down", "A:exit", "A:enter", "A:up", "A:click", "A:exit"}));
  EXPECT_EQ(clicks, (Events{"A"}));
}

TEST_F(UiEventsTest, PressOnOneReleaseOnAnotherClicksNeither) {
  AddButton("A", {100, 100}, {100, 100});
  AddButton("B", {300, 100}, {100, 100});
  Down({150, 150});
  Move({350, 150});
  Up({350, 150});
  EXPECT_EQ(TakeEvents(), (Events{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventsTest, LaterSiblingIsOnTopAndTakesTheTap) {
  AddButton("Under", {100, 100}, {200, 200});
  Ref<Button> over = AddButton("Over", {150, 150}, {200, 200});
  Tap({200, 200});
  EXPECT_EQ(clicks, (Events{"Over"}));
  // Draw order matches: the later sibling's image comes later.
  std::vector<Ref<UiGraphic>> order = UiEventSystem::GraphicsInDrawOrder(world);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[1]->gameObject().name(), "Over");

  over->gameObject().SetAsFirstSibling();
  Tap({200, 200});
  EXPECT_EQ(clicks, (Events{"Over", "Under"}));
  order = UiEventSystem::GraphicsInDrawOrder(world);
  EXPECT_EQ(order[1]->gameObject().name(), "Under");
  // Outside the overlap each one still gets its own taps.
  Tap({320, 320});
  EXPECT_EQ(clicks.back(), "Over");
}

TEST_F(UiEventsTest, HigherSortOrderCanvasIsOnTop) {
  ObjectRef topCanvas = world.CreateObject("Top Canvas");
  topCanvas->AddComponent<Canvas>()->sortOrder = 5;
  AddButton("OnTop", {100, 100}, {200, 200}, topCanvas);
  AddButton("Below", {100, 100}, {200, 200});  // created later, on the default canvas
  Tap({150, 150});
  EXPECT_EQ(clicks, (Events{"OnTop"}));
  // The order of canvases follows a new sort order, and a canvas switched off or on, at the next frame.
  topCanvas->GetComponent<Canvas>()->sortOrder = -1;
  Tap({150, 150});
  EXPECT_EQ(clicks.back(), "Below");
  canvas->SetActive(false);
  Tap({150, 150});
  EXPECT_EQ(clicks.back(), "OnTop");
  canvas->SetActive(true);
  Tap({150, 150});
  EXPECT_EQ(clicks.back(), "Below");
}

TEST_F(UiEventsTest, NotInteractableSwallowsButDoesNotClick) {
  AddButton("Below", {100, 100}, {200, 200});
  Ref<Button> locked = AddButton("Locked", {100, 100}, {200, 200});
  locked->interactable = false;
  Tap({150, 150});
  EXPECT_TRUE(clicks.empty());
  // Its other handlers still hear the press (a press sound component decides for itself).
  EXPECT_EQ(TakeEvents(), (Events{"Locked:enter", "Locked:down", "Locked:up", "Locked:click", "Locked:exit"}));
  locked->interactable = true;
  Tap({150, 150});
  EXPECT_EQ(clicks, (Events{"Locked"}));
}

TEST_F(UiEventsTest, DisabledButtonComponentDoesNotClick) {
  Ref<Button> b = AddButton("A", {100, 100}, {200, 200});
  b->SetEnabled(false);
  Tap({150, 150});
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(TakeEvents().empty());  // the recorder is still enabled
}

TEST_F(UiEventsTest, ClickActionsCanBeReplaced) {
  Ref<Button> b = AddButton("A", {100, 100}, {200, 200});
  std::vector<int> ran;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener([&] { ran.push_back(1); });
  int second = b->onClick.AddListener([&] { ran.push_back(2); });
  Tap({150, 150});
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_TRUE(clicks.empty());  // the fixture's counter was removed
  b->onClick.RemoveListener(second);
  Tap({150, 150});
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 1}));
  b->onClick.Invoke();
  EXPECT_EQ(ran.size(), 4u);
}

TEST_F(UiEventsTest, AnActionThatChangesTheListTakesEffectNextTime) {
  Ref<Button> b = AddButton("A", {100, 100}, {200, 200});
  int count = 0;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener([&] {
    ++count;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([&] { count += 10; });
  });
  Tap({150, 150});
  EXPECT_EQ(count, 1);
  Tap({150, 150});
  EXPECT_EQ(count, 11);
}

// An event walks the object's components in place: handlers added by a handler (growing the list under
// the walk) hear from the next event on, and the ones after the adding one still hear this one.
TEST_F(UiEventsTest, HandlersAddedByAClickHearTheNextEvents) {
  Ref<Button> b = AddButton("A", {100, 100}, {200, 200});
  ObjectRef o = b->object();
  b->onClick.AddListener([&, o] {
    for (int i = 0; i < 40; ++i) o->AddComponent<test::PointerRecorder>()->events = &events;
  });
  Tap({150, 150});
  Events expected{"A:enter", "A:down", "A:up", "A:click"};
  expected.insert(expected.end(), 41, "A:exit");  // the exit that follows the click reaches them all
  EXPECT_EQ(TakeEvents(), expected);
  b->onClick.RemoveAllListeners();
  Tap({150, 150});
  EXPECT_EQ(TakeEvents().size(), 41u * 5u);
}

// The list is not copied for a call, so what an action does to it while it runs must neither move nor
// destroy the running action (ASan sees it if it does: the action reads its captures afterwards).
TEST_F(UiEventsTest, ActionsChangingTheListWhileItRunsAreSafe) {
  ActionList list;
  std::vector<std::string> ran;
  int self = 0, later = 0;
  self = list.AddListener([&, tag = std::string("self, with a name too long to be kept inline")] {
    list.RemoveListener(self);
    list.RemoveListener(later);
    for (int i = 0; i < 64; ++i) list.AddListener([&ran, i] { ran.push_back("added " + std::to_string(i)); });
    ran.push_back(tag);  // its captures are still there
  });
  later = list.AddListener([&] { ran.push_back("later"); });
  list.AddListener([&] {
    ran.push_back("outer");
    list.Invoke();  // from inside: the running actions are skipped, and the first is removed
  });

  list.Invoke();
  // Removed while the call ran, the later one still runs in it; the added ones wait for the next call,
  // but the inner call, made after they were added, runs them (and skips the running actions).
  ASSERT_EQ(ran.size(), 3u + 64u);
  EXPECT_EQ(ran[0], "self, with a name too long to be kept inline");
  EXPECT_EQ(ran[1], "later");
  EXPECT_EQ(ran[2], "outer");
  EXPECT_EQ(ran[3], "added 0");
  EXPECT_EQ(ran.back(), "added 63");
  EXPECT_EQ(list.listenerCount(), 65u);

  ran.clear();
  list.Invoke();
  // The outer action once, the added ones from the inner call and again from the outer one.
  ASSERT_EQ(ran.size(), 1u + 2u * 64u);
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "outer"), 1);
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "later"), 0);

  list.RemoveAllListeners();
  ran.clear();
  list.Invoke();
  EXPECT_TRUE(ran.empty());
}

TEST_F(UiEventsTest, OnlyActiveRaycastTargetsAreHit) {
  AddButton("Below", {100, 100}, {200, 200});
  ObjectRef ghost = Element("Ghost", {100, 100}, {200, 200});
  auto img = ghost->AddComponent<UiImage>();
  img->raycastTarget = false;
  ghost->AddComponent<Button>()->onClick.AddListener([this] { clicks.push_back("Ghost"); });
  Ref<Button> hidden = AddButton("Hidden", {100, 100}, {200, 200});
  hidden->gameObject().SetActive(false);
  Ref<Button> imageOff = AddButton("ImageOff", {100, 100}, {200, 200});
  imageOff->gameObject().GetComponent<UiImage>()->SetEnabled(false);
  Tap({150, 150});
  EXPECT_EQ(clicks, (Events{"Below"}));
  // Even a fully transparent image blocks.
  Ref<Button> clear = AddButton("Clear", {100, 100}, {200, 200});
  clear->gameObject().GetComponent<UiImage>()->color.a = 0.0f;
  Tap({150, 150});
  EXPECT_EQ(clicks.back(), "Clear");
}

TEST_F(UiEventsTest, ChildGraphicPassesEventsToTheButtonAbove) {
  Ref<Button> b = AddButton("Parent", {100, 100}, {400, 200});
  ObjectRef icon = Element("Icon", {10, 10}, {50, 50}, b->object());
  icon->AddComponent<UiImage>();
  Tap({120, 120});
  EXPECT_EQ(clicks, (Events{"Parent"}));
}

// Records, in its frame call, whether the interface took a press this frame.
class PressWatcher : public Component {
 public:
  std::vector<bool> seen;
  void Update() override { seen.push_back(UiPressedThisFrame(world())); }
};

TEST_F(UiEventsTest, GameSeesThePressInTheSameFrame) {
  AddButton("A", {100, 100}, {200, 200});
  Element("Label", {600, 100}, {200, 200})->AddComponent<UiImage>();  // no handler
  auto watcher = world.CreateObject("watcher")->AddComponent<PressWatcher>();
  std::vector<std::string> pressed;
  events_system().onPress = [&](ObjectRef o) { pressed.push_back(o->name()); };
  Down({150, 150});  // on the button
  Up({150, 150});
  Down({650, 150});  // on an image without a handler
  Up({650, 150});
  Down({1500, 900});  // on the world
  EXPECT_EQ(watcher->seen, (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(pressed, (Events{"A"}));
  EXPECT_TRUE(events_system().IsFingerOverUi(0) == false);
  Up({1500, 900});
  Down({650, 150});
  EXPECT_TRUE(events_system().IsFingerOverUi(0));
  EXPECT_TRUE(events_system().IsPointerOverUi(world, {150, 150}));
  EXPECT_FALSE(events_system().IsPointerOverUi(world, {1500, 900}));
}

TEST_F(UiEventsTest, TwoFingersOnTwoButtons) {
  AddButton("A", {100, 100}, {100, 100});
  AddButton("B", {300, 100}, {100, 100});
  world.input().QueueTouchDown(0, {150, 150});
  world.input().QueueTouchDown(1, {350, 150});
  Frame();
  world.input().QueueTouchUp(1, {350, 150});
  Frame();
  world.input().QueueTouchUp(0, {150, 150});
  Frame();
  EXPECT_EQ(clicks, (Events{"B", "A"}));
}

TEST_F(UiEventsTest, MouseHoverEntersAndExitsWhenTracked) {
  AddButton("A", {100, 100}, {200, 200});
  events_system().trackMouseHover = true;
  world.input().QueueMouseMove({150, 150});
  Frame();
  EXPECT_EQ(TakeEvents(), (Events{"A:enter"}));
  // The mouse button is finger 0 too; the element stays entered once for both.
  world.input().QueueMouseButton(0, true, {150, 150});
  Frame();
  world.input().QueueMouseButton(0, false, {150, 150});
  Frame();
  EXPECT_EQ(TakeEvents(), (Events{"A:down", "A:up", "A:click"}));
  world.input().QueueMouseMove({900, 900});
  Frame();
  EXPECT_EQ(TakeEvents(), (Events{"A:exit"}));
}

TEST_F(UiEventsTest, ButtonTintFollowsItsState) {
  Ref<Button> b = AddButton("A", {100, 100}, {200, 200});
  auto image = b->gameObject().GetComponent<UiImage>();
  Frame();
  EXPECT_EQ(image->transitionTint, b->normalColor);
  world.input().QueueTouchDown(0, {150, 150});
  Frame();
  EXPECT_EQ(image->transitionTint, b->pressedColor);
  Up({150, 150});
  EXPECT_EQ(image->transitionTint, b->normalColor);
  b->interactable = false;
  Frame();
  EXPECT_EQ(image->transitionTint, b->disabledColor);
  EXPECT_EQ(image->color, Color::White());  // the image's own colour is left alone
}

TEST_F(UiEventsTest, RemovedButtonMidPressIsSafe) {
  Ref<Button> b = AddButton("A", {100, 100}, {200, 200});
  Down({150, 150});
  world.Destroy(b->object());
  Frame();
  Up({150, 150});
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace zz
