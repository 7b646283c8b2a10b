#pragma once
// A boss's hit points: its bar in the run canvas, what hurts it and how often, the kill credit, and its
// death, which records the defeat, reports achievements and starts the death sequence.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/ui/slider.h"

namespace zz {

class GameManager;
class KingVeradade;

class BossHealth : public Component {
 public:
  int bossIndex = 0;  // 0 Sushi Vav, 1 Rovavov Doda, 2 Dode, 3 Vuvi, 4 King Veradade
  Ref<KingVeradade> kingVeradade;  // set on the king's knights: their fall is reported to him
  int bossHealthSegmentIndex = 0;  // which child of the "BossHealth" bar object is this boss's bar
  bool grey = false;
  Ref<GameManager> gameManager;
  int killValue = 0;
  ObjectRef flashObject;  // flashes on kunai hits; the boss itself when empty
  Prefab death;           // the death sequence (carries BossDeath)
  bool filled = false;
  float fillCounter = 0.0f;
  float fillTime = 1.0f;
  ObjectRef player;
  Ref<Slider> bossHealth;
  ObjectRef fill;
  int currHealth = 0;
  int maxHealth = 1;
  float vulnerableCounter = 0.0f;
  float vulnerableTime = 0.5f;
  bool noHealthBar = false;
  std::string bossName;  // for the trace

  void TakeDamage(int damage);
  void Die();
  void CheckHealth();
  void FillHealth(float dt);
  void ClearAttacks();
  void UpdateProgress();
  bool IsDead() const { return dead_; }
  int Credited() const { return credited_; }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(const Contact& contact) override;

 private:
  void Flash();
  void ShowValue(float value);
  void TraceHealth();

  int dealt_ = 0;     // damage taken so far
  int credited_ = 0;  // kills credited so far
  bool dead_ = false;
};

}  // namespace zz
