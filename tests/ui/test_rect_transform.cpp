// Layout: anchors, pivots, sizes and offsets inside the parent's rectangle, nesting, moves made
// through the object, canvas scaling by height, and hit tests on scaled and turned elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "tests/ui/ui_test_world.h"

namespace zz {
namespace {

struct Bounds {
  Vec2 min, max;
};

Bounds ScreenBounds(const RectTransform& rt) {
  auto c = rt.ScreenCorners();
  Bounds b{c[0], c[0]};
  for (Vec2 p : c) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

void ExpectBounds(const RectTransform& rt, Vec2 min, Vec2 max) {
  Bounds b = ScreenBounds(rt);
  EXPECT_NEAR(b.min.x, min.x, 1e-3f);
  EXPECT_NEAR(b.min.y, min.y, 1e-3f);
  EXPECT_NEAR(b.max.x, max.x, 1e-3f);
  EXPECT_NEAR(b.max.y, max.y, 1e-3f);
}

struct AnchorCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 min, max;  // expected on the 1920x1080 screen, y up
};
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

class Anchoring : public ::testing::TestWithParam<AnchorCase>, public test::UiWorld {};

TEST_P(Anchoring, PlacesTheRectangle) {
  const AnchorCase& c = GetParam();
  ObjectRef o = world.CreateObject("e", canvas);
  auto rt = o->AddComponent<RectTransform>();
  rt->SetAnchorMin(c.anchorMin);
  rt->SetAnchorMax(c.anchorMax);
  rt->SetPivot(c.pivot);
  rt->SetAnchoredPosition(c.anchoredPosition);
  rt->SetSizeDelta(c.sizeDelta);
  UiEventSystem::LayoutAll(world);
  ExpectBounds(*rt, c.min, c.max);
  // The object sits at the pivot, so its world position is its place on the screen.
  Vec2 pivotAt = c.min + Vec2::Scale(c.max - c.min, c.pivot);
  EXPECT_NEAR(o->position().x, pivotAt.x, 1e-3f);
  EXPECT_NEAR(o->position().y, pivotAt.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Anchoring,
    ::testing::Values(
        AnchorCase{"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {910, 515}, {1010, 565}},
        AnchorCase{"centre_moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -40}, {100, 50}, {940, 475}, {1040, 525}},
        AnchorCase{"lower_left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        AnchorCase{"upper_right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1810, 1010}, {1910, 1060}},
        AnchorCase{"pivot_lower_right", {.5f, .5f}, {.5f, .5f}, {1, 0}, {0, 0}, {200, 100}, {760, 540}, {960, 640}},
        AnchorCase{"stretch_all", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0}, {1920, 1080}},
        AnchorCase{"stretch_with_margin", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}, {20, 10}, {1900, 1070}},
        AnchorCase{"top_strip", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {-40, 100}, {20, 970}, {1900, 1070}},
        AnchorCase{"middle_half", {.25f, .25f}, {.75f, .75f}, {.5f, .5f}, {0, 0}, {0, 0}, {480, 270}, {1440, 810}},
        AnchorCase{"left_column_pivot_top", {0, 0}, {0, 1}, {0, 1}, {5, 0}, {300, -100}, {5, 100}, {305, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

class LayoutTest : public ::testing::Test, public test::UiWorld {};

TEST_F(LayoutTest, NestedElementsUseTheirParentsRectangle) {
  ObjectRef panel = Element("panel", {100, 100}, {400, 200});
  ObjectRef inner = world.CreateObject("inner", panel);
  auto innerRt = inner->AddComponent<RectTransform>();
  innerRt->StretchToParent();
  innerRt->SetOffsetMin({10, 10});
  innerRt->SetOffsetMax({-10, -10});
  ObjectRef dot = world.CreateObject("dot", inner);
  auto dotRt = dot->AddComponent<RectTransform>();
  dotRt->SetSizeDelta({20, 20});
  UiEventSystem::LayoutAll(world);
  ExpectBounds(*innerRt, {110, 110}, {490, 290});
  ExpectBounds(*dotRt, {290, 190}, {310, 210});
  // The parent grows; the children follow at the next layout.
  panel->GetComponent<RectTransform>()->SetSizeDelta({600, 200});
  UiEventSystem::LayoutAll(world);
  ExpectBounds(*innerRt, {110, 110}, {690, 290});
  ExpectBounds(*dotRt, {390, 190}, {410, 210});
}

TEST_F(LayoutTest, OffsetSettersMoveOneEdge) {
  ObjectRef o = Element("e", {100, 100}, {200, 100});
  auto rt = o->GetComponent<RectTransform>();
  rt->SetOffsetMin({150, 100});  // left edge in by 50, bottom unchanged
  EXPECT_EQ(rt->offsetMin(), (Vec2{150, 100}));
  EXPECT_EQ(rt->offsetMax(), (Vec2{300, 200}));
  rt->SetOffsetMax({300, 400});  // top edge up by 200
  UiEventSystem::LayoutAll(world);
  ExpectBounds(*rt, {150, 100}, {300, 400});
}

TEST_F(LayoutTest, MovingTheObjectMovesTheElement) {
  ObjectRef o = Element("e", {100, 100}, {200, 100});
  auto rt = o->GetComponent<RectTransform>();
  UiEventSystem::LayoutAll(world);
  o->SetLocalPosition(o->localPosition() + Vec2{25, -5});
  UiEventSystem::LayoutAll(world);
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{125, 95}));
  ExpectBounds(*rt, {125, 95}, {325, 195});
  rt->SetAnchoredPosition({0, 0});
  UiEventSystem::LayoutAll(world);
  ExpectBounds(*rt, {0, 0}, {200, 100});
}

// Layout runs twice a frame (events and drawing) and skips what did not change: a move must count
// once, and a change of the screen or of a grandparent must still reach every element under it,
// hidden ones included.
TEST_F(LayoutTest, RepeatedLayoutsApplyEachChangeOnce) {
  ObjectRef panel = Element("panel", {0, 0}, {400, 200});
  auto panelRt = panel->GetComponent<RectTransform>();
  ObjectRef group = world.CreateObject("group", panel);  // no rect transform of its own
  group->AddComponent<RectTransform>()->StretchToParent();
  ObjectRef hidden = world.CreateObject("hidden", group);
  auto hiddenRt = hidden->AddComponent<RectTransform>();
  hiddenRt->SetAnchors({1, 1}, {1, 1});
  hiddenRt->SetPivot({1, 1});
  hiddenRt->SetSizeDelta({10, 10});
  hidden->SetActive(false);
  ObjectRef strip = Element("strip", {0, 0}, {0, 50});
  auto stripRt = strip->GetComponent<RectTransform>();
  stripRt->SetAnchorMin({0, 0});
  stripRt->SetAnchorMax({1, 0});
  stripRt->SetPivot({0, 0});
  stripRt->SetSizeDelta({0, 50});
  UiEventSystem::LayoutAll(world);
  UiEventSystem::LayoutAll(world);

  panel->SetLocalPosition(panel->localPosition() + Vec2{30, 0});
  UiEventSystem::LayoutAll(world);
  UiEventSystem::LayoutAll(world);
  EXPECT_EQ(panelRt->anchoredPosition(), (Vec2{30, 0}));

  panelRt->SetSizeDelta({500, 300});
  UiEventSystem::LayoutAll(world);
  hidden->SetActive(true);
  ExpectBounds(*hiddenRt, {520, 290}, {530, 300});

  world.screen().width = 2400.0f;  // a wider display: the canvas widens, stretched strips follow
  UiEventSystem::LayoutAll(world);
  ExpectBounds(*stripRt, {0, 0}, {2400, 50});
}

TEST_F(LayoutTest, CanvasScalesByHeightFromItsReferenceResolution) {
  canvas->GetComponent<Canvas>()->referenceResolution = {1280, 720};
  ObjectRef o = Element("e", {100, 0}, {100, 100});
  ObjectRef full = world.CreateObject("full", canvas);
  auto fullRt = full->AddComponent<RectTransform>();
  fullRt->StretchToParent();
  UiEventSystem::LayoutAll(world);
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), 1.5f);
  EXPECT_EQ(fullRt->size(), (Vec2{1280, 720}));
  ExpectBounds(*o->GetComponent<RectTransform>(), {150, 0}, {300, 150});
  ExpectBounds(*fullRt, {0, 0}, {1920, 1080});
}

TEST_F(LayoutTest, HitTestFollowsScaleAndRotation) {
  ObjectRef o = world.CreateObject("bar", canvas);
  auto rt = o->AddComponent<RectTransform>();
  rt->SetSizeDelta({400, 40});  // centred on the screen
  UiEventSystem::LayoutAll(world);
  EXPECT_TRUE(rt->ContainsScreenPoint({1100, 540}));
  EXPECT_FALSE(rt->ContainsScreenPoint({960, 650}));
  o->SetLocalRotation(90.0f);  // now tall
  EXPECT_FALSE(rt->ContainsScreenPoint({1100, 540}));
  EXPECT_TRUE(rt->ContainsScreenPoint({960, 650}));
  o->SetLocalRotation(0.0f);
  o->SetLocalScale({0.5f, 1.0f});  // about the pivot
  EXPECT_FALSE(rt->ContainsScreenPoint({1100, 540}));
  EXPECT_TRUE(rt->ContainsScreenPoint({1050, 540}));
  ExpectBounds(*rt, {860, 520}, {1060, 560});
  o->SetLocalScale({0.0f, 1.0f});
  EXPECT_FALSE(rt->ContainsScreenPoint({960, 540}));
}

}  // namespace
}  // namespace zz
