/*
 * Update moves him toward targetPos and runs the current phase; when a phase returns true,
 * CheckPhase goes on to the next. Phase 0 is the entrance, and phases 1 to 4 then repeat. SetPhase
 * gives each phase its starting target and speed, so the phases themselves wait for AtTarget or
 * for the shared timer. Phases 1 and 2 also share delayDone and delayCounter, which each must
 * clear when it ends. PlayerRevive clears the progress flags and returns to phase 0.
 */
#include "game/bosses/dode.h"

#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/bosses/bg_dode.h"
#include "game/enemies/bomb.h"
#include "game/bosses/boss_hurtbox.h"
#include "game/camera/camera_shake.h"
#include "game/effects/flash_action.h"
#include "game/enemies/enemy_manager.h"
#include "game/run/game_manager.h"

namespace zz {

void Dode::Start() {
  if (!enemyManager) enemyManager = world().FindComponentWithTag<EnemyManager>("Enemy Manager");
  EnemiesOff();
  if (auto f = Flash()) f->StopFlash();
  if (!cameraShake)
    if (ObjectRef cam = world().FindWithTag("MainCamera")) cameraShake = cam->GetComponentInChildren<CameraShake>();
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  if (!anim) anim = gameObject().GetComponent<Animator>();
  targetPos = rightPos;
  // Only this first entrance uses entranceSpeed; after a revive SetPhase sets normSpeed.
  currSpeed = entranceSpeed;
}

Ref<FlashAction> Dode::Flash() const { return gameObject().GetComponent<FlashAction>(); }

void Dode::EnemiesOff() {
  if (!enemyManager) return;
  enemyManager->SetReady(false);
  enemyManager->SetEnabled(false);
  enemyManager->spawning = false;
}

void Dode::Play(const char* state) {
  if (anim) anim->Play(state, true);
}

bool Dode::DoNothing(float seconds) { return wait.DoNothing(seconds, time().deltaTime()); }

// An exact comparison, which relies on MoveTowards ending on the target itself.
bool Dode::AtTarget() const { return gameObject().position() == targetPos; }

void Dode::Update() {
  float dt = time().deltaTime();
  // Runs before the game over check, so the same movement carries him off screen when the run has
  // ended.
  gameObject().SetPosition(MoveTowards(gameObject().position(), targetPos, currSpeed * dt));
  if (gameManager && gameManager->GetGameOver()) {
    if (!gameOverCheck) {
      gameOverCheck = true;
      AppearZirovir();
      if (chargeFire) chargeFire->SetActive(false);
      targetPos = leaveRight;
      Play("Dode Run");
    }
    if (AtTarget()) gameObject().SetActive(false);
  } else {
    CheckPhase();
  }
  if (disappear) NoZirovir();
}

// The grill object stays active and is hidden by a clear colour. Hurtbox and collider switch along
// with it, so a hidden grill takes no hits.
void Dode::GrillOn(bool on) {
  if (!grill) return;
  if (auto s = grill->GetComponent<Sprite>()) s->color = on ? Color::White() : Color::Clear();
  if (auto h = grill->GetComponent<BossHurtbox>()) h->SetEnabled(on);
  if (auto c = grill->GetComponent<Collider2D>()) c->SetEnabled(on);
}

// Reads the collider because GrillOn switches it together with the picture.
bool Dode::GrillShown() const {
  auto c = grill ? grill->GetComponent<Collider2D>() : Ref<Collider2D>{};
  return c && c->enabled();
}

void Dode::AppearZirovir() {
  GrillOn(true);
  if (ziroVir) {
    ziroVir->SetActive(true);
    if (auto s = ziroVir->GetComponent<Sprite>()) s->sortingOrder = 8;
  }
}

// Hides both until AppearZirovir is called; RemoveZirovir also sets disappear, which lets
// NoZirovir bring them back by itself.
void Dode::DisappearZirovir() {
  GrillOn(false);
  if (ziroVir) ziroVir->SetActive(false);
}

void Dode::RemoveZirovir(float noTime) {
  DisappearZirovir();
  disappear = true;
  disappearTime = noTime;
  disappearCounter = 0.0f;
}

void Dode::NoZirovir() {
  // Hidden exactly while the throw or smash plays: the state's last frame holds until it hands over.
  if (anim && (anim->IsPlaying("Dode Throw") || anim->IsPlaying("Dode Smash"))) {
    disappearTime = anim->StateLength();
    disappearCounter = 0.0f;
    return;
  }
  disappearCounter += time().deltaTime();
  // With an animator the end of the state is enough and the timer is not consulted. Without one
  // the counter has to reach disappearTime, 0.5 s as ThrowItem and Smash pass it.
  if (!anim && disappearCounter < disappearTime) return;
  GrillOn(true);
  if (ziroVir) ziroVir->SetActive(true);
  disappearCounter = 0.0f;
  disappear = false;  // back until the next throw or smash
}

// Phases 0 to 2 take place at rightPos and phase 3 leaves to the right. Phase 4 moves him at once
// to leaveLeft, from where he walks in to leftPos.
void Dode::SetPhase(int newPhase) {
  phase = newPhase;
  if (phase <= 2) {
    targetPos = rightPos;
  } else if (phase == 3) {
    targetPos = leaveRight;
  } else {
    // BGRun switched the body off for his absence; it has to hurt again before he walks in.
    if (bodyCollider) bodyCollider->SetEnabled(true);
    gameObject().SetPosition(leaveLeft);
    targetPos = leftPos;
  }
  currSpeed = normSpeed;
}

void Dode::CheckPhase() {
  bool done = false;
  switch (phase) {
    case 0: done = Phase0(); break;
    case 1: done = Phase1(); break;
    case 2: done = Phase2(); break;
    case 3: done = Phase3(); break;
    default: done = Phase4(); break;
  }
  if (!done) return;
  // Phase 4 leads back to 1, not 0: the charge ends at rightPos, where phase 1 begins, so no new
  // entrance is needed.
  SetPhase(phase == 4 ? 1 : phase + 1);
}

bool Dode::Phase0() { return AtTarget(); }

// Waits 0.75 s, starts the throw, releases the bomb after throwDelay and waits 0.75 s more, about
// 1.8 s with the default 0.3. Each step returns false, so the next one starts on a later frame.
bool Dode::Phase1() {
  if (!thrown) {
    if (!DoNothing(0.75f)) return false;
    ThrowItem();
    thrown = true;
    return false;
  }
  if (!delayDone) {
    delayCounter += time().deltaTime();
    if (delayCounter < throwDelay) return false;
    delayDone = true;
    if (gameManager) gameManager->PlaySound(kThrowSound, true);
    if (throwObj)
      if (ObjectRef bomb = world().Spawn(throwObj, gameObject().position() + Vec2{-1.0f, 3.0f}, 0.0f)) {
        if (auto body = bomb->GetComponent<Rigidbody2D>()) body->AddForce(throwForce);
        // A grey Dode's bombs get totalHits 2 in place of the prefab's own value.
        if (grey)
          if (auto b = bomb->GetComponent<Bomb>()) b->totalHits = 2;
      }
    return false;
  }
  if (!DoNothing(0.75f)) return false;
  thrown = delayDone = false;
  delayCounter = 0.0f;
  return true;
}

void Dode::ThrowItem() {
  // Played first, so that StateLength below measures the throw and not the state before it.
  Play("Dode Throw");
  RemoveZirovir(anim ? anim->StateLength() : 0.5f);
}

// Built like Phase1, with smashDelay between the start of the swing and the moment when the
// spikes, their sound and the camera shake come together.
bool Dode::Phase2() {
  if (!smashed) {
    if (!DoNothing(0.75f)) return false;
    Smash();
    smashed = true;
    return false;
  }
  if (!delayDone) {
    delayCounter += time().deltaTime();
    if (delayCounter < smashDelay) return false;
    delayDone = true;
    if (rockSpikes) world().Spawn(rockSpikes, gameObject().position() + rockLoc, 0.0f);
    if (gameManager) gameManager->PlaySound(kSpikeSound, true);
    if (cameraShake) cameraShake->shake(2.0f, 1.0f, 1.0f);
    return false;
  }
  if (!DoNothing(0.75f)) return false;
  // delayDone and delayCounter go back to their start for Phase1's next throw.
  smashed = delayDone = false;
  delayCounter = 0.0f;
  return true;
}

void Dode::Smash() {
  if (gameManager) gameManager->PlaySound(kSmashSound, true);
  Play("Dode Smash");
  RemoveZirovir(anim ? anim->StateLength() : 0.5f);
}

bool Dode::Phase3() {
  if (!bgRan) {
    if (!AtTarget()) return false;
    DisappearZirovir();
    // Cancels a return still pending from the smash; otherwise NoZirovir would show the grill
    // again while he is away.
    disappear = false;
    if (deflectBox) deflectBox->SetEnabled(false);
    BGRun();
    bgRan = true;
    return false;
  }
  // The background runner is given the same bgTime, so both count the same span.
  if (!DoNothing(bgTime)) return false;
  AppearZirovir();
  if (deflectBox) deflectBox->SetEnabled(true);
  // Ends the spawning that BGRun switched on, before he comes back for the charge.
  EnemiesOff();
  bgRan = false;
  return true;
}

void Dode::BGRun() {
  if (enemyManager) {
    enemyManager->spawning = true;
    enemyManager->SetReady(true);
    enemyManager->SetEnabled(true);
  }
  // He waits at leaveRight during the background run and must not hurt there.
  if (bodyCollider) bodyCollider->SetEnabled(false);
  if (!bgDode) return;
  if (ObjectRef bg = world().Spawn(bgDode, bgDode.pose.position, 0.0f))
    if (auto b = bg->GetComponent<BGDode>()) {
      b->bgTime = bgTime;
      b->grey = grey;
      b->boss = object();
    }
}

// He arrives twice in this phase, at leftPos before the charge and at rightPos after it. charging
// and chargeStarted_ tell the two arrivals apart, with a one-second warning in flames between
// them.
bool Dode::Phase4() {
  if (!charging) {
    if (!AtTarget()) return false;
    charging = true;
    chargeStarted_ = false;
    if (gameManager) gameManager->PlaySound(kChargeStartSound, true);
    if (chargeFire) {
      chargeFire->SetActive(true);
      if (auto a = chargeFire->GetComponent<Animator>()) a->Play("Charge Fire", true);
    }
    DisappearZirovir();
    Play("Dode Charge");
    if (auto f = Flash()) f->StartFlash();
    return false;
  }
  if (!chargeStarted_) {
    if (!DoNothing(1.0f)) return false;
    if (gameManager) gameManager->PlaySound(kChargeSound, true);
    Charge();
    chargeStarted_ = true;
    return false;
  }
  // Charge has moved the target to rightPos, so this stays false until he has crossed the screen.
  if (!AtTarget()) return false;
  if (chargeHB) chargeHB->SetActive(false);
  if (chargeFire) chargeFire->SetActive(false);
  AppearZirovir();
  Play("Dode Run");
  if (auto f = Flash()) f->StopFlash();
  charging = false;
  charged = true;
  return true;
}

void Dode::Charge() {
  targetPos = rightPos;
  currSpeed = chargeSpeed;
  if (chargeHB) chargeHB->SetActive(true);
}

// Can interrupt any phase, so it undoes what each may have left behind: flags, counters, flames,
// the charge's hit area and colliders switched off for the background run.
void Dode::PlayerRevive() {
  charging = delayDone = thrown = smashed = bgRan = charged = false;
  chargeStarted_ = false;
  EnemiesOff();
  SetPhase(0);
  // SetPhase(0) aims at rightPos, so from here he runs in again as in the entrance.
  gameObject().SetPosition(leaveRight);
  delayCounter = disappearCounter = 0.0f;
  // Cleared so that NoZirovir does not go on with a throw or smash that was cut short.
  disappear = false;
  wait.Reset();
  AppearZirovir();
  if (bodyCollider) bodyCollider->SetEnabled(true);
  if (deflectBox) deflectBox->SetEnabled(true);
  if (chargeFire) chargeFire->SetActive(false);
  if (chargeHB) chargeHB->SetActive(false);
  if (auto f = Flash()) f->StopFlash();
  Play("Dode Run");
}

}  // namespace zz
