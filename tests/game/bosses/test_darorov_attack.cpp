// Darorov's raid in the real hub scene: it waits inactive; set off, it shakes the camera, shows the
// smoke, slams the zirovir's box, plays the box sound, cuts the music at once and freezes Zadoziz, then
// switches itself off when the shaking time is over. Without a camera or options it still runs its course.
#include <string>

#include "engine/anim/animator.h"
#include "game/bosses/darorov_attack.h"
#include "game/camera/camera_shake.h"
#include "game/frontend/vazuz_iro_zazez.h"
#include "scenes/darorov_attack_builder.h"
#include "scenes/scene_registry.h"
#include "tests/game/options/test_options_fixture.h"

namespace zz::test {
namespace {

// Loads the registered hub scene with test sounds and music, finds the raid and the player in it,
// and follows the raid from waiting to its end. Switching the raid object active is the trigger,
// and its effects are read from the scene objects and from trace events. A separate test builds
// the raid alone in a bare world, where the camera, options and player are all absent.
class HubRaid : public OptionsTest {
 protected:
  void SetUp() override {
    // Comes before the scene is loaded, so the raid's sound and music calls have an options
    // manager to reach.
    BuildOptionsManager(*world, TestSounds(DarorovAttack::kBoxCloseSound), TestMusic());
    std::string error;
    ASSERT_TRUE(RegisterScenes(*world, error)) << error;
    world->prefs().SetInt("Tutorial1Done", 1);
    world->LoadSceneNow(1);
    Frames(2);
    for (ObjectRef o : world->roots())
      if (o && o->name() == "Darorov Attack") raidObject = o;
    ASSERT_TRUE(raidObject) << "the hub holds the raid";
    raid = raidObject->GetComponent<DarorovAttack>();
    ASSERT_TRUE(raid);
    zadoziz = world->FindComponentWithTag<VazuzIroZazez>("Player");
    ASSERT_TRUE(zadoziz);
  }
  ObjectRef raidObject;
  Ref<DarorovAttack> raid;
  Ref<VazuzIroZazez> zadoziz;
};

TEST_F(HubRaid, WaitsUntilTheStorySetsItOff) {
  Seconds(2.0f);
  EXPECT_FALSE(raidObject->activeSelf());
  ASSERT_TRUE(raid->smoke);
  EXPECT_FALSE(raid->smoke->activeSelf());
  ASSERT_TRUE(raid->zirovirBox);
  EXPECT_TRUE(raid->zirovirBox->IsPlaying("ZirovirBox")) << "the box stands open";
  // The event is absent from the whole trace so far, so the raid did not start and stop again
  // while the scene loaded.
  EXPECT_EQ(TraceCount("\"ev\":\"darorov-attack\""), 0);
}

TEST_F(HubRaid, ShakesSmokesSlamsTheBoxCutsTheMusicAndFreezesZadozizThenStops) {
  ASSERT_TRUE(raid->mainCamera) << "the hub camera can shake";
  // Taken before the raid starts, to show first that the view moves and later that it returns to
  // exactly this place.
  const Vec2 cameraAt = raid->mainCamera->gameObject().localPosition();
  raidObject->SetActive(true);
  Frames(1);
  EXPECT_EQ(TraceCount("\"ev\":\"darorov-attack\",\"on\":true"), 1);
  EXPECT_EQ(TraceCount("\"ev\":\"sound\",\"slot\":31,\"overlap\":false"), 1);
  EXPECT_EQ(TraceCount("\"ev\":\"music\",\"track\":-1,\"from\":0,\"instant\":true"), 1) << "cut, not faded";
  EXPECT_TRUE(raid->smoke->activeSelf());
  EXPECT_TRUE(raid->zirovirBox->IsPlaying("Box Close"));
  EXPECT_FALSE(zadoziz->active);
  EXPECT_TRUE(raid->mainCamera->shaking);
  EXPECT_NE(raid->mainCamera->gameObject().localPosition(), cameraAt) << "the view jolts";

  // The two waits bracket `shakeTime`. With the frame already run, the first check falls just
  // before it and the second just after.
  Seconds(raid->shakeTime - 0.1f);
  EXPECT_TRUE(raidObject->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(raidObject->activeSelf()) << "it switches itself off at the shaking time";
  EXPECT_EQ(TraceCount("\"ev\":\"darorov-attack\",\"on\":false"), 1);
  // The camera may still be finishing its last shake when the raid switches off, so one more
  // `shakeDuration` passes before it is expected to be still.
  Seconds(raid->shakeDuration);
  EXPECT_FALSE(raid->mainCamera->shaking);
  EXPECT_EQ(raid->mainCamera->gameObject().localPosition(), cameraAt) << "the view settles where it was";
  EXPECT_TRUE(raid->smoke->activeSelf()) << "the smoke stays for the story to clear";
  EXPECT_FALSE(zadoziz->active) << "he stays frozen for the dialogue";
  // The pattern leaves out the overlap field, so any replay in this slot during the whole run
  // would raise the count.
  EXPECT_EQ(TraceCount("\"ev\":\"sound\",\"slot\":31"), 1) << "the box closes once";
}

TEST(HubRaidAlone, RunsItsCourseWithoutCameraOptionsOrZadoziz) {
  // Only the content root is set. No options manager, player or camera is built, so the raid has
  // to cope with each of them missing.
  Services services;
  services.contentRoot = ZZ_SOURCE_ROOT;
  World world(std::move(services));
  world.trace().CaptureInMemory();
  ObjectRef raidObject;
  world.Build([&] { raidObject = BuildDarorovAttack(world); });
  ASSERT_TRUE(raidObject);
  auto raid = raidObject->GetComponent<DarorovAttack>();
  EXPECT_FALSE(raid->mainCamera);
  raidObject->SetActive(true);
  // The cast drops a part of a frame, and the two added frames make up for that and for the start.
  for (int i = 0; i < static_cast<int>(raid->shakeTime * 60.0f) + 2; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_FALSE(raidObject->activeSelf());
  // The closing event shows that the raid reached its own end, beyond the object merely being
  // inactive.
  EXPECT_NE(world.trace().captured().find("\"ev\":\"darorov-attack\",\"on\":false"), std::string::npos);
}

}  // namespace
}  // namespace zz::test
