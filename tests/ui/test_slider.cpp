// Sliders: the value stays in its range, change notices, the fill that shows it, and dragging.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/ui/slider.h"
#include "tests/ui/ui_test_world.h"

namespace zz {
namespace {

// Exercises Slider in a small UI world from three sides: numbers set from code, the fill that
// mirrors them, and touches fed one frame at a time. The parameterised suites build their own
// track for each case and compare it with numbers held in the case. The other tests share a
// fixture whose listener collects the reported values, so both state and notices can be checked.
struct ClampCase {
  const char* name;
  float min, max;
  bool whole;
  float set;
  float value;
  float normalized;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the type's namespace; a
// failing case then prints its name instead of raw bytes.
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class SliderClamp : public ::testing::TestWithParam<ClampCase>, public test::UiWorld {};

TEST_P(SliderClamp, KeepsTheValueInRange) {
  const ClampCase& c = GetParam();
  auto s = Element("s", {0, 0}, {100, 10})->AddComponent<Slider>();
  s->wholeNumbers = c.whole;
  // The range is set before the value, so SetValue clamps against the final limits. A minimum of 5
  // briefly exceeds the default maximum of 1 here.
  s->SetMinValue(c.min);
  s->SetMaxValue(c.max);
  s->SetValue(c.set);
  EXPECT_FLOAT_EQ(s->value(), c.value);
  EXPECT_FLOAT_EQ(s->normalizedValue(), c.normalized);
}

// The share is (value - min) / (max - min): 10 in -10..30 gives 20 / 40 = 0.5, and 3.6 rounds to 4
// before giving 0.4. An empty range would divide by zero, so 0 is expected; NaN is neither below
// nor above a limit and has to land on the minimum.
INSTANTIATE_TEST_SUITE_P(Values, SliderClamp,
                         ::testing::Values(ClampCase{"inside", 0, 1, false, 0.25f, 0.25f, 0.25f},
                                           ClampCase{"above", 0, 1, false, 3.0f, 1.0f, 1.0f},
                                           ClampCase{"below", 0, 1, false, -2.0f, 0.0f, 0.0f},
                                           ClampCase{"wider_range", -10, 30, false, 10.0f, 10.0f, 0.5f},
                                           ClampCase{"whole_numbers_round", 0, 10, true, 3.6f, 4.0f, 0.4f},
                                           ClampCase{"empty_range", 5, 5, false, 9.0f, 5.0f, 0.0f},
                                           ClampCase{"not_a_number", 2, 4, false, NAN, 2.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class SliderTest : public ::testing::Test, public test::UiWorld {
 protected:
  SliderTest() {
    ObjectRef track = Element("track", {100, 100}, {400, 40});
    track->AddComponent<UiImage>();
    ObjectRef fillObject = world.CreateObject("fill", track);
    fillRt = fillObject->AddComponent<RectTransform>();
    fill = fillObject->AddComponent<UiImage>();
    // Keeps the fill, a child drawn over the track, from being hit, so presses land on the track's
    // own image.
    fill->raycastTarget = false;
    slider = track->AddComponent<Slider>();
    slider->fillImage = fill;
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
  Ref<RectTransform> fillRt;
  Ref<UiImage> fill;
  Ref<Slider> slider;
  std::vector<float> changes;
};

TEST_F(SliderTest, ChangesAreReportedOnce) {
  slider->SetValue(0.5f);
  slider->SetValue(0.5f);
  slider->SetValue(7.0f);  // clamps to 1
  slider->SetValue(1.0f);
  // Leaves the value at 0.2 without a report, so the smaller maximum below has something to clamp.
  slider->SetValueWithoutNotify(0.2f);
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f}));
  slider->SetMaxValue(0.1f);  // the value follows the new range
  EXPECT_FLOAT_EQ(slider->value(), 0.1f);
  EXPECT_EQ(changes.back(), 0.1f);
}

TEST_F(SliderTest, FillImageShowsTheShare) {
  slider->SetMaxValue(200.0f);
  slider->SetValue(50.0f);
  EXPECT_EQ(fill->type, ImageType::Filled);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
  EXPECT_EQ(fill->fillMethod, FillMethod::Horizontal);
  slider->direction = SliderDirection::TopToBottom;
  slider->SetValue(100.0f);
  EXPECT_EQ(fill->fillMethod, FillMethod::Vertical);
  EXPECT_EQ(fill->fillOrigin, 1);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.5f);
}

struct DirectionCase {
  const char* name;
  SliderDirection direction;
  Vec2 anchorMin, anchorMax;  // of the fill at value 0.25
};
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

class SliderFillRect : public ::testing::TestWithParam<DirectionCase>, public test::UiWorld {};

TEST_P(SliderFillRect, AnchorsSpanTheFilledShare) {
  const DirectionCase& c = GetParam();
  ObjectRef track = Element("track", {0, 0}, {400, 40});
  auto fill = world.CreateObject("fill", track)->AddComponent<RectTransform>();
  auto s = track->AddComponent<Slider>();
  s->fillRect = fill;
  s->direction = c.direction;
  s->SetValue(0.25f);
  EXPECT_EQ(fill->anchorMin(), c.anchorMin);
  EXPECT_EQ(fill->anchorMax(), c.anchorMax);
}

// Reversed directions grow from the far edge: at 0.25, right to left spans 1 - 0.25 = 0.75 to 1.
// The other axis keeps the full 0 to 1.
INSTANTIATE_TEST_SUITE_P(Directions, SliderFillRect,
                         ::testing::Values(DirectionCase{"left_to_right", SliderDirection::LeftToRight, {0, 0}, {0.25f, 1}},
                                           DirectionCase{"right_to_left", SliderDirection::RightToLeft, {0.75f, 0}, {1, 1}},
                                           DirectionCase{"bottom_to_top", SliderDirection::BottomToTop, {0, 0}, {1, 0.25f}},
                                           DirectionCase{"top_to_bottom", SliderDirection::TopToBottom, {0, 0.75f}, {1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SliderTest, PressAndDragSetTheValue) {
  Down({400, 120});  // three quarters along the 400 px track from x = 100
  EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
  EXPECT_TRUE(UiPressedThisFrame(world));
  Move({200, 300});  // dragging keeps following, even off the track
  EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
  // (-50 - 100) / 400 is -0.375, which clamps to 0.
  Move({-50, 120});
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  Up({-50, 120});
  // A slider still following would read 0.875 here.
  Move({450, 120});  // no longer held
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

// The flag blocks touch, not code: SetValue still gives 0.5, while the tap would have made it
// 0.75.
TEST_F(SliderTest, NotInteractableIgnoresPresses) {
  slider->interactable = false;
  slider->SetValue(0.5f);
  Tap({400, 120});
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

}  // namespace
}  // namespace zz
