/*
 * Holds the state of a boss that flies from target to target while attacking. The phase methods
 * share targetPos, moveSpeed, wait and dropCounter, so one phase runs at a time and SetPhase leads
 * from one to the next.
 */
#pragma once
// Vuvi's first phase: he flies in above the player, fires volleys of three missiles from his bazooka,
// then sweeps over the screen throwing and dropping bombs, in a fixed loop.
#include "engine/anim/animator.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/time/wait_timer.h"
#include "game/bosses/boss.h"

namespace zz {

class BossHealth;
class GameManager;

class Vuvi : public Boss {
 public:
  static constexpr int kMissileSound = 72;

  float shootCounter = 0.0f, shootTime = 1.2f;
  int shootCount = 0, shootMax = 2;
  Ref<ParticleSystem> cloudPS;
  bool gameOverCheck = false;
  Ref<BossHealth> bossHealth;
  Ref<GameManager> gameManager;
  Ref<Animator> vuviAnim;
  Prefab bobaball, bobabomb;
  // Bounds for each axis on its own: x is drawn from -200 to -80 and y from 50 to 200.
  Vec2 minBombForce{-200.0f, 50.0f}, maxBombForce{-80.0f, 200.0f};
  Vec2 dropBombForce{0.0f, -50.0f};
  Vec2 upperMissileForce{-300.0f, 120.0f}, middleMissileForce{-320.0f, 60.0f}, lowerMissileForce{-340.0f, 0.0f};
  Vec2 bombOffset{0.0f, -0.6f};
  bool shooting = false, dropping = false, diving = false, attacking = false;
  float dropCounter = 0.0f, dropTime = 0.5f;
  // Counts only until phase 2 is first left, when SetPhase makes it 0.
  float dropDelay = 0.15f;
  Vec2 missileOffset{-0.8f, 0.0f};
  float missileDelay = 0.3f;
  int phase = 0;
  float moveSpeed = 0.0f;
  float enterSpeed = 6.0f, normalSpeed = 5.0f, attackSpeed = 7.0f, leaveSpeed = 9.0f;
  // ogPosition serves three times: as the end of the entry, the place to shoot from and the end of
  // phase 4's flight.
  Vec2 targetPos, ogPosition, topAttackPosition, topLeftPosition, rightPosition;
  WaitTimer wait;
  bool left = false;
  int missilesFired = 0, bombsMade = 0;  // for the trace and tests

  void SetPhase(int newPhase);
  void CheckPhase();
  bool Phase0();
  bool Phase1();
  bool Phase2();
  bool Phase3();
  bool Phase4();
  void Shoot();
  void Drop();
  bool DoNothing(float seconds);
  void PlayerRevive() override;

  void Start() override;
  void Update() override;

 private:
  Sequence MakeMissiles(float delay);
  Sequence MakeBomb(float delay, bool dropped);
  // Exact equality works because MoveTowards ends on the target itself, not near it.
  bool AtTarget() const { return gameObject().position() == targetPos; }
  bool reachedTopLeft_ = false;
  // False until Phase3's first pause is over; SetPhase clears it on each entry to phase 3.
  bool hovered_ = false;
};

}  // namespace zz
