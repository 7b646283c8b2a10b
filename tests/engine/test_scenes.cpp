/*
 * Checks which objects and callbacks survive a scene load, and in what order they are told. Two
 * registered scenes attach recorders that write to one shared log, and the tests compare its
 * entries. LoadScene queues the load for the end of a frame, so world.Frame must run before the
 * result is visible; LoadSceneNow acts at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/recorder.h"

namespace zz::test {
namespace {

using ::testing::ElementsAre;

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    world.trace().CaptureInMemory();
    world.RegisterScene(0, "Zero", [this](World& w) {
      w.CreateObject("Zero")->AddComponent<Recorder>(log, "zero");
    });
    world.RegisterScene(1, "One", [this](World& w) {
      w.CreateObject("One")->AddComponent<Recorder>(log, "one");
      // A scene's own copy of the persistent manager removes itself when it finds the original.
      ObjectRef copy = w.CreateObject("Manager");
      copy->SetTag("Manager");
      copy->AddComponent<Recorder>(log, "copy");
    });
  }
  // Declared before world, so it is destroyed after it and outlasts the recorders that write to
  // it.
  CallLog log = NewLog();
  World world;
};

TEST_F(Scenes, PersistentObjectsSurviveTwoLoadsAndHearEachLoadBeforeNewObjectsStart) {
  ASSERT_TRUE(world.LoadSceneNow(0));
  ObjectRef manager = world.CreateObject("Manager");
  manager->SetTag("Manager");
  manager->AddComponent<Recorder>(log, "manager");
  world.DontDestroyOnLoad(manager);
  world.Frame(kFrame);
  log->clear();

  ASSERT_TRUE(world.LoadScene(1));
  EXPECT_EQ(world.currentScene(), 0) << "the load happens at the end of the frame";
  world.Frame(kFrame);
  EXPECT_EQ(world.currentScene(), 1);
  EXPECT_TRUE(manager);
  // Zero still gets its Update and LateUpdate because the load waits for the end of that frame;
  // the teardown entries follow.
  EXPECT_THAT(Without(Only(*log, "zero."), "FixedUpdate"), ElementsAre("zero.Update", "zero.LateUpdate", "zero.OnDisable", "zero.OnDestroy(teardown)"));
  // Enabled first, then the notification (to old and new objects), then the first-active step.
  auto loaded = Only(*log, "OnSceneLoaded");
  EXPECT_THAT(loaded, ElementsAre("manager.OnSceneLoaded(1)", "one.OnSceneLoaded(1)", "copy.OnSceneLoaded(1)"));
  auto idx = [&](const std::string& s) { return std::find(log->begin(), log->end(), s) - log->begin(); };
  EXPECT_LT(idx("one.OnEnable"), idx("one.OnSceneLoaded(1)"));
  world.Frame(kFrame);
  EXPECT_LT(idx("one.OnSceneLoaded(1)"), idx("one.Start"));

  ASSERT_TRUE(world.LoadScene(0));
  world.Frame(kFrame);
  EXPECT_TRUE(manager);
  // Loading scene 0 removed scene 1's tagged copy, so the kept manager is the one left.
  EXPECT_EQ(world.CountWithTag("Manager"), 1);
  EXPECT_THAT(Only(*log, "manager.OnSceneLoaded"), ElementsAre("manager.OnSceneLoaded(1)", "manager.OnSceneLoaded(0)"));
  EXPECT_NE(world.trace().captured().find("\"ev\":\"scene\",\"index\":1"), std::string::npos);
}

TEST_F(Scenes, UnregisteredIndexLogsAndChangesNothing) {
  LogCapture capture;
  world.log().SetSink(capture.Sink());
  ASSERT_TRUE(world.LoadSceneNow(0));
  EXPECT_FALSE(world.LoadScene(42));
  // A frame is run so that a load queued in spite of the false result would show.
  world.Frame(kFrame);
  EXPECT_EQ(world.currentScene(), 0);
  EXPECT_TRUE(world.Find("Zero"));
  EXPECT_TRUE(capture.Contains("42"));
}

}  // namespace
}  // namespace zz::test
