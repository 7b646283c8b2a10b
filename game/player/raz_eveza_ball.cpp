// The doughjutsu ball: a full meter swaps him for a heavy bouncing ball that kills what it touches and
// is hurled by the throw gesture, until the meter runs dry.
#include <algorithm>

#include "engine/scene/world.h"
#include "game/run/game_manager.h"
#include "game/player/hit_effect_combo.h"
#include "game/player/outfit_manager.h"
#include "game/player/pet.h"
#include "game/player/raz_eveza.h"
#include "game/player/shadow.h"
#include "game/effects/auto_destroy.h"

namespace zz {

namespace {

// Shadow spans (widest to narrowest, tallest to flattest) as he rises: the ball casts a bigger one.
constexpr float kBallShadow[4] = {1.5f, 0.375f, 1.5f, 1.0f};
constexpr float kNormalShadow[4] = {0.8f, 0.2f, 0.75f, 0.6f};
constexpr float kBallShadowScale = 1.5f;
constexpr float kNormalShadowScale = 0.8f;
// Camera shakes: the hit, and the rumble of the ball rolling, every frame it is on the floor.
constexpr float kHitShakeDuration = 0.15f, kHitShakeAmount = 0.0333f;
constexpr float kRollShakeDuration = 0.01f, kRollShakeAmount = 0.025f;
// He comes back a little above the running line and drops onto it.
constexpr float kReturnDrop = 2.0f;

}  // namespace

void RazEveza::ActivateJutsu() {
  // The tutorial starts and ends its ball itself.
  if (tutorial) return;
  DoughjutsuEffect();
  doughjutsuMode = true;
  PausePowerUps(true);
  ActivateBall();
}

void RazEveza::DoughjutsuEffect() {
  if (pet && pet->gameObject().activeSelf()) pet->SetVisible(false);
  // An aim in progress ends here; its release must not throw a kunai from the ball.
  throwing = false;
  FinishPad();
  StopSlowMo();  // before the stall below sets its own time scale

  PlaySound(kSubstitutionSound);
  LeaveSubObject();
  if (gameManager) gameManager->Stall(jutsuActivateStall, kActivateStallScale);

  GameObject& o = gameObject();
  o.SetPosition(subsitutionPos);
  ShakeCamera(shakeDuration, shakeAmount, decreaseFactor);
  SpawnSmoke(subsitutionPos, 2.0f);
  if (rb) rb->SetVelocity({0.0f, 0.0f});
  pendingForce_ = {};
  if (gameManager) gameManager->ActivateJutsu();
  world().trace().Emit("ball", {{"on", true}, {"meter", donutMeter}});
}

void RazEveza::LeaveSubObject() {
  if (subObjects.empty()) return;
  size_t pick = static_cast<size_t>(random().Range(0, static_cast<int>(subObjects.size())));
  pick = std::min(pick, subObjects.size() - 1);
  if (!subObjects[pick]) return;
  ObjectRef figure = world().Spawn(subObjects[pick], gameObject().position(), 0.0f);
  if (!figure) return;
  Ref<AutoDestroy> gone = figure->GetComponent<AutoDestroy>();
  if (!gone) gone = figure->AddComponent<AutoDestroy>();
  gone->destroyCounter = 0.0f;
  gone->destroyTime = kSubObjectLife;
}

void RazEveza::SpawnSmoke(Vec2 at, float scaleFactor) {
  if (!smoke) return;
  ObjectRef puff = world().Spawn(smoke, at);
  if (puff) puff->SetLocalScale(gameObject().lossyScale() * scaleFactor);
}

void RazEveza::ActivateBall() {
  if (outfitManager && anim) anim->SetSet(outfitManager->GetBallModeAnim());
  if (anim) anim->SetBool("OnFloor", onFloor);
  if (rb) {
    // A little hop out of the puff.
    Vec2 hop = jumpForce * 0.5f;
    rb->AddForce(hop);
    pendingForce_ += hop;
    rb->SetGravityScale(ballGravity);
  }
  shadowScale = kBallShadowScale;
  if (shadow)
    if (auto s = shadow->GetComponent<Shadow>())
      s->setScale(kBallShadow[0], kBallShadow[1], kBallShadow[2], kBallShadow[3], 0.0f, 0.0f);
  if (normalCollider) normalCollider->SetSize(ballSize);
  PlaySound(kBallSound);
}

void RazEveza::CheckDoughjutsu(float dt) {
  jutsuAttackCounter = std::min(jutsuAttackCounter + dt, jutsuAttackTime);
  if (!doughjutsuMode) return;  // the normal-mode step in AirAnimation keeps him a ninja
  if (donutMeter <= 0.0f || !active) {
    donutMeter = 0.0f;
    DoughjutsuOff();
    return;
  }
  if (!instantJutsu) donutMeter = std::max(0.0f, donutMeter - dt);
  if (onFloor) ShakeCamera(kRollShakeDuration, kRollShakeAmount, decreaseFactor);
  if (anim) anim->SetBool("OnFloor", onFloor);
}

void RazEveza::DoughjutsuOff() {
  if (!doughjutsuMode) return;
  shadowScale = kNormalShadowScale;
  if (shadow)
    if (auto s = shadow->GetComponent<Shadow>())
      s->setScale(kNormalShadow[0], kNormalShadow[1], kNormalShadow[2], kNormalShadow[3],
                  jogging ? 0.0f : shadowOffset.x, shadowOffset.y);
  if (gameManager) gameManager->DeactivateJutsu();

  GameObject& o = gameObject();
  SpawnSmoke(o.position(), 2.0f);
  if (rb) rb->SetVelocity({0.0f, 0.0f});
  pendingForce_ = {};
  o.SetPosition({ogPosition.x, ogPosition.y + kReturnDrop});
  SpawnSmoke(o.position(), 1.0f);
  // Off and on again: the contacts are found anew, with the ninja's capsule from the next frame.
  if (normalCollider) {
    normalCollider->SetEnabled(false);
    normalCollider->SetEnabled(true);
  }
  doughjutsuMode = false;
  instantJutsu = false;
  PausePowerUps(false);
  SetInvincible(kBallInvincibility);
  if (pet && pet->gameObject().activeSelf()) pet->SetVisible(true);
  PlaySound(kBallOffSound);
  world().trace().Emit("ball", {{"on", false}, {"meter", donutMeter}});
}

void RazEveza::DoughjutsuAttack(Vec2 direction) {
  if (!doughjutsuMode || jutsuAttackCounter < jutsuAttackTime) return;
  Vec2 dir = direction.Normalized();
  if (dir == Vec2{}) dir = {0.0f, 1.0f};  // a broken direction sends it straight up
  if (rb) {
    rb->SetVelocity({0.0f, 0.0f});
    Vec2 force = dir * ballThrowStrength;
    rb->AddForce(force);
    pendingForce_ = force;
  }
  PlaySound(kThrowSound);
  jutsuAttackCounter = 0.0f;
}

void RazEveza::BallBounce() {
  if (!rb) return;
  float lo = std::min(xBounceRange.x, xBounceRange.y);
  float hi = std::max(xBounceRange.x, xBounceRange.y);
  Vec2 force{random().Range(lo, hi), ballBounceY};
  rb->SetVelocity({0.0f, 0.0f});
  rb->AddForce(force);
  pendingForce_ = force;
}

void RazEveza::DoughjutsuHit() {
  if (!doughjutsuMode) return;
  Ref<HitEffectCombo> combo = gameObject().GetComponent<HitEffectCombo>();
  if (!combo) combo = gameObject().GetComponentInChildren<HitEffectCombo>();
  if (combo) combo->IncCombo();
  BallBounce();
  ObjectRef sound = audioObj ? world().Spawn(audioObj, gameObject().position(), 0.0f) : ObjectRef{};
  EatSound(sound, kBallHitSound, false);
  if (gameManager) gameManager->Stall(jutsuHitStall, 0.0f);
  ShakeCamera(kHitShakeDuration, kHitShakeAmount, decreaseFactor);
}

void RazEveza::InstantActiveJutsu() {
  if (gameManager) {
    gameManager->hardSpeed = kInstantJutsuSpeed;
    gameManager->UpdateJutsuSettingSpeed();
  }
  donutMeter = donutMax;
  DoughjutsuEffect();
  doughjutsuMode = true;
  ActivateBall();
  instantJutsu = true;
}

void RazEveza::InstantDeactivateJutsu() {
  instantJutsu = false;
  donutMeter = 0.0f;  // the next frame's ball step ends it
}

}  // namespace zz
