#include "tests/game/run_fixture.h"

#include "game/effects/text_flash.h"
#include "game/run/preference_keys.h"

namespace zz::test {
namespace {

// The count is still up after 2 s and gone by about 4.5 s. A play counter above 0.3 by then shows
// that the timer started as soon as the count ended.
TEST_F(RunFixture, StartWritesLastLevelAndCountdownHoldsThePlayTimer) {
  Build();
  Frames(1);
  EXPECT_EQ(world.prefs().GetInt("LastLevel"), 4);
  Seconds(2.0f);
  EXPECT_EQ(gm->playCounter, 0.0f) << "the opening count stops the play timer";
  Seconds(2.5f);
  EXPECT_FALSE(countdown->gameObject().activeSelf());
  EXPECT_GT(gm->playCounter, 0.3f);
}

// With a play time of 1 s nothing is complete at 0.9 s. The next 0.7 s reach 1.6 s, just past the
// play time plus the half second the manager waits before it calls the level complete.
TEST_F(RunFixture, WithoutSpawnersBothSidesCountAsCompleteOnceTheTimeIsUp) {
  Build(false);
  gm->playTime = 1.0f;
  Seconds(0.9f);
  EXPECT_FALSE(gm->enemyComplete);
  Seconds(0.2f + 0.5f);
  EXPECT_TRUE(gm->levelComplete);
}

// The half second runs from the moment the food is reported gone, not from the end of the play
// time: 0.45 s after the report the level is still open, and 0.55 s after it the level is
// complete.
TEST_F(RunFixture, LevelEndsHalfASecondAfterTheLastFoodIsGone) {
  Build(false);
  gm->playTime = 1.0f;
  // A stand-in food manager: food stays on screen until the test says otherwise.
  ObjectRef f = world.CreateObject("Food Manager");
  // With a food manager in the scene the food side no longer completes by itself when the time is
  // up; it waits for SetFoodComplete.
  f->SetTag("Food Manager");
  f->AddComponent<FakeFood>();
  Seconds(2.0f);
  EXPECT_FALSE(gm->levelComplete) << "food is still on screen";
  gm->SetFoodComplete(true);
  Seconds(0.45f);
  EXPECT_FALSE(gm->levelComplete);
  Seconds(0.1f);
  EXPECT_TRUE(gm->levelComplete);
}

TEST_F(RunFixture, LevelClearSavesTheNextLevelAndShowsTheEndScreen) {
  Build(false);
  world.trace().CaptureInMemory();
  ObjectRef end = world.CreateObject("End");
  end->SetActive(false);
  gm->gameOverScreen = end;
  gm->playTime = 1.0f;
  // Play time, the half second to completion, one more second until the clear is handled, and 0.2
  // s of margin.
  Seconds(1.0f + 0.5f + 1.0f + 0.2f);
  // The run is level 4, and clearing it marks the scene after it: the key carries 5, and LastLevel
  // moves from 4 to 5.
  EXPECT_EQ(world.prefs().GetInt("Cleared:5"), 1);
  EXPECT_EQ(world.prefs().GetInt("LastLevel"), 5);
  EXPECT_TRUE(end->activeSelf());
  EXPECT_TRUE(player->clear);
  EXPECT_EQ(stats->finished, 1);
  const std::string& t = world.trace().captured();
  EXPECT_NE(t.find("\"ev\":\"clear\",\"level\":4"), std::string::npos);
  // Positions in the captured text stand for order in time, so progress must be stored before the
  // clear is announced. A missing write gives npos, the largest size, and fails here too.
  EXPECT_LT(t.find("\"key\":\"Cleared:5\""), t.find("\"ev\":\"clear\""));
}

// The doughjutsu speeds up everything of the level by its factor and puts it all back afterwards.
TEST_F(RunFixture, DoughjutsuRunsTheWorldTheTimerAndTheSpawnersFasterByItsFactor) {
  Build(false);
  gm->hardSpeed = 6.0f;
  gm->hardDonutSpawn = 2.0f;
  ObjectRef o = world.CreateObject("Setting");
  o->SetTag("Setting");
  // The factor must apply to the level's speed, not to what the scenery had at the start, so the
  // scenery begins without a speed of its own.
  auto scenery = o->AddComponent<FakeScenery>();  // standing still until the run sets its speed
  ObjectRef e = world.CreateObject("Enemy Manager");
  e->SetTag("Enemy Manager");
  auto enemies = e->AddComponent<FakeEnemies>();
  ObjectRef f = world.CreateObject("Food Manager");
  f->SetTag("Food Manager");
  auto food = f->AddComponent<FakeFood>();
  // One frame lets the manager hand its speed of 6 to the scenery; the jutsu speed is then 6 times
  // the factor 2, which is 12.
  Frames(1);
  ASSERT_FLOAT_EQ(scenery->s, 6.0f);
  EXPECT_FLOAT_EQ(gm->jutsuSettingSpeed, 12.0f) << "the ball speed comes from the level's own speed";

  // The gain over one normal second is measured first, so the jutsu second is compared with a real
  // rate rather than an assumed one.
  float before = gm->playCounter;
  Seconds(1.0f);
  float normal = gm->playCounter - before;
  gm->ActivateJutsu();
  EXPECT_FLOAT_EQ(scenery->s, 12.0f);
  EXPECT_FLOAT_EQ(enemies->factor, 2.0f);
  // Speeds are multiplied by the factor but the spawn interval is divided by it: 2 s between
  // donuts becomes 1 s.
  EXPECT_FLOAT_EQ(food->interval, 1.0f);
  before = gm->playCounter;
  Seconds(1.0f);
  EXPECT_NEAR(gm->playCounter - before, normal * gm->jutsuMult, 0.02f);
  // Activation must not stack; applied twice, the enemies' factor would be 4, and a single
  // deactivation could not be relied on to restore the level.
  gm->ActivateJutsu();
  EXPECT_FLOAT_EQ(enemies->factor, 2.0f) << "a second activation changes nothing";

  gm->DeactivateJutsu();
  EXPECT_FALSE(gm->jutsuOn);
  EXPECT_FLOAT_EQ(scenery->s, 6.0f);
  EXPECT_FLOAT_EQ(enemies->factor, 1.0f);
  EXPECT_FLOAT_EQ(food->interval, 2.0f);
  EXPECT_EQ(enemies->clears, 1) << "the ball's end clears the enemies on screen";
}

// One death and what the revive must leave. The counter and the bonus together make up the whole
// seconds played, so 8.4 s splits into a counter of 5 and a bonus of 3.
struct ReviveCase {
  float playedBeforeDeath;
  float expectedCounter;
  int expectedBonus;
  friend void PrintTo(const ReviveCase& c, std::ostream* os) { *os << "died at " << c.playedBeforeDeath << " s"; }
};

class ReviveRule : public RunFixture, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveRule, KeepsTheCounterBeforeHalfAndBanksTheExcessAfter) {
  Build(false);
  Frames(1);
  gm->playCounter = GetParam().playedBeforeDeath;
  // The run has to be over before the revive is worked out. No frame passes between setting the
  // counter and reading it, so play time cannot blur the result.
  gm->SetGameOver(true);
  gm->CalculatePostReviveCoins();
  EXPECT_NEAR(gm->playCounter, GetParam().expectedCounter, 0.05f);
  EXPECT_EQ(stats->bonus, GetParam().expectedBonus) << "the bonus distance belongs to the statistics";
  // Setting the counter back must not shorten the distance: for 8.4 s it stays 8, being 5 on the
  // counter plus 3 of bonus.
  EXPECT_EQ(stats->distance(), static_cast<int>(GetParam().playedBeforeDeath)) << "the revive keeps the distance run";
  EXPECT_EQ(stats->charged, 1);
}

// Below the half, exactly on it, and above it. At exactly 5 s nothing is in excess, so the bonus
// is 0; above it the fraction of the 3.4 s in excess is dropped.
INSTANTIATE_TEST_SUITE_P(Revive, ReviveRule,
                         ::testing::Values(ReviveCase{3.0f, 3.0f, 0}, ReviveCase{5.0f, 5.0f, 0},
                                           ReviveCase{8.4f, 5.0f, 3}));

// Both deaths get the same wait of 2.1 s, so only the revive in between can account for the
// different screen.
TEST_F(RunFixture, OnlyOneReviveOfferPerScene) {
  Build(false);
  struct Offer : ReviveOffer {
    int shown = 0;
    // Handing over the starting coins serves as the sign that the offer was put on screen.
    void SetStartCoins(int) override { ++shown; }
    void SetFinalCoins(int) override {}
  };
  ObjectRef o = world.CreateObject("Revive");
  auto offer = o->AddComponent<Offer>();
  gm->reviveScreen = offer;
  ObjectRef end = world.CreateObject("End");
  end->SetActive(false);
  gm->gameOverScreen = end;
  Frames(1);
  gm->SetGameOver(true);
  Seconds(2.1f);
  EXPECT_EQ(offer->shown, 1);
  EXPECT_FALSE(end->activeSelf());
  gm->Revive();
  EXPECT_EQ(player->revives, 1);
  Frames(1);
  gm->SetGameOver(true);
  Seconds(2.1f);
  EXPECT_EQ(offer->shown, 1) << "the second death goes straight to the end screen";
  EXPECT_TRUE(end->activeSelf());
}

TEST_F(RunFixture, PauseDuringTheOpeningCountKeepsItAndAfterItHidesIt) {
  // Without the finished tutorial, unpausing would skip the resume count that the second half of
  // this test looks at.
  world.prefs().SetInt("Tutorial2Done", 1);
  Build();
  Seconds(1.0f);
  gm->Pause();
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  EXPECT_TRUE(countdown->gameObject().activeSelf()) << "the first count stays visible";
  // The opening count stands still while the game is paused, so a second spent in the menu must
  // not use any of it up.
  float left = countdown->countdownCounter;
  Seconds(1.0f);
  EXPECT_EQ(countdown->countdownCounter, left);
  gm->Pause();
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  Seconds(4.0f);
  ASSERT_FALSE(countdown->gameObject().activeSelf());

  gm->Pause();
  EXPECT_TRUE(gm->GetPaused());
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  gm->Pause();
  EXPECT_TRUE(countdown->gameObject().activeSelf()) << "unpausing plays the resume count";
  EXPECT_TRUE(countdown->unpaused);
  // The resume count brings the time scale up steadily from 0 over about 4 s: close to 0 at the
  // start, near 0.5 after 2 s, and exactly 1 once 4.2 s have passed.
  EXPECT_LT(world.time().timeScale(), 0.05f);
  Seconds(2.0f);
  EXPECT_NEAR(world.time().timeScale(), 0.5f, 0.05f);
  Seconds(2.2f);
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_FALSE(countdown->gameObject().activeSelf());
}

// Escape, the Resume button (a scene control) and the pause button all unpause by one rule.
struct UnpauseCase {
  const char* name;
  bool tutorialDone;
  bool inFirstCount;
  // True unpauses by calling Pause(false), false by a second press of Escape.
  bool byButton;
  // The expected outcome: whether time comes back through the resume count or jumps straight to
  // full speed.
  bool resumeCount;
  friend void PrintTo(const UnpauseCase& c, std::ostream* os) { *os << c.name; }
};

class UnpauseRule : public RunFixture, public ::testing::WithParamInterface<UnpauseCase> {};

// Every case pauses by Escape and differs only in how it unpauses, so a difference between key and
// button would show up as one failing case of a pair.
TEST_P(UnpauseRule, ResumeCountOnlyAfterTheTutorialAndTheOpeningCount) {
  const UnpauseCase& c = GetParam();
  world.prefs().SetInt("Tutorial2Done", c.tutorialDone ? 1 : 0);
  Build();
  // 1 s lies inside the opening count and 4.5 s beyond it. The assertion below confirms this,
  // since otherwise a case would test the wrong state.
  Seconds(c.inFirstCount ? 1.0f : 4.5f);
  ASSERT_EQ(countdown->InFirstCount(), c.inFirstCount);
  PressKey(Key::Escape);
  ASSERT_TRUE(gm->GetPaused());
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  if (c.byButton)
    gm->Pause(false);
  else
    PressKey(Key::Escape);
  EXPECT_FALSE(gm->GetPaused());
  EXPECT_EQ(countdown->unpaused, c.resumeCount);
  if (c.resumeCount) {
    EXPECT_LT(world.time().timeScale(), 0.1f) << "the resume count brings time back from standstill";
  } else {
    // Without a resume count time must be back at full speed at once, also when the opening count
    // still has to finish.
    EXPECT_EQ(world.time().timeScale(), 1.0f);
  }
}

// Each of the three states appears once per way of unpausing. Only the state with the tutorial
// done and the opening count over expects a resume count.
INSTANTIATE_TEST_SUITE_P(
    Run, UnpauseRule,
    ::testing::Values(UnpauseCase{"EscapeAfterTutorial", true, false, false, true},
                      UnpauseCase{"ButtonAfterTutorial", true, false, true, true},
                      UnpauseCase{"EscapeBeforeTutorial", false, false, false, false},
                      UnpauseCase{"ButtonBeforeTutorial", false, false, true, false},
                      UnpauseCase{"EscapeInOpeningCount", true, true, false, false},
                      UnpauseCase{"ButtonInOpeningCount", true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Escape and back pause only where the pause button could be pressed.
struct EscapeCase {
  const char* name;
  // Runs after two frames of normal play and before the key press, so it turns a running level
  // into the state under test.
  std::function<void(RunFixture&, GameManager&)> arrange;
  bool pauses;
  friend void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }
};

class EscapeGate : public RunFixture, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeGate, PausesOnlyWhileThePauseButtonShows) {
  Build(false);
  world.trace().CaptureInMemory();
  Frames(2);
  GetParam().arrange(*this, *gm);
  PressKey(Key::Escape);
  EXPECT_EQ(gm->GetPaused(), GetParam().pauses);
  // The flag and the trace must agree: a refused key press may not leave a pause event behind
  // either.
  EXPECT_EQ(world.trace().captured().find("\"ev\":\"pause\"") != std::string::npos, GetParam().pauses);
}

INSTANTIATE_TEST_SUITE_P(
    Run, EscapeGate,
    ::testing::Values(
        EscapeCase{"Playing", [](RunFixture&, GameManager&) {}, true},
        EscapeCase{"EndScreen", [](RunFixture&, GameManager& g) { g.pauseButton->SetActive(false); }, false},
        EscapeCase{"AfterTheClear",
                   [](RunFixture& f, GameManager& g) {
                     g.playTime = 0.1f;
                     f.world.trace().CaptureInMemory();
                     // The shortened play time of 0.1 s, then the half second to completion, the
                     // second before the clear, and a margin.
                     f.Seconds(0.1f + 0.5f + 1.0f + 0.2f);
                     // Makes sure that the clear has really come before Escape is tried. A failed
                     // ASSERT leaves only this lambda; the test body still goes on.
                     ASSERT_NE(f.world.trace().captured().find("\"ev\":\"clear\""), std::string::npos);
                     f.world.trace().CaptureInMemory();
                   },
                   false},
        EscapeCase{"ScreenDoorClosing",
                   [](RunFixture& f, GameManager& g) {
                     ObjectRef d = f.world.CreateObject("Door");
                     g.transition = d->AddComponent<Transition>();
                     // Not open and with a scene to load: that is a door on its way to closing.
                     g.transition->opened = false;
                     g.transition->loadingNextScene = true;
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunFixture, EscapeOnAPausedRunStillUnpausesAndBackPausesToo) {
  Build(false);
  Frames(2);
  PressKey(Key::Back);
  ASSERT_TRUE(gm->GetPaused());
  // The button's visibility gates only the start of a pause. If it gated the end as well, a player
  // could not leave the menu with Escape.
  gm->pauseButton->SetActive(false);  // covered by the menu
  PressKey(Key::Escape);
  EXPECT_FALSE(gm->GetPaused());
}

// One switch away delivers both a focus event and an application pause. Pause() without an
// argument toggles, so answering both with it would set the run going again.
TEST_F(RunFixture, SwitchingAwayPausesOnceForFocusAndApplicationPause) {
  Build(false);
  Frames(2);
  world.trace().CaptureInMemory();
  world.SendApplicationFocus(false);
  world.SendApplicationPause(true);
  Frames(1);
  world.SendApplicationFocus(true);
  world.SendApplicationPause(false);
  const std::string& t = world.trace().captured();
  size_t first = t.find("\"ev\":\"pause\"");
  ASSERT_NE(first, std::string::npos);
  // The search goes on one character past the first hit, so any second pause event in the text is
  // found.
  EXPECT_EQ(t.find("\"ev\":\"pause\"", first + 1), std::string::npos) << t;
  EXPECT_TRUE(gm->GetPaused()) << "coming back leaves the menu up";
}

struct FocusCase {
  const char* name;
  // Puts the run into the state named by the case; the player is passed as well because one state
  // concerns its object.
  std::function<void(RunFixture&, GameManager&, FakePlayer&)> arrange;
  bool pauses;
  friend void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }
};

class FocusLoss : public RunFixture, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusLoss, PausesOnlyAPlayingRun) {
  Build(false);
  Frames(2);
  GetParam().arrange(*this, *gm, *player);
  // No frame follows the event, so the pause has to happen while the event is handled.
  world.SendApplicationFocus(false);
  EXPECT_EQ(gm->GetPaused(), GetParam().pauses) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Run, FocusLoss,
    ::testing::Values(FocusCase{"playing", [](RunFixture&, GameManager&, FakePlayer&) {}, true},
                      FocusCase{"dead", [](RunFixture&, GameManager& g, FakePlayer&) { g.SetGameOver(true); }, false},
                      FocusCase{"complete", [](RunFixture&, GameManager& g, FakePlayer&) { g.levelComplete = true; }, false},
                      FocusCase{"tutorial", [](RunFixture&, GameManager& g, FakePlayer&) { g.tutorial = true; }, false},
                      FocusCase{"player inactive",
                                [](RunFixture&, GameManager&, FakePlayer& p) { p.gameObject().SetActive(false); }, false},
                      FocusCase{"testing", [](RunFixture&, GameManager& g, FakePlayer&) { g.testing = true; }, false}),
    [](const auto& info) {
      std::string n = info.param.name;
      // Spaces are not allowed in test names, so "player inactive" becomes "player_inactive".
      for (auto& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST_F(RunFixture, StallsSlowTimeForRealSecondsUnlessAiming) {
  Build(false);
  Frames(1);
  gm->Stall(0.5f, 0.1f);
  Frames(1);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 0.1f);
  // The stall's 0.5 s are real seconds. Counted in time slowed to 0.1, only 0.055 s would have
  // passed here and the stall would still hold.
  Seconds(0.55f);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
  player->slowMotion = true;
  // Asks for a complete standstill, so a stall that slipped through while aiming would show
  // clearly against the expected scale of 1.
  gm->Stall(0.5f, 0.0f);
  Frames(3);
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f) << "no stall while the player aims in slow motion";
}

// A hit must reach the manager's counter and the statistics together, or neither. The same calls
// are made in three phases: during the opening count, in play, and after completion.
TEST_F(RunFixture, HitsAndThrowsCountOnlyAfterTheOpeningCount) {
  Build();
  Seconds(1.0f);
  ASSERT_TRUE(countdown->gameObject().activeSelf());
  gm->IncHits();
  gm->IncThrown();
  EXPECT_EQ(gm->shurikensHit, 0);
  EXPECT_EQ(gm->shurikensThrown, 0);
  EXPECT_EQ(stats->hits, 0);
  Seconds(4.0f);
  ASSERT_FALSE(countdown->gameObject().activeSelf());
  gm->IncHits();
  gm->IncThrown();
  EXPECT_EQ(gm->shurikensHit, 1);
  EXPECT_EQ(gm->shurikensThrown, 1);
  EXPECT_EQ(stats->hits, 1);
  gm->levelComplete = true;
  gm->IncHits();
  gm->IncThrown();
  EXPECT_EQ(gm->shurikensHit, 1) << "nothing counts once the level is complete";
}

// Every way out of the level goes through the screen door, with time running again.
struct LeaveCase {
  const char* name;
  // The manager call that leaves the level.
  std::function<void(GameManager&)> leave;
  int scene;  // where the door goes; -1: the level clears in place
  bool shop;
  bool fromCurrent = false;  // scene counts from the current build index
  friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class Leaving : public RunFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, GoesThroughTheDoor) {
  const LeaveCase& c = GetParam();
  Build(false);
  world.trace().CaptureInMemory();
  ObjectRef d = world.CreateObject("Door");
  d->SetTag("Screendoor");
  auto door = d->AddComponent<Transition>();
  Frames(1);
  // Time is stopped beforehand, as it is in the pause menu; otherwise the check for a scale of 1
  // at the end would prove nothing.
  world.time().SetTimeScale(0.0f);
  c.leave(*gm);
  // A clear in place leaves the door alone, so the door checks below do not apply to it.
  if (c.scene < 0) {
    EXPECT_FALSE(door->loadingNextScene);
    EXPECT_NE(world.trace().captured().find("\"ev\":\"clear\""), std::string::npos);
    EXPECT_EQ(world.prefs().GetInt("Cleared:5"), 1);
    return;
  }
  EXPECT_TRUE(door->loadingNextScene);
  // Restart has offset 0 and stays on the current build index, NextLevel has offset 1; quitting
  // and going home name scene 1 outright.
  EXPECT_EQ(door->nextScene, c.fromCurrent ? world.currentScene() + c.scene : c.scene);
  EXPECT_EQ(door->GetShop(), c.shop);
  EXPECT_EQ(world.time().timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Run, Leaving,
    ::testing::Values(LeaveCase{"Restart", [](GameManager& g) { g.Restart(); }, 0, false, true},
                      LeaveCase{"NextLevel", [](GameManager& g) { g.NextLevel(); }, 1, false, true},
                      LeaveCase{"Quit", [](GameManager& g) { g.Quit(false); }, 1, false},
                      LeaveCase{"QuitToShop", [](GameManager& g) { g.Quit(true); }, 1, true},
                      LeaveCase{"GoHome", [](GameManager& g) { g.GoHome(); }, 1, false},
                      LeaveCase{"ForceCompleteClears", [](GameManager& g) { g.ForceComplete(); }, -1, false},
                      LeaveCase{"ForceCompleteGoesOn",
                                [](GameManager& g) {
                                  // This flag turns a forced completion from a clear in place into
                                  // a move to the next scene.
                                  g.goToNextLevel = true;
                                  g.ForceComplete();
                                },
                                1, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunFixture, GoHomeMakesThePlayerImmuneWhileTheDoorCloses) {
  Build(false);
  Frames(1);
  gm->GoHome();
  EXPECT_TRUE(player->immune);
}

// The buffet hands the level run one round after another.
TEST_F(RunFixture, BuffetRoundsBankTheirGoalsAndABossRoundAddsItsValue) {
  Build();
  gm->buffet = true;
  Seconds(4.5f);
  ObjectRef bossBar = world.CreateObject("Boss Bar");
  bossBar->SetActive(false);
  gm->bossHealth = bossBar;
  gm->playCounter = 7.0f;
  // All four flags are raised so that the new round has to lower each of them itself.
  gm->levelComplete = gm->foodComplete = gm->enemyComplete = gm->loaded = true;
  gm->SetDifficulty(20.0f, 2.0f, 1.5f, 9.0f, {}, {}, {}, nullptr, 0, 2);
  EXPECT_FLOAT_EQ(gm->buffetCurrGoal, 7.0f) << "the old round's play is banked";
  EXPECT_FLOAT_EQ(gm->playCounter, 0.0f);
  EXPECT_FLOAT_EQ(gm->playTime, 20.0f);
  // The total grows by each round's play time, while the current goal grows by what was really
  // played: 20 against 7 after this call.
  EXPECT_FLOAT_EQ(gm->buffetTotalGoal, 20.0f);
  EXPECT_FLOAT_EQ(gm->hardSpeed, 9.0f);
  EXPECT_FLOAT_EQ(gm->jutsuSettingSpeed, 18.0f);
  EXPECT_EQ(gm->dayTime, 2);
  EXPECT_FALSE(gm->levelComplete || gm->foodComplete || gm->enemyComplete || gm->loaded);
  EXPECT_FALSE(gm->bossLevel);

  Prefab boss{"Boss", [](GameObject&) {}, {}, true};
  gm->playCounter = 20.0f;
  gm->SetDifficulty(30.0f, 2.0f, 1.5f, 9.0f, {}, {}, {}, &boss, 1, 3);
  EXPECT_TRUE(gm->bossLevel);
  EXPECT_FALSE(gm->bossArrived);
  EXPECT_TRUE(bossBar->activeSelf());
  // The 20 s just played join the 7 banked before. The boss value is already in the total but is
  // not credited until the round ends.
  EXPECT_FLOAT_EQ(gm->buffetCurrGoal, 27.0f);
  EXPECT_FLOAT_EQ(gm->buffetTotalGoal, 20.0f + 30.0f + gm->buffetBossValue);

  gm->EndBuffetRound();
  // The play counter was set to zero by the new round and no frame has run since, so the boss
  // value alone is added.
  EXPECT_FLOAT_EQ(gm->buffetCurrGoal, 27.0f + gm->buffetBossValue);
  EXPECT_EQ(stats->dist, 127) << "the statistics' distance is the banked goal's whole part";
}

TEST_F(RunFixture, TheNextBuffetRoundClearsTheBossAndOpensWithAFirstCount) {
  Build();
  gm->buffet = true;
  Seconds(4.5f);
  // The count must be gone first, or its being visible later would not show that the new round
  // started it.
  ASSERT_FALSE(countdown->gameObject().activeSelf());
  ObjectRef body = world.CreateObject("Boss Body");
  body->SetTag("BossBody");
  gm->bossLevel = true;
  gm->levelComplete = true;
  gm->LoadBuffet();
  // The body is removed by the end of the next frame, after which the reference to it tests false.
  Frames(1);
  EXPECT_FALSE(body) << "the beaten boss's body goes";
  EXPECT_FALSE(gm->levelComplete);
  EXPECT_TRUE(countdown->gameObject().activeSelf());
  EXPECT_TRUE(countdown->firstTime);
  EXPECT_TRUE(countdown->buffet);
}

TEST_F(RunFixture, CoinCounterIsPaddedToFourDigitsAndFlashesOnlyWhenItChanges) {
  Build(false);
  ObjectRef t = world.CreateObject("Coins");
  gm->coinsText = t->AddComponent<UiText>();
  auto flash = t->AddComponent<TextFlash>();
  // The flash counter climbs as time passes and drops to 0 on a new flash, so a value above 0.3
  // means that no flash has just begun.
  Seconds(0.5f);  // into its own flash at start (a flash restarts its counter)
  ASSERT_GT(flash->flashCounter, 0.3f);
  gm->UpdateCoins();
  EXPECT_EQ(gm->coinsText->text, "0000");
  EXPECT_GT(flash->flashCounter, 0.3f) << "0000 again is no news";
  // One kill lifts the coins from 0 to 10, which the four-digit padding shows as 0010.
  gm->AddKill();
  EXPECT_EQ(gm->coinsText->text, "0010");
  EXPECT_EQ(flash->flashCounter, 0.0f) << "a new figure flashes";
  gm->SetGameOver(true);
  gm->AddKill();
  EXPECT_EQ(stats->killCount, 1) << "kills after death do not count";
}

}  // namespace
}  // namespace zz::test
