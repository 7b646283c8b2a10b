#pragma once
// Vuvi's second phase, on foot: he walks into place, hands control back to the player, then throws money
// stacks at him while hopping about, until his hit points run out.
#include "engine/anim/animator.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/time/wait_timer.h"
#include "game/bosses/boss.h"

namespace zz {

class BossHealth;
class GameManager;
class RazEveza;

class VuviPhase2 : public Boss {
 public:
  static constexpr int kThrowSound = 13;
  static constexpr int kLandSound = 14;

  float throwForce = 600.0f;
  bool gameOverCheck = false;
  Ref<BossHealth> bossHealth;
  bool attacking = false;
  float attackTime = 1.2f, attackOffset = 0.6f;
  bool jumping = false;
  float jumpTime = 1.6f, jumpOffset = 1.0f;
  float throwDelayTime = 0.25f;
  bool active = false;  // set when the fight on foot begins
  Ref<GameManager> gameManager;
  bool leftThrow = false;
  bool onFloor = false;
  Ref<Rigidbody2D> rb;
  Vec2 jumpForce{0.0f, 520.0f};
  float targetX = 4.5f;
  float moveSpeed = 3.0f;
  Vec2 possibleSmall{2, 5}, possibleBig{1, 3};
  float smallAtkSpd = 1.0f, bigAtkSpd = 0.7f;
  float attackSpeedCounter = 0.0f, attackSpeedTime = 1.0f;
  int attackCount = 0, attackMax = 3;
  Prefab smallMoney;
  int phase = 0;
  Ref<Animator> anim;
  ObjectRef player;
  int stacksThrown = 0;  // for tests
  bool entersFrom = false;  // start at entryPos (spawned where the first phase fell)
  Vec2 entryPos;

  void SetPhase(int newPhase);
  void CheckPhase();
  bool Phase0();
  void ResetAttack();
  void ThrowAnim();
  void Jump();
  void PlayerRevive() override;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Contact& contact) override;
  void OnCollisionExit(const Contact& contact) override;

 private:
  Sequence StartAttack(float delay);
  Sequence ThrowStack(float delay);
  Sequence JumpAfter(float delay);
};

}  // namespace zz
