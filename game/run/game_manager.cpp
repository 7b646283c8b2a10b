/*
 * Runs one level or buffet round from its start to a clear, a death or a change of scene. Each
 * frame, Update first settles the state in CheckStatus and then lets UpdateSpawningAndTimer decide
 * whether enemies, food and the distance counter may run. Kills, food and hits go to the
 * statistics, whose score comes back through UpdateCoins. Flags such as paused, gameOver,
 * levelComplete and complete steer all of this, and the countdown shares the time scale with the
 * pause code, so the order in which they are set matters.
 */
#include "game/run/game_manager.h"

#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/localization.h"
#include "game/run/countdown.h"
#include "game/run/preference_keys.h"
#include "game/run/transition.h"
#include "game/effects/fade_away.h"
#include "game/effects/text_flash.h"
#include "game/effects/white_flash.h"

namespace zz {

namespace {

// Accepts a null object, so scenes may leave out screens and buttons they do not need.
void Show(ObjectRef o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

// ---- start ---------------------------------------------------------------------------------------

void GameManager::Start() {
  transition = world().FindComponentWithTag<Transition>("Screendoor");
  optionsManager = world().FindComponentWithTag<OptionsControl>("Options Manager");
  if (optionsManager) {
    ShowOptionStates();
    Ref<GameManager> self = SelfAs<GameManager>();
    auto bind = [self](Ref<Button> button, void (OptionsControl::*toggle)()) {
      if (!button) return;
      // With two listeners on a button, one click would toggle the option twice and change
      // nothing.
      button->onClick.RemoveAllListeners();
      // The listener holds a Ref and tests it at each click instead of relying on a plain pointer
      // to this manager.
      button->onClick.AddListener([self, toggle] {
        if (!self || !self->optionsManager) return;
        ((*self->optionsManager).*toggle)();
        self->ShowOptionStates();
      });
    };
    bind(sfxButton, &OptionsControl::ToggleSFX);
    bind(bgmButton, &OptionsControl::ToggleBGM);
    bind(vibrationButton, &OptionsControl::ToggleVibrations);
  }
  statManager = world().FindComponentWithTag<RunStatistics>("Stats Manager");
  if (!enemyManager) enemyManager = world().FindComponentWithTag<EnemySpawnControl>("Enemy Manager");
  if (!foodManager) foodManager = world().FindComponentWithTag<FoodSpawnControl>("Food Manager");
  if (!player) player = world().FindComponentWithTag<RunPlayerControl>("Player");
  if (!setting) setting = world().FindComponentWithTag<SceneryControl>("Setting");
  if (!coll) coll = gameObject().GetComponent<BoxCollider2D>();

  // A buffet leaves its speeds and spawn times to its own manager; any other level takes the hard
  // values set on this object.
  if (buffet) {
    if (buffetManager) buffetManager->StartBuffet();
    if (buffetHiScore) buffetHiScore->gameObject().SetActive(true);
  } else {
    if (enemyManager) enemyManager->SetOgSpawnTime(hardEnemySpawn);
    if (foodManager) {
      foodManager->SetSpawnTime(hardDonutSpawn);
      foodManager->ResetSpawnCounter();
    }
    levelSpeed = hardSpeed;
    if (setting) setting->SetSpeed(hardSpeed);
  }
  // Taken from the world's speed once the level has set it: read before, a story level's ball would
  // stand the world still.
  jutsuSettingSpeed = setting ? setting->speed() * jutsuMult : 0.0f;

  keys::Set(prefs(), keys::kLastLevel, levelIndex);
  prefs().Save();

  if (countdown) countdownScript = countdown->GetComponent<Countdown>();
  Show(pauseButton, true);

  currAYCBHiScoreProgress = keys::Get(prefs(), keys::kAYCBHiScore);
  if (buffetHiScore)
    buffetHiScore->text = Localization::Get(world()).Translate("leaderboard-5") + ": " +
                          std::to_string(currAYCBHiScoreProgress);
}

void GameManager::ShowOptionStates() {
  if (!optionsManager) return;
  if (sfxImage) sfxImage->picture = optionsManager->sfxOn() ? sfxOnPicture : sfxOffPicture;
  if (bgmImage) bgmImage->picture = optionsManager->bgmOn() ? bgmOnPicture : bgmOffPicture;
  if (vibrationImage) vibrationImage->picture = optionsManager->vibrationOn() ? vibrationOnPicture : vibrationOffPicture;
}

// ---- each frame ----------------------------------------------------------------------------------

void GameManager::Update() {
  // Leaving a pause is possible even when CanPause would refuse to start one, so the player cannot
  // get stuck in the menu.
  if ((input().GetKeyDown(Key::Escape) || input().GetKeyDown(Key::Back)) && (paused || CanPause())) Pause();

  // A requested stall waits here while the player is in slow motion, and the stalling flag keeps a
  // second sequence from starting on top of the first.
  if (stallTime > 0.0f && !stalling && !(player && player->InSlowMotion())) StartSequence(StallSequence(stallTime, stallScale));

  // Without a manager for a side, that side has nothing left on screen once the time is up.
  if (!enemyManager) enemyComplete = TimeOver();
  if (!foodManager) foodComplete = TimeOver();

  // Runs before the spawning step, so a level completed in this frame stops its timer and spawners
  // in the same frame.
  CheckStatus();
  UpdateSpawningAndTimer();
}

// Waits in real seconds, because the scale may be so low that scaled time hardly moves. Clearing
// stallTime at the end keeps Update from starting the stall again; a Stall request made in the
// meantime is dropped with it.
Sequence GameManager::StallSequence(float seconds, float scale) {
  stalling = true;
  time().SetTimeScale(scale);
  co_await WaitRealSeconds{seconds};
  time().SetTimeScale(1.0f);
  stallTime = 0.0f;
  stalling = false;
}

// Handles one of three situations: a level whose end is reached, a level still in play or paused,
// and a death waiting for its follow-up. A finished level first waits levelCompleteTime, then
// shows the complete screen for nextTime, and only then moves on.
void GameManager::CheckStatus() {
  float dt = time().deltaTime();
  if (!gameOver) {
    // A boss level runs its timer like any other until the boss arrives; from then on its cutscene ends it.
    bool over = (playCounter >= playTime && !bossArrived) || (bossLevel && complete);
    if (over) {
      bool endScreenShowing = gameOverScreen && gameOverScreen->activeSelf();
      // When the time is up, both sides must also have reported completion. The complete flag
      // skips that wait, but not while the end screen is showing.
      if ((foodComplete && enemyComplete) || (complete && !endScreenShowing)) {
        levelCompleteCounter += dt;
        if (levelCompleteCounter >= levelCompleteTime) {
          levelComplete = true;
          if (nextCounter >= nextTime && !loaded) {
            Show(levelCompleteScreen, false);
            if (buffet) {
              LoadBuffet();
            } else {
              if (player) player->SetClear(true);
              if (goToNextLevel)
                NextLevel();
              else
                LevelClear();
              // Keeps later frames from loading or clearing again, and from bringing back the
              // complete screen that LevelClear has hidden. SetDifficulty resets it for a new
              // round.
              loaded = true;
            }
          } else if (!loaded || buffet) {
            Show(pauseButton, false);
            Show(levelCompleteScreen, true);
          }
          nextCounter += dt;
        }
      }
    } else {
      if (!paused) {
        Show(pauseMenu, false);
      } else if (!levelComplete) {
        // Repeated on each paused frame, so another writer of the time scale, such as a stall
        // ending during the pause, cannot leave the game running.
        time().SetTimeScale(0.0f);
        Show(pauseMenu, true);
      }
    }
  } else if (!checkedStatus) {
    // Real time, since a death may have slowed or stopped the game clock.
    gameOverCounter += time().unscaledDeltaTime();
    if (gameOverCounter >= gameOverTime) {
      // The first death gets the revive offer. The revived flag survives both Revive and
      // SetDifficulty, so a later death goes directly to the end screen.
      if (revived) {
        GameOver();
      } else {
        revived = true;
        ToggleReviveScreen(true);
      }
      checkedStatus = true;
    }
  }
}

// Requires a visible pause button and, where there is a screen door, one that is open and not
// already leading to another scene.
bool GameManager::CanPause() const {
  if (!pauseButton || !pauseButton->activeInHierarchy()) return false;
  return !transition || (transition->opened && !transition->loadingNextScene);
}

bool GameManager::CountdownActive() const { return countdown && countdown->activeInHierarchy(); }

// Excludes the resume count, during which firstTime is false: spawning and the distance counter go
// on then, at the speed the countdown allows.
bool GameManager::CountdownInFirstCount() const { return CountdownActive() && countdownScript && countdownScript->firstTime; }

void GameManager::ToggleSpawning(bool enemies, bool food) {
  if (enemyManager) enemyManager->SetSpawning(enemies);
  if (foodManager) foodManager->SetSpawning(food);
}

void GameManager::SetPlayAreaSize(Vec2 size) {
  // Called each frame, so an unchanged size is not written to the collider again.
  if (coll && coll->size() != size) coll->SetSize(size);
}

void GameManager::UpdateSpawningAndTimer() {
  bool stopped = gameOver || paused || levelComplete || CountdownInFirstCount() || tutorial;
  if (stopped) {
    // True for any stop except a tutorial with no count running. In that one case only the food
    // spawner is touched, and the enemy spawner keeps its last setting.
    if (!tutorial || CountdownActive()) {
      SetPlayAreaSize(preCountdownDimensions);
      ToggleSpawning(false, false);
    } else if (foodManager) {
      foodManager->SetSpawning(true);  // the tutorial feeds the player
    }
    return;
  }
  SetPlayAreaSize(postCountdownDimensions);
  ToggleSpawning(true, true);
  UpdatePlayCounter();
  UpdateProgressBar();
}

// Distance is the whole part of playCounter. A step from 11.98 to 12.01 raises currDist from 11 to
// 12 and reports once; frames within the same second report nothing. A counter set back to zero
// lowers currDist without a report, and counting goes on from there.
void GameManager::UpdatePlayCounter() {
  if (bossArrived) return;
  // CalculatePostReviveCoins also calls this method, bypassing the stops in
  // UpdateSpawningAndTimer, so the opening count is checked here again.
  if (!CountdownInFirstCount()) playCounter += time().deltaTime() * (jutsuOn ? jutsuMult : 1.0f);
  playCounter = std::min(playCounter, playTime);
  prevDist = currDist;
  currDist = static_cast<int>(playCounter);
  if (currDist > prevDist) {
    // In a buffet, earlier rounds are added: 60 from finished rounds and 12 in this one are
    // reported as 72.
    if (statManager)
      statManager->SetDistance(buffet ? currDist + static_cast<int>(buffetCurrGoal) : currDist);
    UpdateCoins();
  }
}

void GameManager::UpdateProgressBar() {
  if (!progressBar) return;
  if (buffet) {
    // The lower bound keeps the bar's maximum above zero before a goal has been set.
    progressBar->SetMaxValue(std::max(buffetTotalGoal, 0.0001f));
    progressBar->SetValue(buffetCurrGoal);
  } else if (bossArrived) {
    if (bossSlider) progressBar->SetValue(bossSlider->value());
  } else {
    progressBar->SetValue(playCounter);
  }
}

void GameManager::UpdateCoins() {
  const int shown = currCoins;
  if (statManager) currCoins = statManager->LevelScore();
  // A beaten record is saved at once, not at the end of the run, so leaving in the middle of a
  // round keeps it.
  if (buffet && currCoins > currAYCBHiScoreProgress) {
    currAYCBHiScoreProgress = currCoins;
    keys::Set(prefs(), keys::kAYCBHiScore, currAYCBHiScoreProgress);
    prefs().Save();
    if (buffetHiScore) {
      buffetHiScore->text = Localization::Get(world()).Translate("leaderboard-5") + ": " +
                            std::to_string(currAYCBHiScoreProgress);
      if (auto flash = buffetHiScore->gameObject().GetComponent<TextFlash>()) flash->Flash();
    }
  }
  if (coinsText) {
    char buf[16];
    // Pads with leading zeros to kCoinDigits: at a width of 5, 42 would read 00042. A negative
    // score shows as zero, and snprintf cuts off whatever does not fit the buffer.
    std::snprintf(buf, sizeof buf, "%0*d", kCoinDigits, std::max(0, currCoins));
    coinsText->text = buf;
  }
  // The counter flashes when its figure changes, not every time it is looked at.
  if (currCoins != shown) FlashCoins();
}

void GameManager::FlashCoins() {
  if (coinsText)
    if (auto flash = coinsText->gameObject().GetComponent<TextFlash>()) flash->Flash();
  if (coinsImg)
    if (auto white = coinsImg->GetComponent<WhiteFlash>()) white->SelfFlashWhite();
}

// ---- reports -------------------------------------------------------------------------------------

void GameManager::ReportMission(MissionGoal goal, int amount) {
  // Looked up for each report; in a scene without the missions object the report is simply
  // dropped.
  if (auto missions = world().FindComponentWithTag<MissionProgress>("Daily Missions Manager"))
    missions->ReportProgress(goal, amount);
}

// Counts a single kill, in buffets too, but not during the tutorial.
void GameManager::AddKill() {
  if (gameOver || tutorial || levelComplete) return;
  if (statManager) statManager->AddKills(1);
  ReportMission(MissionGoal::Kills, 1);
  UpdateCoins();
}

// Counts a kill worth several and does not count in a buffet, unlike the version without an
// argument.
void GameManager::AddKill(int killValue) {
  if (gameOver || buffet || levelComplete) return;
  if (statManager) statManager->AddKills(killValue);
  ReportMission(MissionGoal::Kills, killValue);
  UpdateCoins();
}

void GameManager::GetDonut() {
  if (gameOver || levelComplete) return;
  if (statManager) statManager->AddDonut();
  ReportMission(MissionGoal::Food, 1);
  UpdateCoins();
}

void GameManager::IncHits() {
  if (CountdownActive() || levelComplete) return;
  // Counted before the gameOver test, so a throw still in flight at the death can raise the
  // accuracy figure while the score stays as it was. IncThrown has no gameOver test either, which
  // keeps the two sides comparable.
  ++shurikensHit;
  if (gameOver) return;
  if (statManager) statManager->AddHit();
  UpdateCoins();
}

void GameManager::IncThrown() {
  if (CountdownActive() || levelComplete) return;
  ++shurikensThrown;
}

// Only records the request; Update starts the sequence on a later pass. A request made during a
// pause is ignored.
void GameManager::Stall(float seconds, float scale) {
  if (paused) return;
  stallTime = seconds;
  stallScale = scale;
}

// ---- doughjutsu ----------------------------------------------------------------------------------

void GameManager::ActivateJutsu() {
  // The enemy speed is changed by a factor, not set. With a factor of 2, a second activation would
  // make it 4, and the single deactivation would bring it back only to 2.
  if (jutsuOn) return;
  jutsuOn = true;
  Show(jutsuScreen, true);
  if (setting) setting->SetSpeed(jutsuSettingSpeed);
  if (enemyManager) enemyManager->ChangeOgSpeed(jutsuMult);
  if (foodManager) {
    // Food must arrive faster to match the faster world: 3 seconds at a factor of 2 become 1.5.
    // DeactivateJutsu multiplies by the same factor, so both places have to change together.
    foodManager->SetSpawnTime(foodManager->GetOgSpawnTime() / jutsuMult);
    foodManager->ResetSpawnCounter();
  }
  if (foregroundSpawner) {
    // The list is kept until DeactivateJutsu, which makes these same sprites visible again. The
    // spawner is switched off as well, or new foreground objects would appear in the meantime.
    foregroundObjects = world().FindAllWithTag("Foreground");
    for (ObjectRef o : foregroundObjects)
      if (auto s = o->GetComponent<Sprite>()) s->visible = false;
    foregroundSpawner->SetEnabled(false);
  }
}

void GameManager::DeactivateJutsu() {
  if (!jutsuOn) return;
  jutsuOn = false;
  Show(jutsuScreen, false);
  if (setting) setting->SetSpeed(levelSpeed);
  if (enemyManager) enemyManager->ChangeOgSpeed(1.0f / jutsuMult);
  if (foodManager) {
    foodManager->SetSpawnTime(foodManager->GetOgSpawnTime() * jutsuMult);
    foodManager->ResetSpawnCounter();
  }
  if (enemyManager) enemyManager->ClearScreen();
  // Objects may have been destroyed since the list was taken, hence the check on each entry.
  for (ObjectRef o : foregroundObjects)
    if (o)
      if (auto s = o->GetComponent<Sprite>()) s->visible = true;
  foregroundObjects.clear();
  if (foregroundSpawner) foregroundSpawner->SetEnabled(true);
}

// Multiplies whatever speed the scenery has now, so call it while the world runs at normal speed
// and not during the jutsu.
void GameManager::UpdateJutsuSettingSpeed() {
  levelSpeed = hardSpeed;
  jutsuSettingSpeed = (setting ? setting->speed() : 0.0f) * jutsuMult;
}

// ---- death and revive ----------------------------------------------------------------------------

void GameManager::SetGameOver(bool status) {
  if (optionsManager) optionsManager->SetFade(-1, true, false);
  // Passing false only drops the flag; the full return to play is in Revive.
  if (!status) {
    gameOver = false;
    return;
  }
  // Stops the world and the count at once, while the revive offer or end screen follows from
  // CheckStatus after gameOverTime.
  gameOver = true;
  if (setting) setting->StopAll();
  Show(countdown, false);
}

void GameManager::ToggleReviveScreen(bool on) {
  if (!reviveScreen) {
    // No revive offer in this scene: the death goes straight to the end screen.
    if (on) GameOver();
    return;
  }
  if (on) reviveScreen->SetStartCoins(currCoins);
  reviveScreen->gameObject().SetActive(on);
}

void GameManager::GameOver() {
  // The offer's close button and its time-out can both land in one frame: one end screen.
  if (!gameOver || (gameOverScreen && gameOverScreen->activeSelf())) return;
  world().trace().Emit("gameover", {{"level", levelIndex}});
  Show(startDialogue, false);
  if (progressBar) {
    if (buffet) {
      // The current round must be added before UpdateStats below, which reports buffetCurrGoal as
      // the distance.
      buffetCurrGoal += playCounter;
      progressBar->SetMaxValue(std::max(buffetTotalGoal, 0.0001f));
      progressBar->SetValue(buffetCurrGoal);
      if (buffetManager && statManager) buffetManager->AYCBProgressSave(statManager->donuts(), statManager->kills());
    } else if (bossArrived && bossSlider) {
      progressBar->SetMaxValue(bossSlider->maxValue());
      // Shows the damage done, not the health left: a boss with 30 of 100 remaining fills the bar
      // to 70.
      progressBar->SetValue(bossSlider->maxValue() - bossSlider->value());
    } else {
      progressBar->SetMaxValue(playTime);
      progressBar->SetValue(playCounter);
    }
  } else if (buffet && buffetManager && statManager) {
    buffetCurrGoal += playCounter;
    buffetManager->AYCBProgressSave(statManager->donuts(), statManager->kills());
  }
  UpdateStats();
  FinishStats();
  Show(pauseButton, false);
  if (gameOverEffects) gameOverEffects->SetSuccess(false);
  Show(gameControls, true);
  Show(gameOverScreen, true);
  Show(gameOverSign, true);
  Show(victorySign, false);
  gameOverCounter = 0.0f;
}

void GameManager::FinishStats() {
  if (!statManager) return;
  // Read before FinishLevel, so the trace carries the score as it stood before that call.
  int score = std::max(statManager->LevelScore(), 0);
  statManager->FinishLevel();
  world().trace().Emit("score", {{"level", levelIndex}, {"score", score}, {"coins", statManager->GetCoins()}});
}

// Charges the revive and sets a run past its midpoint back to half. With a playTime of 61 and a
// counter of 47.8, the bonus is 47 - 30 = 17 and the counter becomes 30.5, so 17 and the whole
// part 30 still make 47. Before the midpoint, and on boss levels, the counter stays.
void GameManager::CalculatePostReviveCoins() {
  if (statManager) statManager->ChargeRevive();
  if (!bossLevel && playCounter >= playTime * 0.5f) {
    // Whole seconds on both sides, so the bonus and the new counter add up to the distance run.
    const float half = playTime * 0.5f;
    const int bonus = static_cast<int>(std::floor(playCounter)) - static_cast<int>(std::floor(half));
    if (statManager) statManager->SetReviveDistanceDifference(std::max(bonus, 0));
    playCounter = half;
  }
  // With currDist left at 47, UpdatePlayCounter would see no gain and report nothing; from zero it
  // reports the new distance immediately.
  prevDist = 0;
  currDist = 0;
  UpdatePlayCounter();
  if (reviveScreen) reviveScreen->SetFinalCoins(statManager ? statManager->LevelScore() : currCoins);
}

void GameManager::Revive() {
  if (!gameOver) return;  // the revive of this death already ran
  world().trace().Emit("revive", {{"cost", statManager ? statManager->GetRevivePenalty() : 0}});
  UpdateCoins();
  gameOverCounter = 0.0f;
  complete = false;
  // Lets CheckStatus handle the next death; left set, that death would bring up no screen.
  checkedStatus = false;
  gameOver = false;
  ToggleReviveScreen(false);
  if (player) {
    // The object is switched on before the player's own Revive runs on it.
    player->gameObject().SetActive(true);
    player->Revive();
  }
  if (optionsManager) optionsManager->RestartBGM();
  if (enemyManager) {
    enemyManager->ClearScreen();
    enemyManager->Revive();
  }
  levelSpeed = hardSpeed;
  // Sets the scenery moving again after the StopAll in SetGameOver.
  if (setting) setting->SetSpeed(hardSpeed);
}

void GameManager::BossSpawned() {
  // Stays false on a level without a boss. Once true, it freezes playCounter, and the level can
  // then end only through the complete flag.
  bossArrived = bossLevel;
  if (progressBar) progressBar->gameObject().SetActive(false);
  Show(bossHealth, true);
}

// ---- reads ---------------------------------------------------------------------------------------

bool GameManager::GetBuffetTransition() const { return levelComplete || CountdownInFirstCount(); }
bool GameManager::GetVibrateOn() const { return optionsManager && optionsManager->vibrationOn(); }
int GameManager::GetCoins() const { return statManager ? statManager->LevelScore() : 0; }

void GameManager::PlaySound(int index, bool overlap, float delay) {
  if (optionsManager) optionsManager->PlaySound(index, overlap, delay);
}

// ---- pause ---------------------------------------------------------------------------------------

void GameManager::Pause() {
  if (gameOver) return;
  // Switches between the two states, so callers that need a definite one use the version with an
  // argument.
  paused = !paused;
  world().trace().Emit("pause", {{"on", paused}});
  if (paused) {
    time().SetTimeScale(0.0f);
    Show(pauseMenu, true);
    if (CountdownActive() && countdownScript) {
      if (countdownScript->countdownSound) countdownScript->countdownSound->Pause();
      // Removes a resume count, so the next unpause starts a fresh one from four; an opening count
      // stays and continues where it stopped. The paused flag must already be set here, because
      // the countdown's OnDisable asks GetPaused and would otherwise set the time scale to 1.
      if (!countdownScript->firstTime) countdown->SetActive(false);
    }
  } else {
    Unpause();
  }
  if (countdownScript) countdownScript->Pause(paused);
}

// One rule for the button, Escape and the scene controls: once the doughnut tutorial is done and the
// opening count is over, the resume count brings time back; otherwise time returns at once.
void GameManager::Unpause() {
  Show(pauseMenu, false);
  if (player) player->CancelThrow();
  bool tutorialDone = keys::Get(prefs(), keys::kTutorial2Done) == 1;
  bool resumeCount = tutorialDone && !tutorial && !CountdownInFirstCount() && countdownScript;
  // With a resume count the scale is left alone, since the countdown raises it from 0 to 1 over
  // four real seconds.
  if (!resumeCount) time().SetTimeScale(1.0f);
  if (CountdownActive()) {
    if (countdownScript && countdownScript->countdownSound) countdownScript->countdownSound->UnPause();
  } else if (resumeCount) {
    // Must come before SetActive: it sets the countdown's unpaused flag, without which OnEnable
    // would put time straight back to full speed.
    countdownScript->UnPause();
    countdown->SetActive(true);
  }
}

// Asking for the state the game is already in does nothing, so repeated calls are harmless.
void GameManager::Pause(bool isPaused) {
  if (gameOver) return;
  if (isPaused) {
    if (paused) return;
    Pause();
    return;
  }
  if (!paused) return;
  paused = false;
  world().trace().Emit("pause", {{"on", false}});
  Unpause();
}

void GameManager::FocusChanged() {
  // During a tutorial, after a death or once the level is complete, switching away does not open
  // the pause menu.
  if (testing || gameOver || levelComplete || tutorial) return;
  if (!player || !player->gameObject().activeInHierarchy()) return;
  // Focus and the application pause both arrive for one switch away; the first one pauses.
  if (paused) return;
  // Pause() toggles, so without the check above the second event would resume the game.
  Pause();
}

void GameManager::OnApplicationFocus(bool) { FocusChanged(); }
void GameManager::OnApplicationPause(bool) { FocusChanged(); }

// ---- leaving -------------------------------------------------------------------------------------

void GameManager::LoadScene(int sceneIndex) {
  // A pause or a death can leave the scale at 0, and it would carry over into the transition and
  // the next scene.
  time().SetTimeScale(1.0f);
  if (transition)
    transition->NextScene(sceneIndex);
  else
    world().LoadScene(sceneIndex);
}

void GameManager::Restart() { LoadScene(world().currentScene()); }
void GameManager::NextStage() { LoadScene(world().currentScene() + 1); }
void GameManager::NextLevel() { LoadScene(world().currentScene() + 1); }

void GameManager::Quit(bool shop) {
  if (gameOverEffects) gameOverEffects->InstantText();
  time().SetTimeScale(1.0f);
  if (transition)
    transition->GoShop(shop);
  else
    world().LoadScene(1);
}

void GameManager::GoHome() {
  // Quit sets time running again while the player is still in the scene, so he is made immune
  // beforehand.
  if (player) player->SetImmune(true);
  Quit(false);
}

// Takes the same two exits as CheckStatus. Moving to the next level skips LevelClear, and with it
// the saved clear and the end screen.
void GameManager::ForceComplete() {
  if (buffet || goToNextLevel)
    NextLevel();
  else
    LevelClear();
}

void GameManager::ToggleQuitConfirmation(bool on) { Show(quitConfirmation, on); }
void GameManager::ToggleResetConfirmation(bool on) { Show(resetConfirmation, on); }

void GameManager::LevelClear() {
  if (auto stages = world().FindComponentWithTag<StageCounter>("DummyFunctions")) stages->IncStage();
  if (progressBar) {
    progressBar->SetMaxValue(1.0f);
    progressBar->SetValue(1.0f);
  }
  // Has to run while complete is still set: for a boss level UpdateStats tests that flag to show
  // the full result, and it is cleared further down.
  UpdateStats();
  SaveClear();
  ReportMission(MissionGoal::Distance, statManager ? statManager->distance() : currDist);
  FinishStats();
  Show(levelCompleteScreen, false);
  if (enemyManager) enemyManager->ClearScreen();
  complete = false;
  Show(pauseButton, false);
  if (gameOverEffects) gameOverEffects->SetSuccess(true);
  Show(gameOverScreen, true);
  Show(victorySign, true);
  Show(gameOverSign, false);
  Show(gameControls, true);
  if (zadozizHandle)
    if (auto anim = zadozizHandle->GetComponent<Animator>()) anim->Play("Celebrate");
  world().trace().Emit("clear", {{"level", levelIndex}});
}

void GameManager::SaveClear() {
  // Clearing level 4 sets the entry for 5 and makes 5 the last level, replacing the value Start
  // stored.
  prefs().SetInt(keys::Cleared(levelIndex + 1), 1);
  keys::Set(prefs(), keys::kLastLevel, levelIndex + 1);
  prefs().Save();
}

void GameManager::UpdateStats() {
  if (!statManager || !gameOverEffects) return;
  int coins = statManager->GetCoins();
  int penalty = statManager->GetRevivePenalty();
  int donuts = statManager->donuts();
  int kills = statManager->kills();
  if (buffet) {
    gameOverEffects->SetStats(buffetCurrGoal, buffetTotalGoal, donuts, totalDonuts, kills, totalVulnEnemies,
                              shurikensHit, shurikensThrown, coins, levelIndex, penalty);
  } else if (bossLevel && complete) {
    gameOverEffects->SetStats(50, 50, donuts, totalDonuts, 50, 50, shurikensHit, shurikensThrown, coins, levelIndex,
                              penalty);
  } else {
    gameOverEffects->SetStats(static_cast<float>(statManager->distance()), playTime, donuts, totalDonuts, kills,
                              totalVulnEnemies, shurikensHit, shurikensThrown, coins, levelIndex, penalty);
  }
}

// ---- buffet --------------------------------------------------------------------------------------

void GameManager::LoadBuffet() {
  if (bossLevel) ClearBoss();
  UpdateBuffet();
}

void GameManager::ClearBoss() {
  if (player) player->RestartRun();
  if (ObjectRef body = world().FindWithTag("BossBody")) {
    if (auto fade = body->GetComponent<FadeAway>())
      fade->Fade();
    else
      world().Destroy(body);
  }
  if (enemyManager) {
    // The boss is forgotten before the spawner is switched on again.
    enemyManager->ForgetBoss();
    enemyManager->gameObject().SetActive(true);
  }
  if (foodManager) foodManager->gameObject().SetActive(true);
}

void GameManager::UpdateBuffet() {
  if (buffetManager) buffetManager->UpdateStage();
  levelComplete = false;
  gameOver = false;
  if (countdownScript) {
    // The countdown's OnDisable cleared this after the previous count. Unless it is set again
    // before the countdown is shown, the new count would pass for a resume count and the round's
    // timer would run during it.
    countdownScript->firstTime = true;
    countdownScript->buffet = true;
  }
  Show(countdown, true);
  if (enemyManager) enemyManager->ClearScreen();
  if (foodManager) foodManager->ClearFood();
}

void GameManager::SetDifficulty(float newPlayTime, float enemySpeed, float donutSpeed, float bgSpeed,
                                const std::vector<Prefab>& enemies, Ref<SceneryControl> newSetting,
                                const std::vector<Prefab>& fgSet, const Prefab* boss, int bossIndex, int timeOfDay) {
  dayTime = timeOfDay;
  Show(pauseButton, true);
  if (buffet) {
    if (ObjectRef z = world().FindWithTag("Zirovir")) world().Destroy(z);
    setting = newSetting;
    // Banks the finished round before its counter is zeroed. After rounds of 60 and 45 seconds the
    // sum is 105, and the total goal grows by each new playTime in the same way.
    buffetCurrGoal += playCounter;
    playCounter = 0.0f;
    playTime = newPlayTime;
    buffetTotalGoal += newPlayTime;
  } else {
    setting = newSetting;
    playCounter = 0.0f;
    playTime = newPlayTime;
  }
  if (enemyManager) enemyManager->SetOgSpawnTime(enemySpeed);
  if (foodManager) {
    foodManager->SetSpawnTime(donutSpeed);
    foodManager->ResetSpawnCounter();
  }
  if (foregroundSpawner) {
    foregroundSpawner->SetFGObjects(fgSet);
    foregroundSpawner->ClearForeground();
  }
  if (enemyManager) enemyManager->SetEnemies(enemies);
  // Both are set because Revive and UpdateJutsuSettingSpeed return to hardSpeed, while
  // DeactivateJutsu returns to levelSpeed.
  hardSpeed = levelSpeed = bgSpeed;
  if (setting) setting->SetSpeed(bgSpeed);
  jutsuSettingSpeed = bgSpeed * jutsuMult;
  // All progress flags fall together; a leftover complete or loaded would end the new round at
  // once or keep it from ending.
  foodComplete = enemyComplete = levelComplete = checkedStatus = complete = loaded = false;
  levelCompleteCounter = nextCounter = 0.0f;
  Show(levelCompleteScreen, false);
  if (progressBar) {
    progressBar->SetMaxValue(std::max(playTime, 0.0001f));
    progressBar->SetValue(playCounter);
  }
  // Both a null pointer and an empty prefab mean a round without a boss.
  bossLevel = boss && *boss;
  bossArrived = false;
  if (enemyManager) enemyManager->SetEnabled(true);
  if (bossLevel) {
    if (enemyManager) enemyManager->SetBoss(*boss);
    Show(bossHealth, true);
    if (bossHealthBG) {
      bossHealthBG->gameObject().SetActive(true);
      // Index 0 or one past the list keeps the present picture.
      if (bossIndex > 0 && bossIndex < static_cast<int>(bossBGs.size())) bossHealthBG->picture = bossBGs[bossIndex];
    }
    // EndBuffetRound adds the same value to buffetCurrGoal, so a defeated boss closes exactly this
    // part of the goal.
    buffetTotalGoal += buffetBossValue;
  } else {
    Show(bossHealth, false);
    if (bossHealthBG) bossHealthBG->gameObject().SetActive(false);
  }
  // UpdateSpawningAndTimer switches food on again once the opening count is over.
  if (foodManager) foodManager->SetSpawning(false);
}

void GameManager::EndBuffetRound() {
  buffetCurrGoal += buffetBossValue;
  // Reported here directly, because UpdatePlayCounter does nothing after the boss has arrived.
  if (statManager) statManager->SetDistance(static_cast<int>(buffetCurrGoal));
  UpdateCoins();
  if (player) player->SetCutscene(false, 4.0f, true);
}

}  // namespace zz
