/*
 * Steers a flying boss by a target point: Update moves him towards targetPos, then CheckPhase runs
 * the current phase, which answers true when it is over. SetPhase cleans up after the old phase
 * and sets target and speed for the new one. Missiles and bombs are made by delayed sequences, so
 * they can appear after the phase that ordered them has ended.
 */
#include "game/bosses/vuvi.h"

#include "engine/physics/rigidbody2d.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/bosses/boss_health.h"
#include "game/run/game_manager.h"

namespace zz {

void Vuvi::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  if (!bossHealth) bossHealth = gameObject().GetComponent<BossHealth>();
  targetPos = ogPosition;
  phase = 0;
  moveSpeed = enterSpeed;
}

bool Vuvi::DoNothing(float seconds) { return wait.DoNothing(seconds, time().deltaTime()); }

void Vuvi::Update() {
  gameObject().SetPosition(MoveTowards(gameObject().position(), targetPos, moveSpeed * time().deltaTime()));
  if (gameManager && gameManager->GetGameOver()) {
    gameOverCheck = true;
    // Takes effect from the next frame, as this frame's move is already made; the phase stands
    // still meanwhile.
    targetPos = rightPosition;
    return;
  }
  CheckPhase();
}

void Vuvi::CheckPhase() {
  bool done = false;
  switch (phase) {
    case 0: done = Phase0(); break;
    case 1: done = Phase1(); break;
    case 2: done = Phase2(); break;
    case 3: done = Phase3(); break;
    default: done = Phase4(); break;
  }
  // Phase 0 is the entry and stays out of the loop: 0, 1, 2, 3, 4, 1, 2 and so on.
  if (done) SetPhase(phase == 4 ? 1 : phase + 1);
}

void Vuvi::SetPhase(int newPhase) {
  // The clean-up looks at the old number, so it must come before phase is overwritten.
  if (phase == 2) {
    dropCounter = 0.0f;
    dropDelay = 0.0f;  // from the first sweep on, bombs come without delay
    dropping = false;
  }
  if (phase == 3) diving = false;
  phase = newPhase;
  switch (phase) {
    case 1:
      if (cloudPS && cloudPS->isPlaying()) cloudPS->Stop();
      shooting = true;
      targetPos = ogPosition;
      moveSpeed = normalSpeed;
      break;
    case 2:
      targetPos = topAttackPosition;
      moveSpeed = attackSpeed;
      break;
    case 3:
      // targetPos is kept from phase 2, so he stays at the top until Phase3 sends him off.
      moveSpeed = leaveSpeed;
      reachedTopLeft_ = false;
      hovered_ = false;
      break;
    case 4:
      targetPos = ogPosition;
      moveSpeed = attackSpeed;
      break;
    default:
      break;
  }
}

bool Vuvi::Phase0() {
  targetPos = ogPosition;
  moveSpeed = enterSpeed;
  return AtTarget();
}

bool Vuvi::Phase1() {
  if (AtTarget()) {
    shootCounter += time().deltaTime();
    if (shootCounter >= shootTime) {
      shootCounter = 0.0f;
      Shoot();
    }
  }
  // The count must pass shootMax, so 2 gives three volleys. The phase ends in the frame of the
  // last Shoot, whose missiles follow missileDelay later from wherever he is by then.
  if (shootCount <= shootMax) return false;
  shootCount = 0;
  return true;
}

// With dropTime at 0.5 about six bombs are thrown in the 3 s.
bool Vuvi::Phase2() {
  dropping = true;
  Drop();
  return DoNothing(3.0f);
}

bool Vuvi::Phase3() {
  dropCounter += time().deltaTime();
  if (dropCounter >= dropTime) {
    dropCounter = 0.0f;
    if (vuviAnim) vuviAnim->Play("Vuvi Drop", true);
    StartSequence(MakeBomb(dropDelay, true));
  }
  // The bomb timer above runs through all three parts: a 1 s pause, the flight to topLeftPosition
  // and a 3 s wait there.
  if (!hovered_) {
    if (DoNothing(1.0f)) {
      hovered_ = true;
      diving = true;
      targetPos = topLeftPosition;
    }
    return false;
  }
  if (!AtTarget()) return false;
  return DoNothing(3.0f);
}

bool Vuvi::Phase4() {
  Drop();
  if (!AtTarget()) return false;
  return DoNothing(1.0f);
}

void Vuvi::Shoot() {
  if (vuviAnim) vuviAnim->Play("Vuvi Bazooka", true);
  StartSequence(MakeMissiles(missileDelay));
  ++shootCount;
}

Sequence Vuvi::MakeMissiles(float delay) {
  co_await WaitSeconds{delay};
  if (gameManager) gameManager->PlaySound(kMissileSound, true);
  if (!bobaball) co_return;
  // force is a copy, so the random cut of up to 20 leaves the fields alone; the lowest missile
  // gets a y between 0 and -20.
  for (Vec2 force : {lowerMissileForce, middleMissileForce, upperMissileForce}) {
    ObjectRef m = world().Spawn(bobaball, gameObject().position() + missileOffset, 0.0f);
    if (!m) continue;
    ++missilesFired;
    force.y -= random().Range(0.0f, 20.0f);
    if (auto body = m->GetComponent<Rigidbody2D>()) body->AddForce(force);
  }
}

void Vuvi::Drop() {
  dropCounter += time().deltaTime();
  if (dropCounter < dropTime) return;
  dropCounter = 0.0f;
  if (vuviAnim) vuviAnim->Play(left ? "Vuvi Left Throw" : "Vuvi Right Throw", true);
  left = !left;
  StartSequence(MakeBomb(dropDelay, false));
}

Sequence Vuvi::MakeBomb(float delay, bool dropped) {
  co_await WaitSeconds{delay};
  if (!bobabomb) co_return;
  ObjectRef bomb = world().Spawn(bobabomb, gameObject().position() + bombOffset, 0.0f);
  if (!bomb) co_return;
  ++bombsMade;
  // The delay counts twice, before the bomb appears and before it is pushed: 0.15 makes 0.3 s in
  // all. The bomb may be gone after this wait, so it is tested again.
  co_await WaitSeconds{delay};
  if (!bomb) co_return;
  Vec2 force = dropped ? dropBombForce
                       : Vec2{random().Range(minBombForce.x, maxBombForce.x), random().Range(minBombForce.y, maxBombForce.y)};
  if (auto body = bomb->GetComponent<Rigidbody2D>()) body->AddForce(force);
}

void Vuvi::PlayerRevive() {
  // Missiles and bombs not yet made are cancelled with their sequences.
  StopAllSequences();
  shootCounter = 0.0f;
  shootCount = 0;
  shooting = dropping = diving = attacking = false;
  dropCounter = 0.0f;
  // A half-run wait would otherwise shorten the first pause after the revive.
  wait.Reset();
  gameObject().SetPosition(rightPosition);
  targetPos = ogPosition;
  phase = 0;
  moveSpeed = enterSpeed;
}

}  // namespace zz
