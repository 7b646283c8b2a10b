/*
 * Supplies the effect tests with a world stepped by hand at 60 frames a second and with tolerant
 * colour and vector checks. A test builds its object through Make, moves time on with Frames or
 * Seconds, then compares the result. The world is a member of the fixture, so objects and clock
 * are not shared between tests.
 */
#pragma once
// A bare world for the effect components: objects are built with their fields set before they wake.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/world.h"

namespace zz::test {

inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kSeeThrough{0, 0, 0, 0};

inline ::testing::AssertionResult ColorNear(Color actual, Color expected, float tolerance = 2e-3f) {
  auto off = [&](float a, float b) { return !(std::fabs(a - b) <= tolerance); };  // NaN fails too
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
      off(actual.a, expected.a))
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << ") is not (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ", " << expected.a << ")";
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult VecNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  // Written as a negated "within tolerance" test so that NaN counts as a failure.
  if (!(std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance))
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
  return ::testing::AssertionSuccess();
}

class EffectsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Rounds to the nearest whole frame, so 0.37 s runs 22 frames. Each call rounds by itself.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // An object whose components `setup` adds and configures before any of them wakes.
  template <class F>
  ObjectRef Make(const char* name, F&& setup, ObjectRef parent = {}) {
    ObjectRef o;
    // The setup runs before Build returns, so it may capture a test's locals by reference.
    world.Build([&] {
      o = world.CreateObject(name, parent);
      setup(*o);
    });
    return o;
  }

  World world;
};

}  // namespace zz::test
