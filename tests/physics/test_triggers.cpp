#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "tests/physics/physics_fixture.h"

namespace zz::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A static trigger area of 2 x 2 at the origin, with no body of its own.
class TriggerTest : public PhysicsTest {
 protected:
  ObjectRef area = Make("Area", {0.0f, 0.0f});
  Ref<BoxCollider2D> areaShape = AddBox(area, {2.0f, 2.0f}, true);
  Ref<ContactProbe> areaProbe = AddProbe(area);

  // A 0.5 x 0.5 solid box on a kinematic body that stays put unless moved.
  ObjectRef MakeMover(Vec2 at, const std::string& name = "Mover") {
    ObjectRef mover = Make(name, at);
    AddBody(mover, BodyType::Kinematic);
    AddBox(mover, {0.5f, 0.5f});
    return mover;
  }
};

TEST_F(TriggerTest, KinematicBoxCrossingStaticTriggerEntersOnceStaysEveryStepAndExitsOnce) {
  ObjectRef mover = MakeMover({-5.0f, 0.0f});
  auto moverProbe = AddProbe(mover);
  mover->GetComponent<Rigidbody2D>()->SetVelocity({5.0f, 0.0f});
  Step(100);  // 10 units: right through the area

  EXPECT_THAT(moverProbe->Changes(), ElementsAre("TriggerEnter:Area", "TriggerExit:Area"));
  EXPECT_THAT(areaProbe->Changes(), ElementsAre("TriggerEnter:Mover", "TriggerExit:Mover"));
  EXPECT_GT(mover->position().x, 4.0f);

  // Stay on every step strictly between enter and exit, and nowhere else.
  const uint64_t entered = moverProbe->Last("TriggerEnter")->step;
  const uint64_t exited = moverProbe->Last("TriggerExit")->step;
  std::vector<uint64_t> stays, expected;
  for (const auto& h : moverProbe->heard)
    if (h.kind == "TriggerStay") stays.push_back(h.step);
  for (uint64_t s = entered + 1; s < exited; ++s) expected.push_back(s);
  EXPECT_EQ(stays, expected);
  EXPECT_GE(stays.size(), 15u) << "the box spends about 20 steps inside";

  // Each side is told about the other; a lone shape's body is its own object.
  const Contact& toArea = areaProbe->Last("TriggerEnter")->contact;
  EXPECT_EQ(toArea.other, mover);
  EXPECT_EQ(toArea.otherBody, mover);
  EXPECT_EQ(toArea.otherShape, Ref<Component>(mover->GetComponent<BoxCollider2D>()));
  const Contact& toMover = moverProbe->Last("TriggerEnter")->contact;
  EXPECT_EQ(toMover.other, area);
  EXPECT_EQ(toMover.otherBody, area);
  EXPECT_EQ(toMover.otherShape, Ref<Component>(areaShape));
}

// Every kind of mover, moved by velocity or by SetPosition, against the static area (and a lone trigger
// moved over a lone solid shape): triggers must not depend on what Box2D pairs.
struct MoverCase {
  const char* name;
  std::optional<BodyType> body;  // none: a lone shape with a static body of its own
  bool byPosition;
  bool moverIsTrigger;
};

void PrintTo(const MoverCase& c, std::ostream* os) { *os << c.name; }

class EveryBodyKind : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(EveryBodyKind, CrossesTheAreaWithOneEnterAndOneExit) {
  const MoverCase& c = GetParam();
  ObjectRef area = Make("Area", {0.0f, 0.0f});
  AddBox(area, {2.0f, 2.0f}, !c.moverIsTrigger);
  auto areaProbe = AddProbe(area);
  ObjectRef mover = Make("Mover", {-3.0f, 0.0f});
  Ref<Rigidbody2D> rb;
  if (c.body) rb = AddBody(mover, *c.body, 0.0f);
  AddBox(mover, {0.5f, 0.5f}, c.moverIsTrigger);
  auto moverProbe = AddProbe(mover);
  constexpr float kStepDistance = 0.4f;
  if (!c.byPosition) rb->SetVelocity({kStepDistance / Time::kFixedDeltaTime, 0.0f});

  for (int i = 0; i < 15; ++i) {
    if (c.byPosition) mover->SetPosition(mover->position() + Vec2{kStepDistance, 0.0f});
    Step();
  }
  EXPECT_NEAR(mover->position().x, 3.0f, 1e-3f);
  EXPECT_THAT(moverProbe->Changes(), ElementsAre("TriggerEnter:Area", "TriggerExit:Area"));
  EXPECT_THAT(areaProbe->Changes(), ElementsAre("TriggerEnter:Mover", "TriggerExit:Mover"));
  EXPECT_GE(areaProbe->Count("TriggerStay"), 3);
  EXPECT_EQ(moverProbe->Count("CollisionEnter"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, EveryBodyKind,
    ::testing::Values(MoverCase{"KinematicByVelocity", BodyType::Kinematic, false, false},
                      MoverCase{"KinematicByPosition", BodyType::Kinematic, true, false},
                      MoverCase{"DynamicByVelocity", BodyType::Dynamic, false, false},
                      MoverCase{"DynamicByPosition", BodyType::Dynamic, true, false},
                      MoverCase{"StaticBodyByPosition", BodyType::Static, true, false},
                      MoverCase{"LoneShapeByPosition", std::nullopt, true, false},
                      MoverCase{"LoneTriggerOverLoneSolid", std::nullopt, true, true},
                      MoverCase{"KinematicTriggerOverLoneSolid", BodyType::Kinematic, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Ways a shape leaves a trigger without moving. The other side always hears one exit; the leaving side
// hears it only while its object stays active and is not being removed.
struct LeaveCase {
  const char* name;
  std::function<void(World&, ObjectRef mover)> leave;
  bool moverHearsExit;
  const char* areaHears = "TriggerExit:Mover";
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingInPlace : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingInPlace, EndsThePairWithAnExitOnTheNextStep) {
  ObjectRef mover = MakeMover({0.0f, 0.0f});
  auto moverProbe = AddProbe(mover);
  Step();
  ASSERT_EQ(areaProbe->Count("TriggerEnter"), 1);
  areaProbe->Clear();
  moverProbe->Clear();

  GetParam().leave(world, mover);
  world.Frame(0.0f);  // no step: just lets deferred removals happen
  Step(3);
  EXPECT_THAT(areaProbe->Changes(), ElementsAre(GetParam().areaHears));
  EXPECT_EQ(areaProbe->Count("TriggerStay"), 0);
  if (GetParam().moverHearsExit) {
    EXPECT_THAT(moverProbe->Changes(), ElementsAre("TriggerExit:Area"));
  } else if (moverProbe) {
    EXPECT_THAT(moverProbe->heard, IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, LeavingInPlace,
    ::testing::Values(
        LeaveCase{"ShapeDisabled", [](World&, ObjectRef m) { m->GetComponent<BoxCollider2D>()->SetEnabled(false); }, true},
        LeaveCase{"ShapeRemoved",
                  [](World& w, ObjectRef m) { w.Destroy(Ref<Component>(m->GetComponent<BoxCollider2D>())); }, true},
        LeaveCase{"BodySimulationOff", [](World&, ObjectRef m) { m->GetComponent<Rigidbody2D>()->SetSimulated(false); },
                  true},
        LeaveCase{"ObjectDeactivated", [](World&, ObjectRef m) { m->SetActive(false); }, false},
        LeaveCase{"ObjectDestroyed", [](World& w, ObjectRef m) { w.Destroy(m); }, false, "TriggerExit:<gone>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ReenabledShapeStartsItsPairsAfresh) {
  ObjectRef mover = MakeMover({0.0f, 0.0f});
  auto moverProbe = AddProbe(mover);
  auto shape = mover->GetComponent<BoxCollider2D>();
  Step();
  // Off and on again between steps: the old pair ends and a new one begins, exit first.
  shape->SetEnabled(false);
  shape->SetEnabled(true);
  Step();
  EXPECT_THAT(moverProbe->Changes(), ElementsAre("TriggerEnter:Area", "TriggerExit:Area", "TriggerEnter:Area"));
}

TEST_F(TriggerTest, SimulationBackOnInsideTheAreaEntersAgain) {
  ObjectRef mover = MakeMover({0.0f, 0.0f});
  auto moverProbe = AddProbe(mover);
  auto rb = mover->GetComponent<Rigidbody2D>();
  Step();
  rb->SetSimulated(false);
  Step();
  rb->SetSimulated(true);
  Step(2);
  EXPECT_THAT(moverProbe->Changes(), ElementsAre("TriggerEnter:Area", "TriggerExit:Area", "TriggerEnter:Area"));
}

TEST_F(TriggerTest, CreepingShapeIsCaughtAtTheStepItReachesTheArea) {
  // Steps of 0.01 stay inside Box2D's fattened boxes, so nothing is re-inserted on the way.
  ObjectRef crate = Make("Crate", {-1.3f, 0.0f});
  AddBox(crate, {0.5f, 0.5f});
  auto probe = AddProbe(crate);
  Step();
  float enteredAt = 0.0f;
  for (int i = 0; i < 10 && probe->heard.empty(); ++i) {
    crate->SetPosition(crate->position() + Vec2{0.01f, 0.0f});
    Step();
    enteredAt = crate->position().x;
  }
  ASSERT_THAT(probe->Changes(), ElementsAre("TriggerEnter:Area"));
  // The edges meet at -1.25; Box2D counts shapes within its 0.02 skin as touching.
  EXPECT_GE(enteredAt, -1.275f);
  EXPECT_LE(enteredAt, -1.245f);
  for (int i = 0; i < 10 && probe->Count("TriggerExit") == 0; ++i) {
    crate->SetPosition(crate->position() - Vec2{0.01f, 0.0f});
    Step();
  }
  EXPECT_THAT(probe->Changes(), ElementsAre("TriggerEnter:Area", "TriggerExit:Area"));
}

TEST_F(TriggerTest, ObjectCreatedOverlappingGetsEnterOnTheNextStep) {
  Step(2);
  const uint64_t before = physics.stepCount();
  ObjectRef late = MakeMover({0.5f, 0.5f}, "Late");
  auto lateProbe = AddProbe(late);
  EXPECT_THAT(lateProbe->heard, IsEmpty());
  Step();
  ASSERT_THAT(lateProbe->Changes(), ElementsAre("TriggerEnter:Area"));
  EXPECT_EQ(lateProbe->heard.front().step, before + 1);
  EXPECT_THAT(areaProbe->Changes(), ElementsAre("TriggerEnter:Late"));
}

class SpawnOnce : public Component {
 public:
  explicit SpawnOnce(Prefab prefab) : prefab_(std::move(prefab)) {}
  void Update() override {
    if (!spawned) spawned = world().Spawn(prefab_, {0.0f, 0.0f});
  }
  ObjectRef spawned;

 private:
  Prefab prefab_;
};

TEST_F(TriggerTest, TemplateSpawnedInsideAnAreaDuringAFrameGetsEnterOnTheFollowingStep) {
  Prefab food{"Food", [](GameObject& root) {
                root.AddComponent<BoxCollider2D>()->SetTrigger(true);
                root.AddComponent<ContactProbe>();
              }, {}};
  auto spawner = Make("Spawner", {10.0f, 10.0f})->AddComponent<SpawnOnce>(food);
  Step();  // spawned in Update, after this frame's step
  ASSERT_TRUE(spawner->spawned);
  auto probe = spawner->spawned->GetComponent<ContactProbe>();
  EXPECT_THAT(probe->heard, IsEmpty());
  Step();
  EXPECT_THAT(probe->Changes(), ElementsAre("TriggerEnter:Area")) << "trigger against trigger counts";
}

TEST_F(TriggerTest, TimeScaleZeroStepsNothingAndSendsNothing) {
  ObjectRef mover = MakeMover({0.0f, 0.0f});
  auto moverProbe = AddProbe(mover);
  Step();
  moverProbe->Clear();
  areaProbe->Clear();
  const uint64_t steps = physics.stepCount();

  world.time().SetTimeScale(0.0f);
  mover->SetPosition({5.0f, 0.0f});  // out of the area while paused
  for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_EQ(physics.stepCount(), steps);
  EXPECT_THAT(moverProbe->heard, IsEmpty());
  EXPECT_THAT(areaProbe->heard, IsEmpty());

  world.time().SetTimeScale(1.0f);
  Step();
  EXPECT_THAT(moverProbe->Changes(), ElementsAre("TriggerExit:Area"));
}

TEST_F(TriggerTest, ShapeOnAChildReportsToTheChildAndToTheBodysObject) {
  ObjectRef player = Make("Player", {-3.0f, 0.0f});
  AddBody(player, BodyType::Kinematic);
  auto bodyProbe = AddProbe(player);
  ObjectRef hurtbox = Make("Hurtbox", {-3.0f, 0.0f}, player);
  auto hurtShape = AddBox(hurtbox, {0.5f, 0.5f}, true);
  auto childProbe = AddProbe(hurtbox);
  Step();
  player->SetPosition({0.0f, 0.0f});
  Step();

  EXPECT_THAT(childProbe->Changes(), ElementsAre("TriggerEnter:Area"));
  EXPECT_THAT(bodyProbe->Changes(), ElementsAre("TriggerEnter:Area"));
  const Contact& c = areaProbe->Last("TriggerEnter")->contact;
  EXPECT_EQ(c.other, hurtbox);
  EXPECT_EQ(c.otherBody, player);
  EXPECT_EQ(c.otherShape, Ref<Component>(hurtShape));
  EXPECT_EQ(hurtShape->attachedRigidbody(), player->GetComponent<Rigidbody2D>());
}

TEST_F(TriggerTest, ExitComesBeforeEnterWhenMovingBetweenAreasInOneStep) {
  // The second area is enabled first, so pair order alone would put its enter first.
  ObjectRef second = Make("Second", {10.0f, 0.0f});
  AddBox(second, {2.0f, 2.0f}, true);
  ObjectRef mover = MakeMover({0.0f, 0.0f});
  auto moverProbe = AddProbe(mover);
  Step();
  mover->SetPosition({10.0f, 0.0f});
  Step();
  EXPECT_THAT(moverProbe->Changes(), ElementsAre("TriggerEnter:Area", "TriggerExit:Area", "TriggerEnter:Second"));
}

TEST_F(TriggerTest, FilterBitsAndIgnoredPairsKeepTriggersQuiet) {
  ObjectRef masked = MakeMover({0.0f, 0.0f}, "Masked");
  masked->GetComponent<BoxCollider2D>()->SetCategoryBits(0x0002);
  areaShape->SetMaskBits(0xFFFF & ~0x0002);
  ObjectRef ignored = MakeMover({0.2f, 0.0f}, "Ignored");
  physics.IgnoreCollision(areaShape, ignored->GetComponent<BoxCollider2D>());
  ObjectRef plain = MakeMover({-0.2f, 0.0f}, "Plain");
  Step(2);
  EXPECT_THAT(areaProbe->Changes(), ElementsAre("TriggerEnter:Plain"));

  // Ignoring a pair that overlaps now ends it; un-ignoring starts it again.
  physics.IgnoreCollision(areaShape, plain->GetComponent<BoxCollider2D>());
  Step();
  physics.IgnoreCollision(areaShape, plain->GetComponent<BoxCollider2D>(), false);
  Step();
  EXPECT_THAT(areaProbe->Changes(), ElementsAre("TriggerEnter:Plain", "TriggerExit:Plain", "TriggerEnter:Plain"));
}

// ---- hooks that remove things while calls are being sent ----------------------------------------

TEST_F(TriggerTest, AreaDestroyingEveryEnteringObjectSendsNothingToThemAfterwards) {
  std::vector<ObjectRef> food;
  SharedLog foodHeard = std::make_shared<std::vector<std::string>>();
  for (int i = 0; i < 3; ++i) {
    food.push_back(MakeMover({-0.5f + 0.5f * static_cast<float>(i), 0.0f}, "Food" + std::to_string(i)));
    AddProbe(food.back(), food.back()->name(), foodHeard);
  }
  areaProbe->onCall = [](ContactProbe& self, const Heard& h) {
    if (h.kind == "TriggerEnter") self.world().Destroy(h.contact.other);
  };
  Step();
  // The area side of each pair is sent first (it was enabled first): the food never hears a thing.
  EXPECT_THAT(*foodHeard, IsEmpty());
  EXPECT_EQ(areaProbe->Count("TriggerEnter"), 3);
  for (ObjectRef f : food) EXPECT_FALSE(f) << "removed at the end of the frame";
  Step();
  EXPECT_EQ(areaProbe->Count("TriggerExit"), 3) << "the area hears its pairs end";
  Step(3);
  EXPECT_EQ(areaProbe->Count("TriggerStay"), 0);
}

TEST_F(PhysicsTest, ObjectDestroyingItselfInEnterHearsNoMoreButTheOtherSideStillDoes) {
  // The kunai is enabled first, so its side of the pair is sent first.
  ObjectRef kunai = Make("Kunai", {0.0f, 0.0f});
  AddBody(kunai, BodyType::Kinematic);
  AddBox(kunai, {0.5f, 0.2f}, true);
  SharedLog kunaiHeard = std::make_shared<std::vector<std::string>>();
  auto first = AddProbe(kunai, "first", kunaiHeard);
  auto second = AddProbe(kunai, "second", kunaiHeard);
  first->onCall = [](ContactProbe& self, const Heard& h) {
    if (h.kind == "TriggerEnter") self.world().Destroy(self.object());
  };
  ObjectRef enemy = Make("Enemy", {0.0f, 0.0f});
  AddBox(enemy, {1.0f, 1.0f}, true);
  auto enemyProbe = AddProbe(enemy);
  Step();
  EXPECT_THAT(*kunaiHeard, ElementsAre("first.TriggerEnter:Enemy")) << "the second probe is on a removed object";
  EXPECT_FALSE(second) << "removed with its object";
  EXPECT_THAT(enemyProbe->Changes(), ElementsAre("TriggerEnter:Kunai"));
  Step();
  EXPECT_THAT(enemyProbe->Changes(), ElementsAre("TriggerEnter:Kunai", "TriggerExit:<gone>"));
}

TEST_F(TriggerTest, DeactivatingAndSpawningInsideAHookIsSafe) {
  ObjectRef a = MakeMover({-0.3f, 0.0f}, "A");
  ObjectRef b = MakeMover({0.3f, 0.0f}, "B");
  auto bProbe = AddProbe(b);
  int spawned = 0;
  areaProbe->onCall = [&](ContactProbe& self, const Heard& h) {
    if (h.kind != "TriggerEnter") return;
    // Switch off both movers at once (their shapes go mid-send) and put a new one in the area.
    a->SetActive(false);
    b->SetActive(false);
    if (spawned++ == 0) {
      ObjectRef extra = self.world().CreateObject("Extra");
      extra->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
    }
  };
  Step();
  EXPECT_THAT(bProbe->heard, IsEmpty());
  Step();
  EXPECT_THAT(areaProbe->Changes(), ElementsAre("TriggerEnter:A", "TriggerEnter:B", "TriggerExit:A", "TriggerExit:B",
                                                "TriggerEnter:Extra"));
}

}  // namespace
}  // namespace zz::test
