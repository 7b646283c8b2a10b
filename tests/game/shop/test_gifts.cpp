/*
 * Runs the hub's two gifts, the roulette wheel and the television, against a fake clock and prefs.
 * Build sets up the options recorder, the door, the hub menu and the screens; the wheel and the
 * television share one purchase screen that shows what was won. The tests then let frames pass,
 * press or claim, and read the result from the prefs, the screens and the trace. Frames move the
 * animations, while the cooldowns depend on the clock, which a test advances itself.
 */
#include <gtest/gtest.h>

#include "engine/platform/calendar_ticks.h"
#include "engine/platform/test_device.h"
#include "game/run/transition.h"
#include "game/shop/roulette.h"
#include "game/shop/showcase_menu.h"
#include "scenes/gift_builder.h"
#include "scenes/scene_kit.h"
#include "scenes/shop_builder.h"
#include "tests/game/shop/shop_test_world.h"

namespace zz::test {
namespace {

TEST(RouletteSegment, AngleToSegment) {
  // The table follows whole steps minus one, wrapped into the segment count. At 350 degrees with a
  // step of 30 there are 11 whole steps, which gives 10 and wraps to 2 of 8. -10 is first turned
  // into 350: 7 whole steps of 45 give segment 6. A step or count of zero yields -1.
  struct Case {
    float angle, step;
    int count, segment;
  } cases[] = {
      {0.0f, 45.0f, 8, 7},     {44.9f, 45.0f, 8, 7},  // below one step: the last segment
      {45.0f, 45.0f, 8, 0},    {89.9f, 45.0f, 8, 0},   {90.0f, 45.0f, 8, 1},
      {359.9f, 45.0f, 8, 6},   {360.0f, 45.0f, 8, 7},  // a full turn is no turn
      {-10.0f, 45.0f, 8, 6},   {405.0f, 45.0f, 8, 0},  // normalised first
      {350.0f, 30.0f, 8, 2},                           // more steps than segments: wrapped
      {10.0f, 0.0f, 8, -1},    {10.0f, 45.0f, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RouletteSegmentAt(c.angle, c.step, c.count), c.segment) << c.angle << " step " << c.step;
}

class GiftWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  GiftWorld() : world(Make(clock)) { world.trace().CaptureInMemory(); }
  // The content root points at the source tree, so the builders can read the real data files. The
  // clock pointer is taken before the move and depends on clock being declared ahead of world, as
  // its null initialiser would otherwise overwrite it.
  static Services Make(FakeClock*& clock) {
    Services s;
    s.contentRoot = ZZ_SOURCE_ROOT;
    auto c = std::make_unique<FakeClock>();
    clock = c.get();
    s.clock = std::move(c);
    return s;
  }
  void Build(bool door = true, bool towardShop = false) {
    world.Build([&] {
      options = AddRecordingOptions(world);
      if (door) {
        ObjectRef d = world.CreateObject("Door");
        d->SetTag("Screendoor");
        auto t = d->AddComponent<Transition>();
        t->shop = towardShop;
        // The door is there to be found and asked about its shop flag; disabled, it does not play
        // its own movement during the test.
        t->SetEnabled(false);
      }
      ObjectRef m = world.CreateObject("Start Menu");
      m->SetTag("Start Menu");
      menu = m->AddComponent<ShowcaseMenu>();
      ObjectRef canvas = AddCanvas(world);
      // The purchase screen comes first because the wheel and the television are both handed a
      // reference to it.
      reward = BuildPurchaseScreen(world, canvas);
      roulette = BuildRoulette(world, canvas, reward);
      tv = BuildTelevision(world, canvas, {0.0f, 1.0f}, {200.0f, -200.0f}, 290.0f, reward);
    });
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) world.Frame(kFrame);
  }
  bool WheelShown() const { return roulette->rouletteContainer->activeSelf(); }
  // Moments are stored as text holding a tick count, so they are compared as strings; a key that
  // was never written reads as "0".
  std::string Last(const char* key) { return world.prefs().GetString(key, "0"); }

  FakeClock* clock = nullptr;  // owned by the world
  World world;
  Ref<RecordingOptions> options;
  Ref<ShowcaseMenu> menu;
  Ref<PurchaseScreen> reward;
  Ref<RouletteScreen> roulette;
  Ref<TVCanvas> tv;
};

TEST_F(GiftWorld, TheWheelOpensOnItsOwnOnceTheTutorialIsDoneAndRecordsTheOpening) {
  world.prefs().SetInt("Tutorial1Done", 1);
  Build();
  Seconds(1.2f);
  EXPECT_TRUE(WheelShown());
  EXPECT_TRUE(roulette->rouletteWindow->activeSelf());
  EXPECT_TRUE(menu->GetCutscene());
  EXPECT_EQ(Last("LastRoulette"), std::to_string(clock->NowTicks()));
  // Closed without a spin, the day's turn is used up.
  roulette->TurnOffScreen();
  EXPECT_FALSE(menu->GetCutscene());
  // The check is repeated at once with the clock unmoved, so the recorded opening is what keeps
  // the wheel shut.
  roulette->StartCheck(0.0f);
  Seconds(0.1f);
  EXPECT_FALSE(WheelShown());
}

TEST_F(GiftWorld, AWheelNotShownLetsGoOfTheHubAndStaysReady) {
  struct Case {
    bool tutorial, door, towardShop;
    const char* why;
  } cases[] = {{false, true, false, "before the first tutorial"},
               {true, true, true, "entered toward the shop"},
               {true, false, false, "without a screen door"}};
  for (const Case& c : cases) {
    // The prefs outlive the objects destroyed at the end of a case, so the tutorial flag is
    // written anew for each one. LastRoulette needs no reset, as no case may write it.
    world.prefs().SetInt("Tutorial1Done", c.tutorial ? 1 : 0);
    Build(c.door, c.towardShop);
    Seconds(0.7f);
    EXPECT_FALSE(WheelShown()) << c.why;
    EXPECT_FALSE(menu->GetCutscene()) << c.why << ": the hub is not left in its cutscene state";
    EXPECT_FALSE(roulette->GetReady()) << c.why;
    EXPECT_FALSE(world.prefs().HasKey("LastRoulette")) << c.why;
    for (ObjectRef r : std::vector<ObjectRef>(world.roots())) world.Destroy(r);  // a clean hub for the next case
    Seconds(0.02f);
  }
}

TEST_F(GiftWorld, AStorySceneKeepsTheHubAndTheWheelClosed) {
  world.prefs().SetInt("Tutorial1Done", 1);
  Build();
  ObjectRef story;
  world.Build([&] { story = world.CreateObject("Story Scene"); });
  // The story object is added before the first frame after the build, so the opening check already
  // finds it active. No opening is recorded, which leaves the day's turn unused.
  roulette->cutscenes.push_back(story);
  Seconds(0.7f);
  EXPECT_FALSE(WheelShown());
  EXPECT_TRUE(roulette->cutsceneActive);
  EXPECT_FALSE(world.prefs().HasKey("LastRoulette"));
}

TEST_F(GiftWorld, ASpinStopsOnASegmentAndGrantsItsRewardOnce) {
  world.prefs().SetInt("Tutorial1Done", 1);
  world.prefs().SetInt("TotalCoins", 20);
  Build();
  Seconds(1.2f);
  Ref<Roulette> wheel = roulette->roulette;
  // With the same reward on every segment the outcome does not depend on where the wheel stops. 20
  // coins plus 99990 would be 100010, so the expected 99999 also shows the cap on the total.
  wheel->rewards.assign(wheel->rewards.size(), Roulette::Reward::BigGold);
  wheel->bigGold = 99990;
  roulette->PressSpinButton();
  EXPECT_FALSE(roulette->spinButton->activeSelf());
  // stopRange.y is the upper end of the stopping time, so the wheel stands still by now whatever
  // time was drawn. The reward follows only after the further delay waited for below.
  Seconds(wheel->stopRange.y + 0.1f);
  EXPECT_FALSE(wheel->spinning);
  EXPECT_EQ(wheel->currIndex, RouletteSegmentAt(wheel->Angle(), 45.0f, 8));
  EXPECT_TRUE(wheel->shuriken->activeSelf());
  EXPECT_GE(options->Count(93), 1) << "ticks while it slows down";
  Seconds(wheel->delay + 0.1f);
  EXPECT_EQ(world.prefs().GetInt("TotalCoins"), 99999);
  EXPECT_TRUE(reward->object()->activeSelf());
  EXPECT_EQ(reward->newGold, 99999);
  EXPECT_FALSE(WheelShown());
  wheel->GetReward(Roulette::Reward::BigGold);
  // The search starts just past the first "gift" entry, so finding nothing means no second one was
  // written.
  EXPECT_EQ(world.trace().captured().find("\"gift\"", world.trace().captured().find("\"gift\"") + 1), std::string::npos)
      << "a second reward for the same stop grants nothing";
}

TEST_F(GiftWorld, APowerUpWaitsForTheNextRunWithoutACoinLine) {
  Build();
  Seconds(0.1f);
  // The reward is given directly, without a spin, to look at the kind that brings no gold: it sets
  // a pref, and both coin displays stay hidden.
  roulette->roulette->GetReward(Roulette::Reward::PowerUp);
  EXPECT_EQ(world.prefs().GetInt("PowerUp"), 1);
  EXPECT_FALSE(reward->coins->activeSelf());
  EXPECT_FALSE(reward->totalCoins->activeSelf());
}

TEST_F(GiftWorld, TheTelevisionGrantsItsCoinsOncePerCooldown) {
  world.prefs().SetInt("TotalCoins", 100);
  Build();
  tv->tvCooldownMinutes = 0;
  Seconds(0.1f);
  EXPECT_TRUE(tv->lit()) << "never used: ready";
  tv->TurnOnScreen();
  EXPECT_TRUE(tv->ClaimTVReward());
  EXPECT_FALSE(tv->ClaimTVReward()) << "a second press in the same moment grants nothing";
  EXPECT_EQ(world.prefs().GetInt("TotalCoins"), 100 + tv->gold);
  EXPECT_FALSE(tv->lit());
  EXPECT_FALSE(tv->tvScreen->activeSelf());
  // With a cooldown of 0 the television still needs a later moment than the claim, so the clock
  // moves on by a second before the check.
  clock->Advance(1.0);
  tv->CheckActive();
  Seconds(0.1f);
  EXPECT_TRUE(tv->lit()) << "cooldown 0: ready again a moment later";
  // A stored moment in the future keeps it dark until the clock passes it plus the cooldown.
  tv->tvCooldownMinutes = 1440;
  world.prefs().SetString("LastTVAd", std::to_string(clock->NowTicks() + kTicksPerMinute));
  EXPECT_FALSE(tv->CheckReady());
  // The stored moment lies 1 minute ahead and the cooldown is 1440 minutes, so readiness comes
  // after 1441 minutes; the extra second steps past that border.
  clock->Advance(60.0 * 1441 + 1);
  EXPECT_TRUE(tv->CheckReady());
}

TEST_F(GiftWorld, TheTelevisionStaysDarkWhileTheHubIsInACutscene) {
  Build();
  Seconds(0.1f);
  menu->ActivateCutscene();
  // The television was built before the cutscene began, so the check is run again to take up the
  // hub's new state.
  tv->CheckActive();
  Seconds(0.1f);
  EXPECT_FALSE(tv->lit());
  EXPECT_FALSE(tv->turnOnTVButt->interactable);
}

}  // namespace
}  // namespace zz::test
