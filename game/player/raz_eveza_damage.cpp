// What hurts him, the hit, the death and the revive.
#include <string_view>

#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"
#include "game/enemies/explode.h"
#include "game/player/death_ghost.h"
#include "game/player/pet.h"
#include "game/player/raz_eveza.h"
#include "game/run/death_flash.h"
#include "game/run/game_manager.h"

namespace zz {

namespace {

// Decides by tag what a touched object does to him, then runs the hit, the death and the revive.
// HandleThreat looks the rule up, records the culprit in lastHit and calls GetHit, which either
// spends the shield or goes on to Die. lastHit has to be set before GetHit, because the traces and
// the death flash read it. Die leaves a separate body in the scene and switches his own object
// off; Revive resets his state and grants a short invincibility.
struct TagRule {
  std::string_view tag;
  RazEveza::HitRule rule;
};

constexpr TagRule kTagRules[] = {
    {"EnemyThreat", RazEveza::HitRule::Hit},
    {"EnemyExplosion", RazEveza::HitRule::Hit},
    {"BossHitBox", RazEveza::HitRule::Hit},
    {"EnemyThreatIgnore", RazEveza::HitRule::HitEvenAsBall},
    {"EnemyNonThreat", RazEveza::HitRule::BallOnly},
    {"EnemyExplosive", RazEveza::HitRule::Explosive},
    {"Reflect", RazEveza::HitRule::Explosive},
    {"Arrow", RazEveza::HitRule::Arrow},
};

}  // namespace

// The first matching row wins; an object whose tag is in no row gets None, which HandleThreat
// ignores.
RazEveza::HitRule RazEveza::RuleFor(const GameObject& other) {
  for (const TagRule& r : kTagRules)
    if (other.CompareTag(r.tag)) return r.rule;
  return HitRule::None;
}

void RazEveza::HandleThreat(GameObject& other) {
  if (cutscene || testing) return;
  const HitRule rule = RuleFor(other);
  switch (rule) {
    case HitRule::None:
      return;
    case HitRule::Hit:
      // The ball returns before lastHit is written, so a touch that does nothing to him is not
      // recorded as the culprit.
      if (doughjutsuMode) return;
      lastHit = other.self();
      GetHit();
      return;
    case HitRule::HitEvenAsBall:
      lastHit = other.self();
      GetHit();
      return;
    case HitRule::BallOnly:
      if (doughjutsuMode) DoughjutsuHit();
      return;
    case HitRule::Explosive: {
      Ref<Explode> bomb = other.GetComponent<Explode>();
      if (doughjutsuMode) {
        DoughjutsuHit();
        if (bomb) bomb->Boom();
        return;
      }
      // Once he is past being hurt, a bomb that touches him stays a bomb.
      if (dying_ || invincible || clear || !active) return;
      // HitBoom has to run before the Destroy below, since it works on the bomb's own component.
      // What it returns is what the hit and death traces name.
      lastHit = bomb ? bomb->HitBoom() : other.self();
      // The trigger may be a child of the bomb, so the parent goes when there is one.
      ObjectRef gone = other.parent() ? other.parent() : other.self();
      world().Destroy(gone);
      GetHit();
      return;
    }
    case HitRule::Arrow:
      if (doughjutsuMode) {
        DoughjutsuHit();
        world().Destroy(other.self());
        return;
      }
      lastHit = other.self();
      GetHit();
      return;
  }
}

void RazEveza::GetHit() {
  // Two harmful triggers in one step, or a hit after the run is over, must not hurt him twice.
  const bool over = clear || (gameManager && (gameManager->GetLevelComplete() || gameManager->GetGameOver()));
  if (over || testing || invincible || doughjutsuMode || cutscene || dying_ || !active) return;
  GameObject& o = gameObject();
  o.SetPosition(o.position() + Vec2{0.0f, kHitLift});
  ShakeCamera(shakeDuration, shakeAmount, decreaseFactor);
  const std::string what = lastHit ? lastHit->name() : std::string{};
  world().trace().Emit("hit", {{"what", what}, {"shield", shield}});
  // The shield takes the whole hit. ToggleShield with visuals on also grants the break
  // invincibility, so whatever still touches him right after does not kill him.
  if (shield) {
    ToggleShield(false, true, false);
    return;
  }
  Die();
}

void RazEveza::Die() {
  if (dying_) return;
  dying_ = true;
  const std::string killer = lastHit ? lastHit->name() : std::string{};
  world().trace().Emit("death", {{"killer", killer}});
  SwitchPowerUpsOff();
  if (gameManager && gameManager->GetVibrateOn()) world().haptics().Pulse(HapticStrength::Medium);
  // The aim ends while he is still switched on: StopSlowMo puts the time scale back to 1 before
  // the object goes inactive at the end.
  throwing = false;
  FinishPad();
  StopSlowMo();
  if (shadow) {
    world().Destroy(shadow);
    shadow = {};
  }
  if (currentTouchPad) currentTouchPad->SetActive(false);

  GameObject& o = gameObject();
  ObjectRef body;
  if (deathAnimation) body = world().Spawn(deathAnimation, o.position());
  if (body)
    if (auto ghost = body->GetComponent<DeathGhost>()) {
      ghost->cloudLevel = cloudLevel;
      ghost->waterLevel = waterLevel;
      ghost->waterSplash = bigSplash;
      if (sr) ghost->flipX = sr->flipX;
    }
  if (!deathFlash) deathFlash = world().FindComponentWithTag<DeathFlash>(DeathFlash::kTag);
  // The flash is played on the body, so without a death animation there is none.
  if (deathFlash && body) deathFlash->StartFlash(body, lastHit, false);
  if (gameManager) gameManager->SetGameOver(true);
  if (pet && pet->gameObject().activeSelf()) pet->SetVisible(false);
  o.SetActive(false);
}

void RazEveza::Revive() {
  dying_ = false;
  lastHit = {};
  // Must be set before SetInvincible below, which returns at once while he is inactive.
  active = true;
  throwing = false;
  slowMo = false;
  doughjutsuMode = false;
  usedFirstJump = false;
  usedSecondJump = false;
  teleUsed = false;
  if (anim) {
    anim->Restart();
    anim->speed = maxAnimSpeed;
  }
  if (rb) rb->SetVelocity({0.0f, 0.0f});
  GameObject& o = gameObject();
  // Only x goes back to the starting place; he keeps the height he had.
  o.SetPosition({ogPosition.x, o.position().y});
  SetInvincible(kReviveInvincibility);
  if (reviveCircle) world().Spawn(reviveCircle, o.position(), 0.0f, object());
  // Die destroyed the old shadow, so he needs a new one.
  SpawnShadow();
  if (gameManager) gameManager->SetGameOver(false);
  ShowPet(true);
}

}  // namespace zz
