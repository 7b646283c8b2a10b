/*
 * Checks when a World calls its components by letting recorders append to one shared log and
 * comparing it, in order, with an exact list. Objects are made either inside World::Build, which
 * holds Awake back until the block ends, or directly, where Awake and OnEnable run at once;
 * several tests therefore clear the log before the frame they examine. World::Frame takes the
 * elapsed seconds as an argument, so time and the number of physics steps do not depend on the
 * real clock. Destroy marks an object, and the next frame carries out the removal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/recorder.h"

namespace zz::test {
namespace {

using ::testing::ElementsAre;

TEST(Lifecycle, OneRecordedSequenceFromCreationToRemoval) {
  auto log = NewLog();
  World world;
  ObjectRef a;
  world.Build([&] {
    a = world.CreateObject("A");
    a->AddComponent<Recorder>(log, "a");
  });
  // A frame at 1/50 s holds exactly one physics step.
  world.Frame(0.02f);
  // The object gets no further Update after this. The zero-length frame that follows adds no
  // physics step and serves to carry out the removal, which is why OnDisable and OnDestroy end the
  // list.
  world.Destroy(a);
  world.Frame(0.0f);
  EXPECT_THAT(*log, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                                "a.OnDisable", "a.OnDestroy(play)"));
}

TEST(Lifecycle, FrameOrderAcrossComponentsFollowsCreationOrder) {
  auto log = NewLog();
  World world;
  ObjectRef o = world.CreateObject("O");
  o->AddComponent<Recorder>(log, "first");
  world.CreateObject("P")->AddComponent<Recorder>(log, "second");
  log->clear();
  world.Frame(0.02f);
  // Start has no pass of its own: it runs just before a component's first frame call, here
  // FixedUpdate, so second.Start comes after first.FixedUpdate.
  EXPECT_THAT(*log, ElementsAre("first.Start", "first.FixedUpdate", "second.Start", "second.FixedUpdate",
                                "first.Update", "second.Update", "first.LateUpdate", "second.LateUpdate"));
}

TEST(Lifecycle, InactiveObjectGetsNothingUntilActivated) {
  auto log = NewLog();
  World world;
  ObjectRef o;
  world.Build([&] {
    o = world.CreateObject("O");
    o->SetActive(false);
    o->AddComponent<Recorder>(log, "r");
  });
  world.Frame(kFrame);
  EXPECT_TRUE(log->empty());
  o->SetActive(true);
  EXPECT_THAT(*log, ElementsAre("r.Awake", "r.OnEnable"));
  // Switching off and on again repeats OnDisable and OnEnable, but Awake stays a one-time call.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_THAT(*log, ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"));
}

// Frame passes step over inactive components; one switched on or off during a pass is still treated as
// it always was: called later in that pass when it comes after the switch, not when it came before.
TEST(Lifecycle, SwitchingObjectsDuringAPassKeepsCreationOrder) {
  auto log = NewLog();
  World world;
  std::vector<ObjectRef> o;
  std::vector<Ref<Recorder>> r;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    o.push_back(world.CreateObject(name));
    r.push_back(o.back()->AddComponent<Recorder>(log, name));
  }
  // "b" and "d" go inactive before the first frame, so neither has had its Start when the hook
  // below switches them on.
  o[1]->SetActive(false);
  o[3]->SetActive(false);
  world.Frame(kFrame);
  world.Frame(kFrame);  // quiet: every list read
  r[2]->onUpdate = [&](Recorder&) {
    o[1]->SetActive(true);   // came before: its first calls wait for the next frame
    o[3]->SetActive(true);   // comes after: starts and updates in this pass
    o[4]->SetActive(false);  // comes after: no call
  };
  log->clear();
  world.Frame(kFrame);
  // Left in place, the hook would switch "e" off again in the last frame, before the pass reached
  // it.
  r[2]->onUpdate = nullptr;
  // The leading dot matters: "a.FixedUpdate" and "a.LateUpdate" do not end with ".Update". Reading
  // also empties the log, so the next call sees just the frames run since.
  auto updates = [&] {
    std::vector<std::string> out;
    for (const std::string& l : *log)
      if (l.ends_with(".Update")) out.push_back(l);
    log->clear();
    return out;
  };
  EXPECT_THAT(updates(), ElementsAre("a.Update", "c.Update", "d.Update"));
  world.Frame(kFrame);
  EXPECT_THAT(updates(), ElementsAre("a.Update", "b.Update", "c.Update", "d.Update"));
  o[4]->SetActive(true);
  world.Frame(kFrame);
  EXPECT_THAT(updates(), ElementsAre("a.Update", "b.Update", "c.Update", "d.Update", "e.Update"));
}

TEST(Lifecycle, ComponentEnableIsSeparateFromObjectActivity) {
  auto log = NewLog();
  World world;
  ObjectRef o = world.CreateObject("O");
  auto r = o->AddComponent<Recorder>(log, "r");
  r->SetEnabled(false);
  log->clear();
  world.Frame(kFrame);
  EXPECT_TRUE(log->empty()) << "a disabled component gets no frame calls and no Start";
  // The component is already disabled, so deactivating its object logs no second OnDisable.
  o->SetActive(false);
  r->SetEnabled(true);
  EXPECT_TRUE(log->empty()) << "enabling on an inactive object waits for the object";
  o->SetActive(true);
  world.Frame(kFrame);
  EXPECT_THAT(Without(*log, "FixedUpdate"), ElementsAre("r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
}

TEST(Lifecycle, DeactivatingParentDisablesChildren) {
  auto log = NewLog();
  World world;
  ObjectRef parent = world.CreateObject("Parent");
  ObjectRef child = world.CreateObject("Child", parent);
  child->AddComponent<Recorder>(log, "child");
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched by the parent, which is how reactivating the parent brings
  // the child back without a call on the child.
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_THAT(*log, ElementsAre("child.Awake", "child.OnEnable", "child.OnDisable", "child.OnEnable"));
}

TEST(Lifecycle, BuilderWritesAreSeenByAwakeAndSpawnerWritesByStart) {
  struct Reader : Component {
    int value = 0;
    // -1 tells "hook not run" apart from the default value 0.
    int seenInAwake = -1;
    int seenInStart = -1;
    void Awake() override { seenInAwake = value; }
    void Start() override { seenInStart = value; }
  };
  World world;
  Ref<Reader> r;
  world.Build([&] {
    r = world.CreateObject("R")->AddComponent<Reader>();
    r->value = 7;
  });
  EXPECT_EQ(r->seenInAwake, 7);
  r->value = 9;  // a spawner writing right after spawning
  world.Frame(kFrame);
  EXPECT_EQ(r->seenInStart, 9);
}

TEST(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
  auto log = NewLog();
  World world;
  auto spawner = world.CreateObject("S")->AddComponent<Recorder>(log, "s");
  bool spawned = false;
  spawner->onUpdate = [&](Recorder& self) {
    if (spawned) return;
    spawned = true;
    self.world().CreateObject("New")->AddComponent<Recorder>(log, "new");
  };
  world.Frame(kFrame);
  // Awake and OnEnable run inside AddComponent, but even LateUpdate of the same frame passes the
  // new component by. This differs from an existing component switched on during a pass, which can
  // still be called in that pass.
  EXPECT_THAT(Only(*log, "new."), ElementsAre("new.Awake", "new.OnEnable"));
  world.Frame(kFrame);
  EXPECT_THAT(Without(Only(*log, "new."), "FixedUpdate"),
              ElementsAre("new.Awake", "new.OnEnable", "new.Start", "new.Update", "new.LateUpdate"));
}

TEST(Lifecycle, NoPhysicsStepAtTimeScaleZeroAndQuarterSpeedSteps) {
  auto log = NewLog();
  World world;
  world.CreateObject("O")->AddComponent<Recorder>(log, "r");
  world.time().SetTimeScale(0.0f);
  for (int i = 0; i < 30; ++i) world.Frame(kFrame);
  EXPECT_TRUE(Only(*log, "FixedUpdate").empty());
  world.time().SetTimeScale(0.25f);
  // 60 frames of 1/60 s at a quarter speed are 0.25 s of scaled time: 12.5 steps of 0.02 s.
  for (int i = 0; i < 60; ++i) world.Frame(kFrame);
  // The 0.01 s left over is half a step, so rounding in the summed frame times cannot tip the
  // count to 11 or 13. The log was not cleared, so this also shows that the 30 frames at scale
  // zero stored up no steps.
  EXPECT_EQ(Only(*log, "FixedUpdate").size(), 12u);
}

TEST(Lifecycle, FrameDeltaIsCapped) {
  World world;
  world.Frame(2.0f);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime(), Time::kMaxDeltaTime);
  EXPECT_FLOAT_EQ(world.time().deltaTime(), Time::kMaxDeltaTime);
  world.time().SetTimeScale(0.5f);
  // This frame is below the cap, so the two deltas now differ by the time scale alone.
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(world.time().deltaTime(), kFrame * 0.5f);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime(), kFrame);
}

}  // namespace
}  // namespace zz::test

namespace zz::test {
namespace {

// A system that writes its hooks into the same log, so the whole frame can be seen in one list.
struct LoggingSystem : EngineSystem {
  explicit LoggingSystem(CallLog l) : log(std::move(l)) {}
  void PhysicsStep(World&, float) override { log->push_back("system.PhysicsStep"); }
  void Draw(World&) override { log->push_back("system.Draw"); }
  CallLog log;
};

// Adds a sequence and a removal entry to the recorder's log. OnDestroy replaces the recorder's own
// entry, so removal shows as "s.removed" and not "s.OnDestroy(play)".
class SequenceLogger : public Recorder {
 public:
  using Recorder::Recorder;
  // Must be assigned before the first frame, since Ticks and OnDestroy write through it.
  CallLog out;
  Sequence Ticks() {
    // The loop has no exit; it relies on the world to stop resuming it once its object is pending
    // removal.
    for (;;) {
      co_await NextFrame{};
      out->push_back(name() + ".sequence");
    }
  }
  void OnDestroy(RemoveReason) override { out->push_back(name() + ".removed"); }
};

TEST(FrameOrder, StepsThenFrameCallsThenSequencesThenLateThenDrawThenRemovals) {
  auto log = NewLog();
  World world;
  world.AddSystem<LoggingSystem>(log);
  auto s = world.CreateObject("S")->AddComponent<SequenceLogger>(log, "s");
  s->out = log;
  s->StartSequence(s->Ticks());
  // Lets "s" start and tick once, so the frame checked below removes a component that was already
  // running.
  world.Frame(0.02f);
  log->clear();
  world.Destroy(s->object());
  // Pending removal: the object gets no more calls, but the frame still runs its stages in order.
  auto t = world.CreateObject("T")->AddComponent<SequenceLogger>(log, "t");
  t->out = log;
  t->StartSequence(t->Ticks());
  log->clear();
  world.Frame(0.02f);
  // "s" logs no Update or sequence entry, and its removal comes after Draw. The sequence of "t",
  // started before the frame, resumes between Update and LateUpdate of that same frame.
  EXPECT_THAT(*log, ElementsAre("t.Start", "t.FixedUpdate", "system.PhysicsStep", "t.Update", "t.sequence",
                                "t.LateUpdate", "system.Draw", "s.OnDisable", "s.removed"));
}

}  // namespace
}  // namespace zz::test
