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

// Layout lays out only what changed. A small tree, laid out once; each case makes one kind of change,
// then a frame (whose pass is the only layout) must leave every element where a full layout would.
//   panel (0,0 400x200) > fill (stretched, 10 in) > plain (no rect transform) > dot (20x20 at its origin)
//                                                 > hidden (inactive, 10x10 in fill's upper right)
//   other (1000,0 100x100); strip (along the bottom of the canvas, 50 high)
struct ChangeCase {
  const char* name;
  void (*change)(test::UiWorld&);
  const char* element;
  Vec2 min, max;  // on the screen after the change
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class LayoutFollows : public ::testing::TestWithParam<ChangeCase>, public test::UiWorld {
 public:
  static Ref<RectTransform> Rt(test::UiWorld& u, const char* name) {
    return u.canvas->FindChild(name)->GetComponent<RectTransform>();
  }
};

TEST_P(LayoutFollows, EachKindOfChange) {
  const ChangeCase& c = GetParam();
  ObjectRef panel = Element("panel", {0, 0}, {400, 200});
  ObjectRef fill = world.CreateObject("fill", panel);
  auto fillRt = fill->AddComponent<RectTransform>();
  fillRt->StretchToParent();
  fillRt->SetOffsetMin({10, 10});
  fillRt->SetOffsetMax({-10, -10});
  ObjectRef plain = world.CreateObject("plain", fill);
  world.CreateObject("dot", plain)->AddComponent<RectTransform>()->SetSizeDelta({20, 20});
  ObjectRef hidden = world.CreateObject("hidden", fill);
  auto hiddenRt = hidden->AddComponent<RectTransform>();
  hiddenRt->SetAnchors({1, 1}, {1, 1});
  hiddenRt->SetPivot({1, 1});
  hiddenRt->SetSizeDelta({10, 10});
  hidden->SetActive(false);
  Element("other", {1000, 0}, {100, 100});
  auto stripRt = Element("strip", {0, 0}, {0, 50})->GetComponent<RectTransform>();
  stripRt->SetAnchorMax({1, 0});
  Frame();
  Frame();
  ExpectBounds(*Rt(*this, "dot"), {190, 90}, {210, 110});
  ExpectBounds(*hiddenRt, {380, 180}, {390, 190});

  c.change(*this);
  Frame();
  ExpectBounds(*Rt(*this, c.element), c.min, c.max);
  // What the pass left is what a layout of everything gives.
  auto rt = Rt(*this, c.element);
  const Rect before = rt->rect();
  const Vec2 at = rt->gameObject().position(), anchored = rt->anchoredPosition();
  canvas->GetComponent<Canvas>()->Layout();
  EXPECT_EQ(rt->rect(), before);
  EXPECT_EQ(rt->gameObject().position(), at);
  EXPECT_EQ(rt->anchoredPosition(), anchored);  // a move already taken in
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFollows,
    ::testing::Values(
        ChangeCase{"setter_under_an_object_without_one",
                   [](test::UiWorld& u) { LayoutFollows::Rt(u, "dot")->SetAnchoredPosition({5, 0}); }, "dot",
                   {195, 90}, {215, 110}},
        ChangeCase{"an_element_moved_and_one_deep_under_it_changed",
                   [](test::UiWorld& u) {
                     LayoutFollows::Rt(u, "panel")->SetAnchoredPosition({5, 0});
                     LayoutFollows::Rt(u, "dot")->SetAnchoredPosition({5, 0});
                   },
                   "dot", {200, 90}, {220, 110}},
        ChangeCase{"parent_size_reaches_a_hidden_grandchild",
                   [](test::UiWorld& u) { LayoutFollows::Rt(u, "panel")->SetSizeDelta({600, 400}); }, "hidden",
                   {580, 380}, {590, 390}},
        ChangeCase{"offset_setter", [](test::UiWorld& u) { LayoutFollows::Rt(u, "fill")->SetOffsetMin({50, 10}); },
                   "fill", {50, 10}, {390, 190}},
        ChangeCase{"screen_size", [](test::UiWorld& u) { u.world.screen().width = 2400.0f; }, "strip", {0, 0},
                   {2400, 50}},
        ChangeCase{"reference_resolution",
                   [](test::UiWorld& u) { u.canvas->GetComponent<Canvas>()->referenceResolution = {1920, 540}; },
                   "strip", {0, 0}, {1920, 100}},
        ChangeCase{"reparenting", [](test::UiWorld& u) { u.canvas->FindChild("fill")->SetParent(u.canvas->FindChild("other")); },
                   "hidden", {1080, 80}, {1090, 90}},
        ChangeCase{"moved_by_its_object",
                   [](test::UiWorld& u) { u.canvas->FindChild("panel")->SetPosition({50, 60}); }, "panel", {50, 60},
                   {450, 260}},
        ChangeCase{"moved_by_translate", [](test::UiWorld& u) { u.canvas->FindChild("dot")->Translate({5, 5}); },
                   "dot", {195, 95}, {215, 115}},
        ChangeCase{"changed_while_its_canvas_was_off",
                   [](test::UiWorld& u) {
                     u.canvas->SetActive(false);
                     LayoutFollows::Rt(u, "panel")->SetSizeDelta({600, 400});
                     u.Frame();
                     u.canvas->SetActive(true);
                   },
                   "fill", {10, 10}, {590, 390}},
        ChangeCase{"new_element_in_a_laid_out_tree",
                   [](test::UiWorld& u) {
                     ObjectRef o = u.world.CreateObject("late", u.canvas->FindChild("fill"));
                     o->AddComponent<RectTransform>()->StretchToParent();
                   },
                   "late", {10, 10}, {390, 190}},
        ChangeCase{"rect_transform_removed_from_a_parent",
                   [](test::UiWorld& u) {
                     u.world.Destroy(Ref<Component>(LayoutFollows::Rt(u, "fill")));
                     u.Frame();  // removed at the frame's end; laid out in no area at the next
                   },
                   "hidden", {190, 90}, {200, 100}},
        ChangeCase{"laid_out_by_hand_between_passes_then_changed_back",
                   [](test::UiWorld& u) {
                     auto fill = LayoutFollows::Rt(u, "fill");
                     fill->SetOffsetMax({-110, -10});
                     fill->Layout();
                     for (const ObjectRef& ch : fill->gameObject().children())
                       if (auto rt = ch->GetComponent<RectTransform>()) rt->Layout();
                     u.Frame();
                     fill->SetOffsetMax({-10, -10});
                   },
                   "hidden", {380, 180}, {390, 190}}),
    [](const auto& info) { return std::string(info.param.name); });

// A pass with nothing changed leaves everything as it was and nothing waiting; a change marks only the
// element it is made on, and a setter given the value already there marks nothing.
TEST_F(LayoutTest, OnlyChangedElementsWaitForTheNextPass) {
  ObjectRef panel = Element("panel", {0, 0}, {400, 200});
  ObjectRef dot = Element("dot", {10, 10}, {20, 20}, panel);
  ObjectRef other = Element("other", {1000, 0}, {100, 100});
  auto rts = {panel->GetComponent<RectTransform>(), dot->GetComponent<RectTransform>(),
              other->GetComponent<RectTransform>()};
  for (const auto& rt : rts) EXPECT_TRUE(rt->dirty());
  Frame();
  std::vector<Vec2> at;
  for (const auto& rt : rts) {
    EXPECT_FALSE(rt->dirty());
    at.push_back(rt->gameObject().localPosition());
  }
  Frame();
  size_t i = 0;
  for (const auto& rt : rts) {
    EXPECT_FALSE(rt->dirty());
    EXPECT_EQ(rt->gameObject().localPosition(), at[i++]);
  }

  auto dotRt = dot->GetComponent<RectTransform>();
  dotRt->SetSizeDelta({20, 20});
  dotRt->SetAnchoredPosition({10, 10});
  EXPECT_FALSE(dotRt->dirty());
  dotRt->SetAnchoredPosition({12, 10});
  EXPECT_TRUE(dotRt->dirty());
  EXPECT_FALSE(panel->GetComponent<RectTransform>()->dirty());
  EXPECT_FALSE(other->GetComponent<RectTransform>()->dirty());
  Frame();
  EXPECT_FALSE(dotRt->dirty());
  ExpectBounds(*dotRt, {12, 10}, {32, 30});
  // A move of the object counts as a change too.
  other->SetLocalPosition(other->localPosition() + Vec2{1, 0});
  EXPECT_TRUE(other->GetComponent<RectTransform>()->dirty());
}

}  // namespace
}  // namespace zz
