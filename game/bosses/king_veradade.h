#pragma once
// King Veradade rides in on his carriage and sends his three knights at the player, one attack at a time
// in a fixed rotation (cannon, horse, chicken). Every fallen knight makes the rest attack more often;
// when the last one falls, the king's own hit points run out.
#include <array>

#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "game/bosses/boss.h"

namespace zz {

class BossHealth;
class CannonKnight;
class ChickenKnight;
class GameManager;
class HorseKnightBoss;
class KnightAttack;
class MoveToPos;

class KingVeradade : public Boss {
 public:
  static constexpr float kFallenFactor = 0.75f;

  Ref<CannonKnight> cannonKnight;    // slot 0
  Ref<ChickenKnight> chickenKnight;  // slot 2
  Ref<HorseKnightBoss> horseKnight;  // slot 1
  Ref<MoveToPos> carriageMoveToPos, chickenMoveToPos, horseMoveToPos;
  Prefab cannonKnightDeath, horseKnightDeath, chickenKnightDeath;
  float knightSpawnDelay = 1.5f;
  float knightStartAttackDelay = 1.5f;
  int currAttack = 0;
  float attackTime = 3.0f;
  Ref<BossHealth> bossHealth;
  Ref<GameManager> gameManager;
  Ref<MoveToPos> moveToPos;
  int attacksStarted = 0;  // for the trace and tests

  // The knight of a slot (0 cannon, 1 horse, 2 chicken), or empty.
  Ref<KnightAttack> Knight(int slot) const;
  bool KnightActive(int slot) const;
  void ChooseNextAttack();
  void PartDestroyed(ObjectRef part);
  void CheckDeath();
  void Leave();
  void PlayerRevive() override;

  void Start() override;
  void Update() override;

 private:
  void NextKnightAttacks();
  Sequence KnightSpawn();
  Sequence AttackPattern();
  Sequence ReviveWait();
  void EnableKnight(int slot);

  SequenceId pattern_{};
  bool dying_ = false;
};

}  // namespace zz
