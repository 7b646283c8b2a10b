/*
 * Checks what ray casts and overlap queries return: which shapes, in what order, at what distance,
 * and how bad arguments are turned down. Rays list their hits from near to far, while overlaps
 * list shapes in the order they were enabled. Many of the tests place shapes and query them
 * without running a step, so they also rely on new or changed shapes being visible to queries at
 * once. ShapeOutline uses downward rays as a measuring tool to compare each collider's real
 * outline with its size, offset and scale.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics/physics_fixture.h"

namespace zz::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reduces the hits to names so that one ElementsAre checks the number, the identity and the order
// together. An empty reference becomes a placeholder instead of being dereferenced.
std::vector<std::string> Names(const std::vector<RayHit>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.object ? h.object->name() : "<gone>");
  return out;
}

// The same for overlap results, where the name comes from the object that owns the shape.
std::vector<std::string> Names(const std::vector<Ref<Collider2D>>& shapes) {
  std::vector<std::string> out;
  for (const auto& s : shapes) out.push_back(s ? s->gameObject().name() : "<gone>");
  return out;
}

TEST_F(PhysicsTest, DownwardRayReturnsEveryHitNearestFirst) {
  ObjectRef floor = MakeFloor();
  ObjectRef area = Make("Area", {0.0f, 2.0f});
  AddBox(area, {4.0f, 1.0f}, true);
  ObjectRef faller = Make("Faller", {0.0f, 6.0f});
  AddBody(faller, BodyType::Dynamic);
  faller->AddComponent<CapsuleCollider2D>()->SetSize({1.0f, 2.0f});  // top 1 above its centre
  Step(10);
  // Taken from the object's current position, since the distance it has fallen is not fixed in the
  // test.
  const float top = faller->position().y + 1.0f;
  ASSERT_LT(faller->position().y, 6.0f) << "it is falling";

  const auto hits = physics.RayCastDown({0.0f, 10.0f}, 20.0f);
  EXPECT_THAT(Names(hits), ElementsAre("Faller", "Area", "Floor")) << "one hit per shape, a capsule's pieces too";
  ASSERT_EQ(hits.size(), 3u);
  // The ray starts at y = 10, so each distance is 10 minus the height of the top it meets: the
  // area's is at 2.5, giving 7.5, and the floor's at 0, giving 10. The area is a trigger and is
  // reported all the same.
  EXPECT_NEAR(hits[0].distance, 10.0f - top, 1e-3f);
  EXPECT_NEAR(hits[0].point.y, top, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 7.5f, 1e-3f);
  EXPECT_NEAR(hits[2].distance, 10.0f, 1e-3f);
  EXPECT_NEAR(hits[2].normal.y, 1.0f, 1e-4f);
  // The floor has no Rigidbody2D, so the hit names the floor's own object as the body.
  EXPECT_EQ(hits[2].body, floor);

  // Too short to reach the floor; and from inside the faller, which is met at once.
  EXPECT_THAT(Names(physics.RayCastDown({0.0f, 10.0f}, 9.0f)), ElementsAre("Faller", "Area"));
  const auto inside = physics.RayCastDown(faller->position(), 20.0f);
  EXPECT_THAT(Names(inside), ElementsAre("Faller", "Area", "Floor"));
  // A ray that starts inside a shape reports it at distance 0 instead of skipping it.
  EXPECT_EQ(inside[0].distance, 0.0f);
}

// Five thin boxes are stacked one unit apart, and all but the lowest are changed. No frame runs
// before the rays, so even the destroyed object, whose removal normally waits for the end of a
// frame, must already be skipped.
TEST_F(PhysicsTest, RaysSkipMaskedDisabledInactiveAndRemovedShapes) {
  auto make = [&](const std::string& name, float y) {
    ObjectRef o = Make(name, {0.0f, y});
    return AddBox(o, {1.0f, 0.2f});
  };
  auto kept = make("Kept", 0.0f);
  make("Masked", 1.0f)->SetCategoryBits(0x0002);
  make("Disabled", 2.0f)->SetEnabled(false);
  make("Inactive", 3.0f)->gameObject().SetActive(false);
  world.Destroy(make("Removed", 4.0f)->object());
  EXPECT_THAT(Names(physics.RayCastDown({0.0f, 10.0f}, 20.0f, 0x0001)), ElementsAre("Kept"));
  // Without a mask argument the 0x0002 box is found again, and first, as it lies above the other.
  EXPECT_THAT(Names(physics.RayCastDown({0.0f, 10.0f}, 20.0f)), ElementsAre("Masked", "Kept"));
  EXPECT_EQ(physics.RayCastDown({0.0f, 10.0f}, 20.0f).back().shape, Ref<Collider2D>(kept));
}

TEST_F(PhysicsTest, RayInAnyDirectionAndBadRaysRefused) {
  ObjectRef wall = Make("Wall", {5.0f, 0.0f});
  AddBox(wall, {1.0f, 10.0f});
  // The direction has length 2 on purpose. The wall's near face is at x = 4.5, and the distance
  // must be 4.5, not 2.25 in units of the direction.
  const auto hits = physics.RayCastAll({0.0f, 0.0f}, {2.0f, 0.0f}, 10.0f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);

  // No length, a start that is not a number, and no direction: each gives an empty result.
  EXPECT_THAT(physics.RayCastDown({0.0f, 0.0f}, 0.0f), IsEmpty());
  EXPECT_THAT(physics.RayCastDown({std::nanf(""), 0.0f}, 5.0f), IsEmpty());
  EXPECT_THAT(physics.RayCastAll({0.0f, 0.0f}, {0.0f, 0.0f}, 5.0f), IsEmpty());
  EXPECT_TRUE(logs.Contains("ray cast refused"));
}

// Outline of each shape kind, measured by rays coming down at x.
struct OutlineCase {
  const char* name;
  // Adds the collider after the scale is set, so the shape is built at its scaled size from the
  // start.
  std::function<void(GameObject&)> build;
  Vec2 scale;
  // The ray runs down at this x from y = 10 to y = -10.
  float x;
  float expectedTop;  // NAN: the ray misses
};

void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

class ShapeOutline : public PhysicsTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(ShapeOutline, MatchesSizeOffsetAndScale) {
  const OutlineCase& c = GetParam();
  ObjectRef o = Make("Shape", {0.0f, 0.0f});
  o->SetLocalScale(c.scale);
  c.build(*o);
  const auto hits = physics.RayCastDown({c.x, 10.0f}, 20.0f);
  // NaN compares unequal to itself, so the miss has to be recognised with isnan.
  if (std::isnan(c.expectedTop)) {
    EXPECT_THAT(hits, IsEmpty());
  } else {
    ASSERT_EQ(hits.size(), 1u);
    // Box2D pads polygons with a skin of 0.01.
    EXPECT_NEAR(hits[0].point.y, c.expectedTop, 0.011f);
  }
}

void Box(GameObject& o, Vec2 size, Vec2 offset = {}) {
  auto b = o.AddComponent<BoxCollider2D>();
  b->SetSize(size);
  b->SetOffset(offset);
}
// A vertical capsule has its round ends at the top and bottom, a horizontal one at the left and
// right.
void Capsule(GameObject& o, Vec2 size, CapsuleDirection d) {
  auto c = o.AddComponent<CapsuleCollider2D>();
  c->SetDirection(d);
  c->SetSize(size);
}

// BoxOffset: a scale of 2 puts the centre at 2 and makes the half height 1, so the top is 3.
// VerticalCapsuleRoundTop: the cap's centre is at y = 1 with radius 0.5, so at x = 0.3 the top is
// 1 + 0.4. HorizontalCapsuleEnd: the cap's centre is at x = 1, so x = 1.4 is 0.4 along it and the
// top is 0.3. StubbyCapsuleIsACircle: a width of 2 exceeds the height of 1, and the width wins
// with radius 1. The rays meant to miss pass the edge by more than the polygon skin.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeOutline,
    ::testing::Values(
        OutlineCase{"Box", [](GameObject& o) { Box(o, {2.0f, 1.0f}); }, {1, 1}, 0.9f, 0.5f},
        OutlineCase{"BoxPastItsEdge", [](GameObject& o) { Box(o, {2.0f, 1.0f}); }, {1, 1}, 1.1f, NAN},
        OutlineCase{"BoxScaled", [](GameObject& o) { Box(o, {2.0f, 1.0f}); }, {1, 3}, 0.0f, 1.5f},
        OutlineCase{"BoxOffset", [](GameObject& o) { Box(o, {1.0f, 1.0f}, {0.0f, 1.0f}); }, {1, 2}, 0.0f, 3.0f},
        OutlineCase{"CircleStretchedByItsLargerAxis",
                    [](GameObject& o) { o.AddComponent<CircleCollider2D>()->SetRadius(0.5f); }, {2, 1}, 0.0f, 1.0f},
        OutlineCase{"VerticalCapsule", [](GameObject& o) { Capsule(o, {1.0f, 3.0f}, CapsuleDirection::Vertical); },
                    {1, 1}, 0.0f, 1.5f},
        OutlineCase{"VerticalCapsuleRoundTop",
                    [](GameObject& o) { Capsule(o, {1.0f, 3.0f}, CapsuleDirection::Vertical); }, {1, 1}, 0.3f,
                    1.0f + std::sqrt(0.25f - 0.09f)},
        OutlineCase{"HorizontalCapsule",
                    [](GameObject& o) { Capsule(o, {3.0f, 1.0f}, CapsuleDirection::Horizontal); }, {1, 1}, 0.0f, 0.5f},
        OutlineCase{"HorizontalCapsuleEnd",
                    [](GameObject& o) { Capsule(o, {3.0f, 1.0f}, CapsuleDirection::Horizontal); }, {1, 1}, 1.4f,
                    std::sqrt(0.25f - 0.16f)},
        OutlineCase{"HorizontalCapsulePastItsEnd",
                    [](GameObject& o) { Capsule(o, {3.0f, 1.0f}, CapsuleDirection::Horizontal); }, {1, 1}, 1.55f, NAN},
        OutlineCase{"StubbyCapsuleIsACircle",
                    [](GameObject& o) { Capsule(o, {2.0f, 1.0f}, CapsuleDirection::Vertical); }, {1, 1}, 0.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A covers x from -0.5 to 0.5 and B from 0.3 to 1.3, so 0.4 lies in both and -0.4 in A alone. The
// circle reaches left to 1.2 and touches just B. The wide box runs from -1 to 11 and takes in all
// three, until a mask that none of them carries empties the result.
TEST_F(PhysicsTest, OverlapQueriesListShapesInEnableOrder) {
  AddBox(Make("A", {0.0f, 0.0f}), {1.0f, 1.0f});
  AddBox(Make("B", {0.8f, 0.0f}), {1.0f, 1.0f}, true);
  AddBox(Make("Far", {10.0f, 0.0f}), {1.0f, 1.0f});
  EXPECT_THAT(Names(physics.OverlapPoint({0.4f, 0.0f})), ElementsAre("A", "B"));
  EXPECT_THAT(Names(physics.OverlapPoint({-0.4f, 0.0f})), ElementsAre("A"));
  EXPECT_THAT(Names(physics.OverlapCircle({2.0f, 0.0f}, 0.8f)), ElementsAre("B"));
  EXPECT_THAT(Names(physics.OverlapBox({5.0f, 0.0f}, {12.0f, 1.0f})), ElementsAre("A", "B", "Far"));
  EXPECT_THAT(Names(physics.OverlapBox({5.0f, 0.0f}, {12.0f, 1.0f}, 0.0f, 0x0002)), IsEmpty());
  EXPECT_THAT(physics.OverlapCircle({0.0f, 0.0f}, -1.0f), IsEmpty());
  EXPECT_TRUE(logs.Contains("circle overlap refused"));
}

}  // namespace
}  // namespace zz::test
