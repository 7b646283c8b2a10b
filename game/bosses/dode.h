#pragma once
// Dode, who fights on foot with a grill strapped to him: the grill is his only weak point and hides
// while he throws, smashes or charges. His loop: throw a bomb, smash rock spikes out of the ground, run
// off into the background while ordinary enemies come, then charge across the screen in flames.
#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/time/wait_timer.h"
#include "game/bosses/boss.h"

namespace zz {

class CameraShake;
class EnemyManager;
class FlashAction;
class GameManager;

class Dode : public Boss {
 public:
  static constexpr int kThrowSound = 60;
  static constexpr int kSmashSound = 66;
  static constexpr int kSpikeSound = 53;
  static constexpr int kChargeStartSound = 65;
  static constexpr int kChargeSound = 67;

  bool gameOverCheck = false;
  Ref<Collider2D> deflectBox;
  bool grey = false;
  Ref<EnemyManager> enemyManager;
  bool charging = false;
  Prefab rockSpikes;
  Vec2 rockLoc{-1.5f, -1.2f};
  bool delayDone = false;
  float delayCounter = 0.0f, throwDelay = 0.3f, smashDelay = 0.35f;
  Ref<CameraShake> cameraShake;
  Ref<Animator> anim;
  ObjectRef grill;  // with BossHurtbox, collider and sprite
  Ref<GameManager> gameManager;
  Prefab throwObj;  // with Bomb
  Vec2 throwForce{-260.0f, 320.0f};
  ObjectRef chargeFire;
  ObjectRef chargeHB;
  ObjectRef ziroVir;
  bool disappear = false;
  float disappearCounter = 0.0f, disappearTime = 0.0f;
  Prefab bgDode;
  bool thrown = false, smashed = false, bgRan = false, charged = false;
  float currSpeed = 0.0f;
  float entranceSpeed = 5.0f, normSpeed = 6.0f, chargeSpeed = 16.0f;
  float bgTime = 5.0f;
  Vec2 targetPos;
  Vec2 leftPos, rightPos, leaveLeft, leaveRight;
  int phase = 0;
  WaitTimer wait;
  Ref<Collider2D> bodyCollider;  // touching him hurts; off while he is away

  void SetPhase(int newPhase);
  void CheckPhase();
  bool Phase0();
  bool Phase1();
  bool Phase2();
  bool Phase3();
  bool Phase4();
  void ThrowItem();
  void Smash();
  void BGRun();
  void Charge();
  void AppearZirovir();
  void DisappearZirovir();
  void RemoveZirovir(float noTime);
  void NoZirovir();
  bool DoNothing(float seconds);
  bool GrillShown() const;
  void PlayerRevive() override;

  void Start() override;
  void Update() override;

 private:
  bool AtTarget() const;
  void Play(const char* state);
  void EnemiesOff();
  void GrillOn(bool on);
  Ref<FlashAction> Flash() const;
  bool chargeStarted_ = false;
};

}  // namespace zz
