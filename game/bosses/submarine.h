#pragma once
// Rovavov Doda's submarine: it surfaces on the right and cycles three patterns: sea mines from its
// hatch, a pass of the background submarine that shells the player (while it dives round to charge in
// from the left), and the propeller turned into a blade arm.
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/time/wait_timer.h"
#include "game/bosses/boss.h"

namespace zz {

class GameManager;
class Hover;
class Propeller;

class Submarine : public Boss {
 public:
  static constexpr int kMineSound = 32;

  Prefab mineBubbles;
  bool grey = false;
  Ref<GameManager> gameManager;
  bool onSpawn = true;
  Vec2 ogPosition;
  ObjectRef hatch;
  Ref<Propeller> propeller;
  Prefab mine;
  float mineCounter = 0.0f;
  float mineTime = 0.8f;
  float mineYOffset = 0.0f;
  ObjectRef player;
  Prefab bgSub;
  Vec2 rightMinePosition, rightCutterPosition, leftIdlePosition, leftMostPosition, rightMostPosition;
  float moveSpeed = 4.0f;
  int currentPattern = 0;
  WaitTimer wait;
  int patternOneStage = 0, patternTwoStage = 0, patternThreeStage = 0;
  bool revived = false;
  Ref<Hover> hover;
  float bgTravelTime = 5.0f;
  float bgShootTime = 1.0f;  // the grey rematch's background submarine fires this often

  bool MoveTo(Vec2 target, float speed);
  void AppearPosition(Vec2 target) { gameObject().SetPosition(target); }
  void Onscreen(bool isOnScreen);
  void DropMine();
  bool DoNothing(float seconds);
  void IncrementPattern() { currentPattern = (currentPattern + 1) % 3; }
  void SetPattern(int newPattern) { currentPattern = newPattern; }
  void PatternOne();
  void PatternTwo();
  void PatternThree();
  void PlayerRevive() override;

  void Start() override;
  void Update() override;

 private:
  void SetHover(bool on);
  void PlayHatch(const char* state);
};

}  // namespace zz
