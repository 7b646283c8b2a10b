#pragma once
// What the level run asks of the components around it. Each is an abstract component that the real
// one derives from (the enemy manager from EnemySpawnControl, and so on), so the run finds it by
// tag and type, works without it when a scene has none, and can be tested on its own.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/audio/audio_source.h"

namespace zz {

// The enemy manager (tag "Enemy Manager").
class EnemySpawnControl : public Component {
 public:
  virtual void SetOgSpawnTime(float seconds) = 0;
  virtual void ChangeOgSpeed(float factor) = 0;
  virtual void SetSpawning(bool on) = 0;
  virtual void SetEnemies(const std::vector<Prefab>& enemies) = 0;
  virtual void SetBoss(const Prefab& boss) = 0;
  virtual void ForgetBoss() = 0;
  virtual void ClearScreen() = 0;
  virtual void Revive() = 0;
};

// The food manager (tag "Food Manager"). The run sets and reads the base interval between spawn
// attempts; the interval already running is the manager's own.
class FoodSpawnControl : public Component {
 public:
  virtual void SetSpawnTime(float seconds) = 0;
  virtual float GetOgSpawnTime() const = 0;
  virtual void ResetSpawnCounter() = 0;
  virtual void SetSpawning(bool on) = 0;
  virtual void ClearFood() = 0;
};

// The player (tag "Player").
class RunPlayerControl : public Component {
 public:
  virtual void SetClear(bool clear) = 0;
  virtual void Revive() = 0;
  virtual void CancelThrow() = 0;
  virtual bool InSlowMotion() const = 0;
  virtual bool InBallMode() const = 0;
  virtual void SetImmune(bool immune) = 0;
  virtual void SetCutscene(bool on, float gravity, bool showPet) = 0;
  virtual void RestartRun() = 0;  // back to the run animation with the pet shown
  // The ball touched an enemy: it bounces off. A player without a ball mode ignores it.
  virtual void DoughjutsuHit() {}
};

// A component kept across scene loads that holds values read from the store. The full reset erases the
// store under it and then asks it to read them again, so nothing from before the reset is shown or
// written back.
class StoredValues {
 public:
  virtual ~StoredValues() = default;
  virtual void ReloadStored() = 0;
};

// The run statistics (tag "Stats Manager").
class RunStatistics : public Component {
 public:
  virtual void AddKills(int kills) = 0;
  virtual void AddDonut() = 0;
  virtual void AddHit() = 0;
  virtual void SetDistance(int distance) = 0;
  // Distance beyond half the level kept at a revive; part of distance() from then on.
  virtual void SetReviveDistanceDifference(int value) = 0;
  virtual int distance() const = 0;  // including the revive's bonus distance
  virtual int donuts() const = 0;
  virtual int kills() const = 0;
  virtual int LevelScore() const = 0;
  virtual int GetCoins() const = 0;           // coins owned
  virtual int GetRevivePenalty() const = 0;   // what the revive of this scene cost, 0 without one
  virtual void FinishLevel() = 0;   // adds the level score to the coins
  virtual void ChargeRevive() = 0;
  // The stored coin total changed outside the run (a purchase or a gift): read it again and show it.
  virtual void ReloadCoins() {}
};

// The options manager (tag "Options Manager"): sound slots, music and the switches.
class OptionsControl : public Component {
 public:
  virtual void PlaySound(int slot, bool overlap, float delay) = 0;
  // The source that plays a sound slot; empty for a slot the list lacks.
  virtual Ref<AudioSource> GetSound(int slot) = 0;
  virtual void SetFade(int fadeInIndex, bool instant, bool restart) = 0;
  virtual void RestartBGM() = 0;
  virtual bool sfxOn() const = 0;
  virtual bool bgmOn() const = 0;
  virtual bool vibrationOn() const = 0;
  virtual void ToggleSFX() = 0;
  virtual void ToggleBGM() = 0;
  virtual void ToggleVibrations() = 0;
  bool GetVibrateOn() const { return vibrationOn(); }
  // Aiming muffles music and sounds while it lasts; stand-ins without a mixer may ignore it.
  virtual void SlowMoOn() {}
  virtual void SlowMoOff() {}
};

// The end screen's logic: medal, count-up, texts.
class EndScreenControl : public Component {
 public:
  virtual void SetStats(float distTravelled, float totalDist, int donutsEaten, int totalDonuts, int enemiesKilled,
                        int totalEnemies, int shurikensHit, int totalShurikens, int coins, int level,
                        int revivePenalty) = 0;
  virtual void SetSuccess(bool success) = 0;
  virtual void InstantText() = 0;
};

// The revive offer shown after the first death in a scene.
class ReviveOffer : public Component {
 public:
  virtual void SetStartCoins(int coins) = 0;
  virtual void SetFinalCoins(int coins) = 0;
};

// The level's scrolling layers (tag "Setting").
class SceneryControl : public Component {
 public:
  virtual void SetSpeed(float speed) = 0;
  virtual float speed() const = 0;
  virtual void StopAll() = 0;
};

// The spawner of decorative foreground pieces.
class ForegroundControl : public Component {
 public:
  virtual void SetFGObjects(const std::vector<Prefab>& objects) = 0;
  virtual void ClearForeground() = 0;
};

// The buffet driver (tag "Buffet Manager").
class BuffetControl : public Component {
 public:
  virtual void StartBuffet() = 0;
  virtual void UpdateStage() = 0;
  virtual void AYCBProgressSave(int donuts, int kills) = 0;
};

// The achievements (tag "Achievements"): progress towards achievement `id` (100 = unlocked), and
// the report of achievement `index` 0-19 that a boss defeat earns.
class AchievementControl : public Component {
 public:
  virtual void ReportProgress(int id, float percent) = 0;
  virtual void ReportAchievement(int index) = 0;
};

// The daily missions (tag "Daily Missions Manager"): what the run did that missions count.
enum class MissionGoal { Kills, Food, Distance };
class MissionProgress : public Component {
 public:
  virtual void ReportProgress(MissionGoal goal, int amount) = 0;
};

// The service facade's host (tag "DummyFunctions"): counts stages towards the review prompt.
class StageCounter : public Component {
 public:
  virtual void IncStage() = 0;
};

}  // namespace zz
