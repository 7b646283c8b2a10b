/*
 * Holds the running state of one level and the calls through which other code reports into it.
 * Kills, donuts, throws and finished spawns come in as counts and flags, and short inline reads
 * hand that state back to whoever asks. The end of the level is judged from playCounter against
 * playTime, or from the boss once bossArrived is set. The fields are public, so a change made from
 * outside takes effect without passing through a method, and fields that belong together must be
 * changed together.
 */
#pragma once
// Drives one level from the opening count to the clear, the game over or the next buffet round: the
// play timer and progress bar, spawning on and off, pause, stalls, the doughjutsu speed-up, the end
// screens and the scene loads that leave the level.
#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/run/run_ports.h"

namespace zz {

// Forward declarations are enough while this header only names these two classes inside Ref; a
// source file that calls into them needs their full headers.
class Countdown;
class Transition;

class GameManager : public Component {
 public:
  // ---- scene values ---------------------------------------------------------------------------
  int levelIndex = 0;
  bool testing = false;  // losing focus does not pause
  float hardDonutSpawn = 2.0f;
  float hardEnemySpawn = 3.0f;
  float hardSpeed = 6.0f;
  float playCounter = 0.0f;
  // TimeOver compares playCounter with this on each call, so changing it in mid-level moves the
  // end at once, and 0 makes the time over from the start.
  float playTime = 60.0f;
  int shurikensHit = 0;
  int shurikensThrown = 0;
  int totalDonuts = 0;
  int totalVulnEnemies = 0;
  // An ObjectRef stands for a whole object that can be switched on or off, a Ref for one
  // component. Either can be empty, so test it before use.
  ObjectRef flag;
  int currCoins = 0;
  Ref<UiText> coinsText;
  ObjectRef coinsImg;
  int prevDist = 0;
  int currDist = 0;
  Ref<ForegroundControl> foregroundSpawner;
  Ref<BuffetControl> buffetManager;
  int buffetScore = 0;
  bool buffet = false;
  bool goToNextLevel = false;
  int dayTime = 0;
  ObjectRef startDialogue;
  ObjectRef gameOverSign;
  ObjectRef victorySign;
  float jutsuSettingSpeed = 0.0f;
  ObjectRef quitConfirmation;
  ObjectRef resetConfirmation;
  bool jutsuOn = false;
  float jutsuMult = 2.0f;
  ObjectRef jutsuScreen;
  bool tutorial = false;
  bool checkedStatus = false;
  float gameOverCounter = 0.0f;
  float gameOverTime = 2.0f;
  bool loaded = false;
  float nextCounter = 0.0f;
  float nextTime = 2.5f;
  bool foodComplete = false;
  bool enemyComplete = false;
  // Separate from levelComplete: GetLevelComplete does not look at this flag.
  bool complete = false;
  std::string faction;
  Ref<SceneryControl> setting;
  // GetOgSettingSpeed returns this field, while the doughjutsu has jutsuSettingSpeed for itself.
  // Writing a boosted speed here would lose the pace that callers take as the original.
  float levelSpeed = 0.0f;
  Ref<RunPlayerControl> player;
  ObjectRef zadozizHandle;  // the hero on the end screen
  float levelCompleteCounter = 0.0f;
  float levelCompleteTime = 0.5f;
  Ref<Transition> transition;
  Ref<OptionsControl> optionsManager;
  // The buttons, the images and the picture names below keep one order: sound, music, vibration. A
  // further option needs an entry in each group.
  Ref<Button> sfxButton, bgmButton, vibrationButton;
  Ref<UiImage> sfxImage, bgmImage, vibrationImage;
  std::string sfxOnPicture = "ui/icon_sound", sfxOffPicture = "ui/icon_sound_off";
  std::string bgmOnPicture = "ui/icon_music", bgmOffPicture = "ui/icon_music_off";
  std::string vibrationOnPicture = "ui/icon_vibrate", vibrationOffPicture = "ui/icon_vibrate_off";
  bool stalling = false;
  float stallTime = 0.0f;
  float stallScale = 0.0f;
  ObjectRef pauseButton;
  Ref<RunStatistics> statManager;
  Ref<EnemySpawnControl> enemyManager;
  Ref<FoodSpawnControl> foodManager;
  // Both sizes start at 30 by 30, so they differ before and after the countdown only if one of
  // them is set to something else.
  Vec2 preCountdownDimensions{30.0f, 30.0f};
  Vec2 postCountdownDimensions{30.0f, 30.0f};
  ObjectRef countdown;
  Ref<Countdown> countdownScript;
  bool levelComplete = false;
  ObjectRef levelCompleteScreen;
  Ref<Slider> progressBar;
  ObjectRef gameControls;
  ObjectRef pauseMenu;
  bool paused = false;
  bool gameOver = false;
  bool bossLevel = false;
  bool bossArrived = false;  // a boss level's boss has spawned: its fight, not the timer, ends the level
  ObjectRef gameOverScreen;
  // Held as an EndScreenControl, so this header does not depend on the class that animates the end
  // screen.
  Ref<EndScreenControl> gameOverEffects;
  ObjectRef bossHealth;
  Ref<UiImage> bossHealthBG;
  std::vector<std::string> bossBGs;
  Ref<Slider> bossSlider;
  float buffetCurrGoal = 0.0f;
  float buffetTotalGoal = 0.0f;
  float buffetBossValue = 100.0f;
  Ref<ReviveOffer> reviveScreen;
  bool revived = false;
  std::vector<ObjectRef> foregroundObjects;
  Ref<UiText> buffetHiScore;
  int currAYCBHiScoreProgress = 0;
  Ref<BoxCollider2D> coll;

  static constexpr int kCoinDigits = 4;

  // ---- reports from the run ---------------------------------------------------------------------
  void AddKill();
  void AddKill(int killValue);
  void GetDonut();
  void IncHits();
  void IncThrown();
  // Only raises the count and creates nothing, so it has to be called once per donut; a missed or
  // doubled call skews any share worked out from the total.
  void SpawnDonut() { ++totalDonuts; }
  void SpawnVulnEnemy() { ++totalVulnEnemies; }
  // The limit is inclusive: with a playTime of 60, a counter of 59.9 is still running and 60 is
  // over. It looks at time alone, so on a boss level BossArrived matters as well.
  bool TimeOver() const { return playCounter >= playTime; }
  bool BossArrived() const { return bossArrived; }
  // Stores the flag and does nothing more. Food and enemies report separately, and passing false
  // takes a report back.
  void SetFoodComplete(bool status) { foodComplete = status; }
  void SetEnemyComplete(bool status) { enemyComplete = status; }
  void Stall(float seconds, float scale);

  // ---- doughjutsu -------------------------------------------------------------------------------
  void ActivateJutsu();
  void DeactivateJutsu();
  void UpdateJutsuSettingSpeed();

  // ---- death and revive -------------------------------------------------------------------------
  void SetGameOver(bool status);
  void ToggleReviveScreen(bool on);
  void CalculatePostReviveCoins();
  void Revive();
  void GameOver();
  void BossSpawned();

  // ---- reads ------------------------------------------------------------------------------------
  bool GetLevelComplete() const { return levelComplete; }
  bool GetPaused() const { return paused; }
  bool GetGameOver() const { return gameOver; }
  bool GetBuffetTransition() const;
  bool GetVibrateOn() const;
  int GetCoins() const;
  float GetOgSettingSpeed() const { return levelSpeed; }
  // Returns a reference to the member, not a copy: it shows later changes and must not be kept
  // longer than this manager lives.
  const std::string& GetFaction() const { return faction; }
  // The defaults ask for no overlap and no delay. A caller that wants a delay must spell out
  // overlap too, because it comes first.
  void PlaySound(int index, bool overlap = false, float delay = 0.0f);

  // ---- pause and leaving ------------------------------------------------------------------------
  void Pause();
  void Pause(bool isPaused);
  void Restart();
  void NextStage();
  void NextLevel();
  void LoadScene(int sceneIndex);
  void GoHome();
  void Quit(bool shop);
  void ForceComplete();
  void ToggleQuitConfirmation(bool on);
  void ToggleResetConfirmation(bool on);
  void LevelClear();
  void SaveClear();
  void UpdateStats();
  void UpdateCoins();

  // ---- buffet hand-over -------------------------------------------------------------------------
  void SetDifficulty(float newPlayTime, float enemySpeed, float donutSpeed, float bgSpeed,
                     const std::vector<Prefab>& enemies, Ref<SceneryControl> newSetting,
                     const std::vector<Prefab>& fgSet, const Prefab* boss, int bossIndex, int timeOfDay);
  void EndBuffetRound();
  void LoadBuffet();

  // ---- lifecycle --------------------------------------------------------------------------------
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool pausedApp) override;

 private:
  Sequence StallSequence(float seconds, float scale);
  void ReportMission(MissionGoal goal, int amount);
  void CheckStatus();
  void UpdateSpawningAndTimer();
  void UpdatePlayCounter();
  void UpdateProgressBar();
  void ShowOptionStates();
  void FocusChanged();
  bool CountdownActive() const;
  bool CountdownInFirstCount() const;
  void ToggleSpawning(bool enemies, bool food);
  void SetPlayAreaSize(Vec2 size);
  void ClearBoss();
  void UpdateBuffet();
  void Unpause();
  // Escape and Android back pause only where the pause button could be pressed.
  bool CanPause() const;
  void FlashCoins();
  // Adds the level score to the coins and reports it.
  void FinishStats();
};

}  // namespace zz
