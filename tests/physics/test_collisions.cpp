/*
 * Checks which contact calls two shapes produce, in what order and with what data, as they land,
 * rest, pass through each other, change size or are switched off. A ContactProbe on an object
 * notes what that object hears; Changes() leaves out the stays, so a test can state the whole
 * history of enters and exits, and Count() covers the stays separately. CollisionTest supplies a
 * floor with its own probe, so both sides of a contact can be compared. CapsuleTest builds on it
 * with a player already standing inside a trigger area. Calls are delivered during a step, so each
 * change is followed by Step() before the history is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.h"

namespace zz::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The floor must be declared before its probe, since members are initialised in that order.
class CollisionTest : public PhysicsTest {
 protected:
  ObjectRef floor = MakeFloor();
  Ref<ContactProbe> floorProbe = AddProbe(floor);

  // A dynamic 1 x 1 box dropped from `height` (its centre).
  ObjectRef Drop(float height, const std::string& name = "Box") {
    // The floor's top is at y = 0, so this box rests with its centre at 0.5; a height of 1 means a
    // fall of 0.5.
    ObjectRef box = Make(name, {0.0f, height});
    AddBody(box, BodyType::Dynamic);
    AddBox(box, {1.0f, 1.0f});
    return box;
  }
};

TEST_F(CollisionTest, BodyRestingOnTheFloorEntersOnceThenStaysEveryStep) {
  ObjectRef box = Drop(1.0f);
  auto probe = AddProbe(box);
  Step(100);

  EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
  EXPECT_THAT(probe->Changes(), ElementsAre("CollisionEnter:Floor"));
  EXPECT_THAT(floorProbe->Changes(), ElementsAre("CollisionEnter:Box"));
  // The step of the enter call brings no stay, and each later step brings exactly one, so the
  // stays equal the steps since then.
  const uint64_t entered = probe->Last("CollisionEnter")->step;
  EXPECT_EQ(static_cast<uint64_t>(probe->Count("CollisionStay")), physics.stepCount() - entered)
      << "stay on every step after enter, asleep or not";

  // The normal points from the receiver towards the other side; the point is on the floor's top.
  const Contact& toBox = probe->Last("CollisionStay")->contact;
  EXPECT_NEAR(toBox.normal.x, 0.0f, 1e-3f);
  EXPECT_NEAR(toBox.normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(toBox.point.y, 0.0f, 0.02f);
  EXPECT_NEAR(toBox.point.x, 0.0f, 0.02f) << "the mean of the manifold's points";
  EXPECT_EQ(toBox.otherBody, floor);
  // The same contact seen from the floor: the normal is flipped and the other side is the box.
  const Contact& toFloor = floorProbe->Last("CollisionStay")->contact;
  EXPECT_NEAR(toFloor.normal.y, 1.0f, 1e-3f);
  EXPECT_EQ(toFloor.other, box);
}

struct PassCase {
  const char* name;
  bool ignored;
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

// The two boxes meet in mid-air, without the floor and without gravity.
class HeadOn : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

// The facing edges start 3 apart and close at 10 a second, so they meet after 0.3 s, or 15 steps.
// In 60 steps an ignored pair moves 6 each, from -2 to 4 and from 2 to -4, well past the limits of
// 3.
TEST_P(HeadOn, IgnoredPairPassesThroughOthersCollide) {
  ObjectRef a = Make("A", {-2.0f, 0.0f});
  auto ra = AddBody(a, BodyType::Dynamic, 0.0f);
  auto sa = AddBox(a, {1.0f, 1.0f});
  auto pa = AddProbe(a);
  ObjectRef b = Make("B", {2.0f, 0.0f});
  auto rb = AddBody(b, BodyType::Dynamic, 0.0f);
  auto sb = AddBox(b, {1.0f, 1.0f});
  // Full bounce makes the pair separate again, which is what produces the exit call.
  sa->SetBounciness(1.0f);
  sb->SetBounciness(1.0f);
  ra->SetVelocity({5.0f, 0.0f});
  rb->SetVelocity({-5.0f, 0.0f});
  if (GetParam().ignored) physics.IgnoreCollision(sa, sb);
  // Set as (sa, sb) but asked as (sb, sa): the order of the pair must not matter.
  EXPECT_EQ(physics.IsCollisionIgnored(sb, sa), GetParam().ignored);
  Step(60);

  if (GetParam().ignored) {
    EXPECT_GT(a->position().x, 3.0f);
    EXPECT_LT(b->position().x, -3.0f);
    EXPECT_THAT(pa->heard, IsEmpty());
  } else {
    EXPECT_LT(a->position().x, b->position().x) << "they bounced apart";
    EXPECT_THAT(pa->Changes(), ElementsAre("CollisionEnter:B", "CollisionExit:B"));
  }
}

INSTANTIATE_TEST_SUITE_P(Collisions, HeadOn, ::testing::Values(PassCase{"Ignored", true}, PassCase{"Colliding", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollisionTest, IgnoringATouchingPairEndsItAndUnignoringStartsItAgain) {
  // At 0.5 the box starts out already touching the floor.
  ObjectRef box = Drop(0.5f);
  auto probe = AddProbe(box);
  auto shape = box->GetComponent<BoxCollider2D>();
  Step(5);
  ASSERT_THAT(probe->Changes(), ElementsAre("CollisionEnter:Floor"));

  physics.IgnoreCollision(shape, floor->GetComponent<BoxCollider2D>());
  // Ignoring a pair in contact must end that contact for both sides in the next step, although the
  // shapes still overlap.
  Step();
  EXPECT_THAT(probe->Changes(), ElementsAre("CollisionEnter:Floor", "CollisionExit:Floor"));
  EXPECT_THAT(floorProbe->Changes(), ElementsAre("CollisionEnter:Box", "CollisionExit:Box"));
  Step(3);
  EXPECT_LT(box->position().y, 0.5f) << "sinking into the floor";

  // The box is only a little way into the floor by now, so the pair still overlaps and has to
  // enter anew without any separation first.
  physics.IgnoreCollision(shape, floor->GetComponent<BoxCollider2D>(), false);
  Step(2);
  EXPECT_THAT(probe->Changes(), ElementsAre("CollisionEnter:Floor", "CollisionExit:Floor", "CollisionEnter:Floor"));
}

TEST_F(CollisionTest, IgnoringFromInsideTheEnterCallIsSafeAndLetsTheBodyDropThrough) {
  ObjectRef box = Drop(2.0f);
  auto probe = AddProbe(box);
  // Changes the pair's state while its own enter call is being delivered. The contact must still
  // get its exit, just once, and the box must then fall on.
  probe->onCall = [this](ContactProbe& self, const Heard& h) {
    if (h.kind == "CollisionEnter")
      physics.IgnoreCollision(self.object()->GetComponent<BoxCollider2D>(), h.contact.otherShape.As<Collider2D>());
  };
  Step(90);
  EXPECT_THAT(probe->Changes(), ElementsAre("CollisionEnter:Floor", "CollisionExit:Floor"));
  EXPECT_LT(box->position().y, -2.0f);
}

// A capsule player standing on the floor inside a trigger area, for resize checks.
class CapsuleTest : public CollisionTest {
 protected:
  // The area covers y from -2 to 4 and x from -3 to 3. The player stays inside it at each size
  // used below, so a trigger exit can only come from the shape being rebuilt or switched off.
  ObjectRef area = Make("Area", {0.0f, 1.0f});
  Ref<BoxCollider2D> areaShape = AddBox(area, {6.0f, 6.0f}, true);
  ObjectRef player = Make("Player", {0.0f, 1.0f});
  Ref<Rigidbody2D> body = AddBody(player, BodyType::Dynamic);
  Ref<CapsuleCollider2D> capsule = player->AddComponent<CapsuleCollider2D>();
  Ref<ContactProbe> probe = AddProbe(player);

  // Settles the player before each test. A height of 2 puts its bottom at y = 0, and the fixed
  // rotation keeps the capsule from tipping over. The history checked here is the start that the
  // tests' own expectations repeat.
  void SetUp() override {
    capsule->SetSize({1.0f, 2.0f});
    body->SetFixedRotation(true);
    Step(50);
    ASSERT_NEAR(player->position().y, 1.0f, 0.02f) << "standing on the floor";
    ASSERT_THAT(probe->Changes(), ElementsAre("CollisionEnter:Floor", "TriggerEnter:Area"));
  }
};

TEST_F(CapsuleTest, ResizingWhileTouchingKeepsEveryPairWithoutExitOrEnter) {
  const int collisionStays = probe->Count("CollisionStay");
  const int triggerStays = probe->Count("TriggerStay");
  // Grown and narrowed, one change per frame, the way an animation would drive it.
  // Width changes keep the bottom where it is; growing down pushes the body up, still touching.
  const Vec2 sizes[] = {{1.2f, 2.0f}, {0.8f, 2.0f}, {1.0f, 2.0f}, {1.0f, 2.1f}, {1.0f, 2.2f}};
  for (Vec2 s : sizes) {
    capsule->SetSize(s);
    Step();
  }
  // Lowers the bottom by another 0.1, so the body is pushed up again while in contact.
  capsule->SetOffset({0.0f, -0.1f});
  Step();
  // Laid flat with the same height: still on the floor.
  capsule->SetDirection(CapsuleDirection::Horizontal);
  // No step runs between the turn and this size, so the shape in between is never simulated.
  capsule->SetSize({2.6f, 2.2f});
  Step(10);
  EXPECT_THAT(probe->Changes(), ElementsAre("CollisionEnter:Floor", "TriggerEnter:Area"));
  EXPECT_EQ(floorProbe->Count("CollisionEnter"), 1);
  EXPECT_EQ(floorProbe->Count("CollisionExit"), 0);
  // Sixteen steps: five sizes, one offset and ten after the turn. Each must bring one stay for
  // each pair, so a contact lost and remade would show up here as well.
  EXPECT_EQ(probe->Count("CollisionStay"), collisionStays + 16);
  EXPECT_EQ(probe->Count("TriggerStay"), triggerStays + 16);
}

TEST_F(CapsuleTest, ShrinkingAwayFromTheFloorExitsThenLandsAgain) {
  capsule->SetSize({0.5f, 1.0f});  // its bottom is now 0.5 above the floor
  Step();
  EXPECT_THAT(probe->Changes(), ElementsAre("CollisionEnter:Floor", "TriggerEnter:Area", "CollisionExit:Floor"));
  // The capsule falls 0.5 and comes to rest with its centre at half its new height. The trigger
  // reports nothing new because the player never leaves the area.
  Step(50);
  EXPECT_THAT(probe->Changes(),
              ElementsAre("CollisionEnter:Floor", "TriggerEnter:Area", "CollisionExit:Floor", "CollisionEnter:Floor"));
  EXPECT_NEAR(player->position().y, 0.5f, 0.02f);
}

// Off and on again without a step in between must not cancel out: unlike a resize, it ends both
// contacts and starts them again within one step.
TEST_F(CapsuleTest, SwitchingTheShapeOffAndOnReevaluatesItsContacts) {
  capsule->SetEnabled(false);
  capsule->SetEnabled(true);
  Step();
  // Exits first, then enters; collisions before triggers.
  EXPECT_THAT(probe->Changes(), ElementsAre("CollisionEnter:Floor", "TriggerEnter:Area", "CollisionExit:Floor",
                                            "TriggerExit:Area", "CollisionEnter:Floor", "TriggerEnter:Area"));
}

TEST_F(CollisionTest, FilterBitsLetABodyFallThroughTheFloor) {
  ObjectRef ghost = Drop(1.0f, "Ghost");
  // Takes the floor's category out of what the ghost may touch. Box2D needs both shapes to accept
  // each other, so one refusing side is enough.
  ghost->GetComponent<BoxCollider2D>()->SetMaskBits(0xFFFF & ~Collider2D::kDefaultCategory);
  ghost->GetComponent<BoxCollider2D>()->SetCategoryBits(0x0004);
  auto probe = AddProbe(ghost);
  Step(50);
  EXPECT_LT(ghost->position().y, -2.0f);
  EXPECT_THAT(probe->heard, IsEmpty());
}

TEST_F(CollisionTest, ShapesOfOneBodyNeverMeetAndChildShapesRideWithTheBody) {
  // A body with a shape of its own and one on a child that overlaps it.
  ObjectRef root = Drop(3.0f, "Root");
  // Without this the body could tip over on its narrow foot and the heights below would not hold.
  root->GetComponent<Rigidbody2D>()->SetFixedRotation(true);
  auto rootProbe = AddProbe(root);
  // The foot has no Rigidbody2D of its own, so its box belongs to the root's body. It spans y from
  // 1.4 to 2.6 and the root's box starts at 2.5, an overlap that must not count as a contact.
  ObjectRef foot = Make("Foot", {0.0f, 2.0f}, root);
  AddBox(foot, {0.8f, 1.2f});
  auto footProbe = AddProbe(foot);
  Step(100);
  // The foot (bottom 1.6 below the root's centre) lands first and holds the whole body up.
  EXPECT_NEAR(root->position().y, 1.6f, 0.03f);
  EXPECT_NEAR(foot->position().y, 0.6f, 0.03f);
  EXPECT_THAT(footProbe->Changes(), ElementsAre("CollisionEnter:Floor"));
  EXPECT_THAT(rootProbe->Changes(), ElementsAre("CollisionEnter:Floor")) << "the body's object hears its child's contact";
  // The floor has no Rigidbody2D, so its own object stands in as otherBody.
  EXPECT_EQ(footProbe->Last("CollisionEnter")->contact.otherBody, floor);
  // For a shape on a child the two differ: otherBody is the object that holds the body, other the
  // one that holds the shape.
  EXPECT_EQ(floorProbe->Last("CollisionEnter")->contact.otherBody, root);
  EXPECT_EQ(floorProbe->Last("CollisionEnter")->contact.other, foot);
}

}  // namespace
}  // namespace zz::test
