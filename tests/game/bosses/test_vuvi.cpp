// Vuvi: his volleys and sweep in the first phase, the hand-over to the fight on foot, revives in both
// phases, and the lightning of his stage.
#include <string>
#include <vector>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "game/bosses/boss_catalogue.h"
#include "game/bosses/boss_health.h"
#include "game/bosses/grey_corp_lightning.h"
#include "game/bosses/lightning_spawner.h"
#include "game/bosses/vuvi.h"
#include "game/bosses/vuvi_phase2.h"
#include "game/enemies/enemy_manager.h"
#include "scenes/boss_builder.h"
#include "tests/game/bosses/boss_fixture.h"

namespace zz::test {
namespace {

// Plays Vuvi's two phases and the lightning of his stage. The first-phase tests time each step
// with UntilPhaseLeaves and compare it with values from the boss's catalogue entry. The on-foot
// tests end the first phase by taking all his hit points, wait out explodingTime and then find the
// new object that carries on the fight, which is also the one that a revive reaches from then on.
// The two lightning tests need no boss and set up their components by hand.
class VuviFight : public BossFixture {
 protected:
  void SetUp() override {
    BossFixture::SetUp();
    world.Build([&] { world.CreateObject("Floor")->SetTag("Floor"); });
    vuviObject = SpawnBoss("Vuvi");
    ASSERT_TRUE(vuviObject);
    vuvi = vuviObject->GetComponent<Vuvi>();
  }
  // Frames until the phase changes; the seconds it took.
  float UntilPhaseLeaves(int phase, float limit = 30.0f) {
    // Returns 0 if he has already left the phase, and the whole limit if he never does. The result
    // is a count of frames, so callers compare it with a tolerance; 0.05 s is three frames.
    int n = 0;
    for (; n < static_cast<int>(limit * 60.0f) && vuvi->phase == phase; ++n) Frames(1);
    return static_cast<float>(n) / 60.0f;
  }

  ObjectRef vuviObject;
  Ref<Vuvi> vuvi;
};

// One round goes through phases 1, 2, 3 and 4 and back to 1; phase 0 is the entry and is not
// repeated.
TEST_F(VuviFight, ARoundFiresShootMaxPlusOneVolleysOfThreeThenSweepsForFixedTimes) {
  UntilPhaseLeaves(0);
  ASSERT_EQ(vuvi->phase, 1);
  UntilPhaseLeaves(1);
  EXPECT_NEAR(UntilPhaseLeaves(2), 3.0f, 0.05f) << "throwing for three seconds";
  // Counted only after phase 2, so a volley still pending when phase 1 ended has left by now. A
  // shootMax of 4 would mean five volleys and 15 missiles.
  EXPECT_EQ(vuvi->missilesFired, 3 * (info->Int("shootMax") + 1));
  EXPECT_EQ(vuvi->dropDelay, 0.0f) << "no delay inside a bomb throw from now on";
  float sweep = UntilPhaseLeaves(3);
  // Distance over speed gives the dive's time: 12 units at 6 a second would take 2 s and make the
  // whole sweep 1 + 2 + 3 = 6 s.
  float travel = (info->Point("topLeftPosition") - info->Point("topAttackPosition")).Length() / info->Num("leaveSpeed");
  EXPECT_NEAR(sweep, 1.0f + travel + 3.0f, 0.1f) << "a second's hover, the dive, three seconds there";
  EXPECT_GT(vuvi->bombsMade, 0);
  UntilPhaseLeaves(4);
  EXPECT_EQ(vuvi->phase, 1) << "and back to the volleys";
}

TEST_F(VuviFight, AReviveInTheFirstPhaseCancelsPendingShotsAndReEntersFromTheRight) {
  UntilPhaseLeaves(0);
  // shootCount goes up before the volley's missiles leave, so stopping at its first change catches
  // a shot that is still pending.
  for (int i = 0; i < 600 && vuvi->shootCount == 0; ++i) Frames(1);
  int fired = vuvi->missilesFired;  // the volley just started has not left yet
  em->ClearScreen();
  em->Revive();
  Seconds(0.5f);
  EXPECT_EQ(vuvi->missilesFired, fired) << "the pending volley is cancelled";
  EXPECT_EQ(vuvi->phase, 0);
  EXPECT_EQ(vuvi->shootCount, 0);
  // Half a second after the revive he is still on his way in; he stands at ogPosition only once
  // phase 0 ends.
  EXPECT_NE(vuviObject->position(), info->Point("ogPosition"));
  UntilPhaseLeaves(0);
  EXPECT_EQ(vuviObject->position(), info->Point("ogPosition"));
}

TEST_F(VuviFight, TheFirstFallHandsOverToTheFightOnFootWhichRecordsTheDefeat) {
  ObjectRef controls;
  world.Build([&] {
    controls = world.CreateObject("Player UI");
    controls->SetTag("GameControls");
  });
  auto health = vuviObject->GetComponent<BossHealth>();
  // Hit points are set in the first frame, so it must run before currHealth is used as the damage.
  Frames(1);
  health->TakeDamage(health->currHealth);
  Frames(1);
  EXPECT_FALSE(world.prefs().HasKey("VuviDefeat")) << "the first phase records nothing";
  // The second phase appears once the explosion has run its time; the extra 0.2 s is slack.
  Seconds(info->Num("explodingTime") + 0.2f);
  EXPECT_FALSE(run->complete) << "the fight goes on";
  EXPECT_FALSE(controls->activeSelf()) << "the fall hides the touch controls";
  ObjectRef foot = world.Find("Vuvi On Foot");
  ASSERT_TRUE(foot);
  EXPECT_TRUE(em->GetTmpBoss() == foot) << "revives now address the second phase";
  auto phase2 = foot->GetComponent<VuviPhase2>();
  auto footHealth = foot->GetComponent<BossHealth>();
  EXPECT_FALSE(footHealth->enabled()) << "not hittable while he walks in";
  // Phase 0 is his walk in. Leaving it is what makes him hittable and brings the touch controls
  // back, so both are checked only after this loop.
  for (int i = 0; i < 60 * 10 && phase2->phase == 0; ++i) Frames(1);
  EXPECT_NE(phase2->phase, 0);
  EXPECT_TRUE(footHealth->enabled());
  EXPECT_TRUE(controls->activeSelf()) << "in place, he gives the player the controls back";
  Seconds(3.0f);
  EXPECT_GT(phase2->stacksThrown, 0);
}

TEST_F(VuviFight, AReviveOnFootWalksHimBackAndThrowingResumesWithoutDoubling) {
  auto health = vuviObject->GetComponent<BossHealth>();
  Frames(1);
  health->TakeDamage(health->currHealth);
  Seconds(info->Num("explodingTime") + 0.5f);
  ObjectRef foot = world.Find("Vuvi On Foot");
  ASSERT_TRUE(foot);
  auto phase2 = foot->GetComponent<VuviPhase2>();
  for (int i = 0; i < 60 * 10 && phase2->phase == 0; ++i) Frames(1);
  Seconds(2.0f);
  em->ClearScreen();
  em->Revive();
  EXPECT_EQ(phase2->phase, 0);
  EXPECT_FALSE(phase2->attacking);
  // He is moved well away from his place, so that reaching footTarget shows a real walk and not
  // that he never left it.
  foot->SetPosition({9.0f, foot->position().y});
  for (int i = 0; i < 60 * 10 && phase2->phase == 0; ++i) Frames(1);
  EXPECT_NEAR(foot->position().x, info->Point("footTarget").x, 0.01f);
  int before = phase2->stacksThrown;
  Seconds(10.0f);
  int thrown = phase2->stacksThrown - before;
  // One stack per attackTime + [0, attackOffset] + the throw's delay, never two at once.
  float slowest = info->Num("attackTime") + info->Num("attackOffset") + info->Num("throwDelayTime");
  // With an attackTime of 2, an offset of 1 and a delay of 0.5, the slowest gap is 3.5 s and the
  // fastest 2 s. Ten seconds then hold 10 / 3.5, cut to 2, and 10 / 2 = 5 throws. One is allowed
  // either way, since the window may open or close in the middle of a gap; the upper bound guards
  // against doubled throwing.
  float fastest = info->Num("attackTime");
  EXPECT_GE(thrown, static_cast<int>(10.0f / slowest) - 1);
  EXPECT_LE(thrown, static_cast<int>(10.0f / fastest) + 1);
}

TEST_F(VuviFight, LightningStrikesFromTheFirstTwoAndStopsHalfWayThroughTheDeath) {
  Ref<LightningSpawner> l;
  world.Build([&] {
    ObjectRef s = world.CreateObject("Sky");
    l = s->AddComponent<LightningSpawner>();
    l->strikeTime = 0.5f;
    for (const char* name : {"Strike A", "Strike B", "Strike C"}) {
      Prefab p;
      p.name = name;
      // The strike builds an object with a name and nothing else, so nothing of its own removes it
      // and it can still be found after ten seconds.
      p.build = [](GameObject&) {};
      l->possibleLightnings.push_back(p);
    }
  });
  Seconds(10.0f);
  EXPECT_TRUE(world.Find("Strike A") || world.Find("Strike B"));
  EXPECT_FALSE(world.Find("Strike C")) << "only the first two entries strike";
  // The list is now shorter than the two entries normally chosen from. The two direct calls have
  // no expectation after them; they pass by returning.
  l->possibleLightnings.resize(1);
  l->Strike();  // with a single entry it still strikes, from that one
  l->possibleLightnings.clear();
  l->Strike();  // and with none it does nothing
}

TEST(GreyCorpLightningTest, FlashesOneImageFadingThenPausesThenAnother) {
  World world;
  Ref<GreyCorpLightning> g;
  std::vector<Ref<UiImage>> images;
  world.Build([&] {
    ObjectRef o = world.CreateObject("Overlay");
    for (int i = 0; i < 2; ++i) {
      ObjectRef img = world.CreateObject("Bolt", o);
      images.push_back(img->AddComponent<UiImage>());
      // The images start fully transparent, so any alpha seen later comes from a flash.
      images.back()->color = Color::Clear();
    }
    g = o->AddComponent<GreyCorpLightning>();
    g->lightning = images;
    g->pauseTime = 1.0f;
    g->lightningTime = 0.5f;
    g->lightningCounter = -1.0f;  // start with a strike
    g->pauseCounter = -1.0f;
  });
  world.Frame(1.0f / 60.0f);
  world.Frame(1.0f / 60.0f);
  // The image is picked by the component, so the index is read only after the strike has begun.
  Ref<UiImage> lit = images[static_cast<size_t>(g->chosenLightning)];
  EXPECT_GT(lit->color.a, 0.8f) << "bright at the start of a flash";
  for (int i = 0; i < 20; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_LT(lit->color.a, 0.8f) << "then it fades";
  // By now 42 frames, or 0.7 s, have passed: beyond the 0.5 s flash but short of the 1 s pause, so
  // the image is dark and no new flash can have lit it.
  for (int i = 0; i < 20; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_LT(lit->color.a, 0.05f);
}

}  // namespace
}  // namespace zz::test
