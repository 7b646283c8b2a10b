#pragma once
// The level's enemy spawner (tag "Enemy Manager"): enemies come on a fixed rhythm while play runs,
// the boss takes over once the play time is out, and the level may end once every enemy is gone.
#include <vector>

#include "game/run/run_ports.h"

namespace zz {

class GameManager;

class EnemyManager : public EnemySpawnControl {
 public:
  bool onlyOne = false;  // tutorial: next one only when the screen is clear
  float tutorialCounter = 0.0f;
  float tutorialTime = 1.0f;
  bool nonRepeating = false;
  bool spawning = false;  // set every frame by the level run
  bool tutorial = false;
  bool tutorialSpawning = false;
  int prevSpawn = -1;
  ObjectRef bossTaunt;
  std::vector<Prefab> possibleEnemies;
  std::vector<Prefab> tutorialEnemies;
  std::vector<ObjectRef> spawnedEnemies;
  float ogSpawnTime = 3.0f;
  float spawnCounter = 0.0f;
  float spawnTime = 3.0f;
  Ref<GameManager> gameManager;
  bool bossSpawned = false;
  bool ready = false;  // set by the boss when ordinary enemies may come again
  Prefab boss;
  float bossDelayCounter = 0.0f;
  float bossDelayTime = 1.0f;
  ObjectRef tmpBoss;

  // ---- the level run's port -----------------------------------------------------------------
  void SetOgSpawnTime(float seconds) override;
  void ChangeOgSpeed(float factor) override;
  void SetSpawning(bool on) override { spawning = on; }
  void SetEnemies(const std::vector<Prefab>& enemies) override;
  void SetBoss(const Prefab& newBoss) override;
  void ForgetBoss() override;
  void ClearScreen() override;
  void Revive() override;

  // ---- boss and tutorial --------------------------------------------------------------------
  const Prefab& GetBoss() const { return boss; }
  ObjectRef GetTmpBoss() const { return tmpBoss; }
  void SetTmpBoss(ObjectRef newBoss);
  void SetReady(bool isReady) { ready = isReady; }
  bool CheckClear() const;
  void TutorialClear();

  void Start() override;
  void Update() override;

 private:
  void OrdinarySpawn(float dt);
  void TutorialSpawn(float dt);
  void SpawnBoss();
  int PickIndex(int count);
  void Track(ObjectRef enemy);
};

}  // namespace zz
