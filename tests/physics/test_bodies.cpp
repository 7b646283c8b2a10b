/*
 * Pins down how a rigid body turns forces, impulses and gravity into motion, how its pose and its
 * object's pose follow each other, and what happens when bodies are added, removed, switched off
 * or given bad values. Many tests share BodyTest's single box, which has no floor under it and
 * falls unless its gravity is turned off. Step() advances by whole physics steps of 0.02 s; the
 * slow motion and interpolation tests call world.Frame themselves to get other frame lengths.
 * Setters act on the component at once, but motion shows up only after a step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/physics/physics_fixture.h"

namespace zz::test {
namespace {

using ::testing::IsEmpty;

// The members are initialised in the order they are declared, so box must stay first: the body and
// the shape are added to it.
class BodyTest : public PhysicsTest {
 protected:
  ObjectRef box = Make("Box", {0.0f, 0.0f});
  Ref<Rigidbody2D> rb = AddBody(box, BodyType::Dynamic);
  Ref<BoxCollider2D> shape = AddBox(box, {1.0f, 1.0f});
};

// The expected speed is (600 + 400) * 0.02 / mass, which gives 20 for mass 1 and 10 for mass 2.
struct ForceCase {
  const char* name;
  float mass;
  BodyType type;
  Vec2 shapeSize;
  float expectedSpeed;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }

class ForceStep : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// Gravity is off, so any vertical speed comes from the two forces, and the third step would show a
// force that was applied twice.
TEST_P(ForceStep, IsAppliedDuringTheNextStepOnlyAsForceOverMassTimesTheStep) {
  const ForceCase& c = GetParam();
  ObjectRef o = Make("Body", {0.0f, 0.0f});
  auto body = AddBody(o, c.type, 0.0f);
  body->SetMass(c.mass);
  AddBox(o, c.shapeSize);
  Step();  // the shape is in place; mass must not follow its area
  body->AddForce({0.0f, 600.0f});
  body->AddForce({0.0f, 400.0f});  // forces add up until the step
  EXPECT_EQ(body->velocity().y, 0.0f) << "nothing changes before the step";
  Step();
  EXPECT_NEAR(body->velocity().y, c.expectedSpeed, 1e-3f);
  Step();
  EXPECT_NEAR(body->velocity().y, c.expectedSpeed, 1e-3f) << "the force was used up by one step";
}

INSTANTIATE_TEST_SUITE_P(Bodies, ForceStep,
                         ::testing::Values(ForceCase{"MassOne", 1.0f, BodyType::Dynamic, {1.0f, 1.0f}, 20.0f},
                                           ForceCase{"MassTwo", 2.0f, BodyType::Dynamic, {1.0f, 1.0f}, 10.0f},
                                           ForceCase{"BigShapeStillMassOne", 1.0f, BodyType::Dynamic, {3.0f, 4.0f}, 20.0f},
                                           ForceCase{"Kinematic", 1.0f, BodyType::Kinematic, {1.0f, 1.0f}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// No step runs here: 3 / 2 = 1.5 has to be readable straight after the call.
TEST_F(BodyTest, ImpulseChangesVelocityAtOnce) {
  rb->SetMass(2.0f);
  rb->AddImpulse({3.0f, 0.0f});
  EXPECT_NEAR(rb->velocity().x, 1.5f, 1e-5f);
}

TEST_F(BodyTest, GravityScaleSetsTheFallPerStep) {
  for (float scale : {1.0f, 0.5f, 0.0f, -1.0f}) {
    // Each scale is measured from rest; without the reset, the speed of the previous rounds would
    // add up.
    rb->SetVelocity({});
    rb->SetGravityScale(scale);
    Step();
    EXPECT_NEAR(rb->velocity().y, PhysicsWorld::kDefaultGravity * Time::kFixedDeltaTime * scale, 1e-4f) << scale;
  }
}

// 26 frames of 1/60 s at a quarter speed make about 0.108 s, which holds five steps of 0.02 s with
// about 0.008 s left over. The step length itself must not shrink with the time scale, so the fall
// speed is five full steps' worth.
TEST_F(BodyTest, SlowMotionStillStepsTwoHundredthsOfScaledTime) {
  world.time().SetTimeScale(0.25f);
  const uint64_t before = physics.stepCount();
  for (int i = 0; i < 26; ++i) world.Frame(1.0f / 60.0f);  // 0.43 s real, 0.108 s scaled
  const uint64_t steps = physics.stepCount() - before;
  EXPECT_EQ(steps, 5u);
  EXPECT_NEAR(rb->velocity().y, PhysicsWorld::kDefaultGravity * Time::kFixedDeltaTime * static_cast<float>(steps), 1e-3f);
}

TEST_F(BodyTest, ObjectTakesTheBodysPoseAfterEachStep) {
  rb->SetAngularVelocity(90.0f);
  Step(3);
  EXPECT_EQ(box->position(), rb->position());
  EXPECT_LT(box->position().y, 0.0f);
  // 90 degrees a second over three steps of 0.02 s is 5.4 degrees.
  EXPECT_NEAR(box->rotation(), 90.0f * 3.0f * Time::kFixedDeltaTime, 1e-3f);
  EXPECT_NEAR(rb->rotation(), box->rotation(), 1e-4f);

  // The body is still spinning at this point, so fixing the rotation has to stop a turn in
  // progress and not merely prevent a new one.
  rb->SetFixedRotation(true);
  const float turned = box->rotation();
  Step(3);
  EXPECT_FLOAT_EQ(box->rotation(), turned);
}

TEST_F(BodyTest, MovingTheObjectTeleportsTheBodyAndKeepsItsVelocity) {
  Step(5);
  const Vec2 v = rb->velocity();
  box->SetPosition({10.0f, 20.0f});
  Step();
  EXPECT_NEAR(box->position().x, 10.0f, 1e-4f);
  // The step adds gravity to the velocity first and then moves by the new velocity, so the box
  // travels (v + g * dt) * dt from the place it was put.
  EXPECT_NEAR(box->position().y, 20.0f + (v.y + PhysicsWorld::kDefaultGravity * Time::kFixedDeltaTime) * Time::kFixedDeltaTime,
              1e-4f);
  EXPECT_LT(rb->velocity().y, v.y);
}

TEST_F(BodyTest, BodyOnAMovingParentFollowsIt) {
  // Kinematic, so gravity does not add to the movement that comes from the parent.
  rb->SetBodyType(BodyType::Kinematic);
  ObjectRef holder = Make("Holder", {0.0f, 0.0f});
  box->SetParent(holder);
  Step();
  holder->SetPosition({3.0f, 1.0f});
  // The holder's move reaches the body in the step, not at the moment SetPosition is called.
  Step();
  EXPECT_NEAR(rb->position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(rb->position().y, 1.0f, 1e-5f);
}

TEST_F(BodyTest, InterpolatedPositionBlendsTheLastTwoStepsAndShowsTeleportsAtOnce) {
  rb->SetBodyType(BodyType::Kinematic);
  rb->SetVelocity({1.0f, 0.0f});
  world.Frame(0.03f);  // one step (x 0 -> 0.02) and half a step left over
  EXPECT_NEAR(world.time().interpolationAlpha(), 0.5f, 1e-3f);
  EXPECT_NEAR(rb->InterpolatedPosition().x, 0.01f, 1e-4f);
  EXPECT_NEAR(box->position().x, 0.02f, 1e-5f) << "the object itself is at the step's pose";

  // With interpolation off the step's own pose is returned, without blending.
  rb->SetInterpolate(false);
  EXPECT_NEAR(rb->InterpolatedPosition().x, 0.02f, 1e-5f);
  rb->SetInterpolate(true);
  // No step follows the move, and the result must be the new place itself, not a blend between the
  // old and the new.
  box->SetPosition({5.0f, 0.0f});
  EXPECT_EQ(rb->InterpolatedPosition(), Vec2(5.0f, 0.0f));
}

TEST_F(BodyTest, UnsimulatedBodyStaysPutAndTouchesNothing) {
  MakeFloor();
  // The box's bottom edge lies exactly on the floor's top, so it would make contact straight away
  // if it were simulated.
  box->SetPosition({0.0f, 0.5f});
  auto probe = AddProbe(box);
  rb->SetSimulated(false);
  rb->SetVelocity({0.0f, -3.0f});
  Step(20);
  EXPECT_EQ(box->position(), Vec2(0.0f, 0.5f));
  EXPECT_THAT(probe->heard, IsEmpty());
  rb->SetSimulated(true);
  Step(2);
  EXPECT_EQ(probe->Count("CollisionEnter"), 1);
}

TEST_F(BodyTest, RemovingTheBodyLeavesItsShapesStaticWhereTheyAre) {
  Step(5);
  world.Destroy(Ref<Component>(rb));
  Step();  // removed at the end of this frame
  // Read after the frame that removes the body, since the box may still fall during that frame.
  const Vec2 at = box->position();
  Step(10);
  EXPECT_EQ(box->position(), at);
  // The shape must stay in the physics world as a static one: a ray from 5 above, 10 long, still
  // has to meet it.
  ASSERT_FALSE(physics.RayCastDown({at.x, at.y + 5.0f}, 10.0f).empty());
  EXPECT_EQ(physics.RayCastDown({at.x, at.y + 5.0f}, 10.0f).front().shape, Ref<Collider2D>(shape));
  EXPECT_FALSE(shape->attachedRigidbody());
}

// A shape without a Rigidbody2D gets a static body of its own. When a real body arrives the shape
// moves over to it, so the count is two, the fixture's box and the crate; three would mean that
// the static one was left behind.
TEST_F(BodyTest, BodyAddedLaterTakesOverALoneShape) {
  ObjectRef crate = Make("Crate", {5.0f, 0.0f});
  auto crateShape = AddBox(crate, {1.0f, 1.0f});
  Step(3);
  EXPECT_EQ(crate->position(), Vec2(5.0f, 0.0f));
  auto crateBody = AddBody(crate, BodyType::Dynamic);
  Step(3);
  EXPECT_LT(crate->position().y, 0.0f);
  EXPECT_EQ(crateShape->attachedRigidbody(), crateBody);
  EXPECT_EQ(physics.bodyCount(), 2u) << "the lone shape's own static body is gone";
}

// Deactivating the object drops its body, and the velocity of 4 must not come back with the new
// one.
TEST_F(BodyTest, ReactivatedObjectStartsAtRest) {
  rb->SetVelocity({4.0f, 0.0f});
  Step();
  box->SetActive(false);
  EXPECT_FALSE(rb->hasBody());
  box->SetActive(true);
  EXPECT_EQ(rb->velocity(), Vec2());
}

// The component has to hold the velocity while there is no body to give it to. One step at 2 a
// second then moves the object 0.04.
TEST_F(BodyTest, VelocitySetBeforeTheBodyExistsIsUsedWhenItIsMade) {
  ObjectRef late = world.CreateObject("Late");
  late->SetActive(false);
  auto body = AddBody(late, BodyType::Dynamic, 0.0f);
  body->SetVelocity({2.0f, 0.0f});
  late->SetActive(true);
  Step();
  EXPECT_NEAR(late->position().x, 0.04f, 1e-5f);
}

// The second component is still added and returned, but it gets no body.
TEST_F(BodyTest, SecondBodyOnOneObjectIsRefusedWithAWarning) {
  auto second = box->AddComponent<Rigidbody2D>();
  EXPECT_FALSE(second->hasBody());
  EXPECT_TRUE(logs.Contains("already has a Rigidbody2D"));
}

// Bad values are refused with a warning and leave things as they were.
struct BadInput {
  const char* name;
  // Called with the fixture's own body and shape, so a row can misuse either of them.
  std::function<void(Rigidbody2D&, BoxCollider2D&)> act;
  // A part of the expected message, not the whole line.
  const char* warning;
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class BadInputs : public BodyTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputs, AreRefusedWithAWarning) {
  // With gravity off the box should not move at all, so any change after two steps comes from the
  // bad value. A force, for instance, would show only in the velocity after a step.
  rb->SetGravityScale(0.0f);
  GetParam().act(*rb, *shape);
  EXPECT_TRUE(logs.Contains(GetParam().warning)) << ::testing::PrintToString(logs.lines);
  Step(2);
  EXPECT_EQ(rb->mass(), 1.0f);
  EXPECT_EQ(rb->velocity(), Vec2());
  EXPECT_EQ(box->position(), Vec2());
  EXPECT_EQ(shape->size(), Vec2(1.0f, 1.0f));
}

// At namespace scope so that the captureless lambdas in the table can use them.
const float kNaN = std::nanf("");
const float kInf = INFINITY;

INSTANTIATE_TEST_SUITE_P(
    Bodies, BadInputs,
    ::testing::Values(BadInput{"NegativeMass", [](Rigidbody2D& r, BoxCollider2D&) { r.SetMass(-1.0f); }, "mass"},
                      BadInput{"NaNMass", [](Rigidbody2D& r, BoxCollider2D&) { r.SetMass(kNaN); }, "mass"},
                      BadInput{"NaNVelocity", [](Rigidbody2D& r, BoxCollider2D&) { r.SetVelocity({kNaN, 0.0f}); },
                               "velocity"},
                      BadInput{"InfiniteForce", [](Rigidbody2D& r, BoxCollider2D&) { r.AddForce({0.0f, kInf}); }, "force"},
                      BadInput{"ZeroBoxWidth", [](Rigidbody2D&, BoxCollider2D& b) { b.SetSize({0.0f, 1.0f}); },
                               "box width"},
                      BadInput{"NegativeFriction", [](Rigidbody2D&, BoxCollider2D& b) { b.SetFriction(-1.0f); },
                               "friction"},
                      BadInput{"NaNOffset", [](Rigidbody2D&, BoxCollider2D& b) { b.SetOffset({0.0f, kNaN}); }, "offset"}),
    [](const auto& info) { return std::string(info.param.name); });

// The object keeps its bad position through three steps, yet the warning must appear once and not
// once per step.
TEST_F(BodyTest, ObjectMovedToANonFinitePlaceLeavesItsBodyAndWarnsOnce) {
  rb->SetGravityScale(0.0f);
  box->SetPosition({kNaN, 0.0f});
  Step(3);
  EXPECT_EQ(rb->position(), Vec2());
  int warnings = 0;
  for (const auto& l : logs.lines) warnings += l.find("non-finite position") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

// Uses the bare fixture because BodyTest's box at the origin would be a second hit. Scaled by 2,
// the circle's top is at y = 1, so the ray from y = 5 travels 4.
TEST_F(PhysicsTest, ShapeScaledToNothingStillBuildsAndCanGrowBack) {
  ObjectRef soul = Make("Soul", {0.0f, 0.0f});
  soul->SetLocalScale({0.0f, 0.0f});
  soul->AddComponent<CircleCollider2D>();
  Step();
  EXPECT_TRUE(logs.lines.empty()) << "a zero scale is a normal animation start, not an error";
  soul->SetLocalScale({2.0f, 2.0f});
  Step();
  auto hits = physics.RayCastDown({0.0f, 5.0f}, 10.0f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 4.0f, 1e-3f);
}

}  // namespace
}  // namespace zz::test
