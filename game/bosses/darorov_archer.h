#pragma once
// Darorov's archer on the truck's roof: rises, aims at a point near the player, winds up and shoots,
// patternMax arrows per turn, then tells the truck his turn is over.
#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace zz {

class GameManager;

class DarorovArcher : public Component {
 public:
  static constexpr int kAimSound = 48;
  static constexpr int kShootSound = 49;

  Vec2 targetPos;
  Ref<GameManager> gameManager;
  int patternCounter = 0;
  float patternMax = 3.0f;
  Ref<Animator> anim;
  Prefab arrow;
  float aimCounter = 0.0f, aimTime = 0.8f;
  float windUpCounter = 0.0f, windUpTime = 0.3f;
  float riseCounter = 0.0f, riseTime = 0.0f;
  Vec2 direction{-1.0f, 0.0f};
  bool phaseDone = false;

  bool CheckPhase();
  void Aim();
  void Attack();
  void ResetStatus();

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Play(const char* state);
};

}  // namespace zz
