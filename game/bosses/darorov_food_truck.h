#pragma once
// Darorov's food truck, Sushi Vav's fight: it drives in, then rocks in place while its three crews take
// turns at the player (Sushi Vav's barrels, the archer's arrows, the missile hatch), each crew telling
// the truck when its turn is over.
#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/wait_timer.h"
#include "game/bosses/boss.h"

namespace zz {

class Collider2D;
class EnemyManager;
class GameManager;

class DarorovFoodTruck : public Boss {
 public:
  static constexpr int kPhases = 5;
  static constexpr int kDoorSound = 32;

  Ref<EnemyManager> enemyManager;
  bool resetting = false;
  Vec2 ogPos;
  double startTime = 0.0;
  WaitTimer wait;
  Ref<GameManager> gameManager;
  Vec2 targetPos;
  Vec2 gameOverPos;
  float moveSpeed = 4.0f;
  int currentPhase = 0;
  ObjectRef archer, bigVav, top, missile, door;
  std::array<int, kPhases> phaseStages{};
  std::array<bool, kPhases> phaseDone{};

  void SetPhaseDone(int phase);
  bool Wait(float seconds);
  void Phase0();
  void Phase1();
  void Phase2();
  void Phase3();
  void PlayerRevive() override;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool DriveTo(Vec2 target, float speed);
  void CloseHatchIfShowing();
  void Show(ObjectRef o, bool on);
  void Play(ObjectRef o, const char* state);
  void CrewCollider(ObjectRef crew, bool on);
  void Rock();
  std::vector<Ref<Collider2D>> crewColliders_;  // kept: the crew's colliders switch in play
};

}  // namespace zz
