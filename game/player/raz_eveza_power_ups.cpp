// Shield, magnet and the short invincibility after a broken shield, the ball and a revive.
#include <cmath>

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/effects/fade_away.h"
#include "game/player/magnet.h"
#include "game/player/raz_eveza.h"
#include "game/player/shield.h"
#include "game/run/preference_keys.h"

namespace zz {

// Switches the shield, the magnet and the invincibility on and off, and keeps his flags in step
// with the auras that show them. Each toggle tells its aura whether the other meter is showing,
// and when one power-up ends the other's aura is readjusted. A broken shield leads to
// SetInvincible; CheckInvincible then blinks him and ends it when the time is up. powerUpChecked
// limits the start power-up to the first OnEnable, since death switches his object off and it can
// be enabled again.
void RazEveza::OnEnable() {
  if (powerUpChecked) return;
  powerUpChecked = true;
  PowerUpAtStart();
}

void RazEveza::PowerUpAtStart() {
  // The roulette's power-up is spent by this run even if it is quit at once.
  if (keys::Get(prefs(), keys::kPowerUp) != 1) return;
  keys::Set(prefs(), keys::kPowerUp, 0);
  prefs().Save();
  ToggleShield(true, true, true);
}

void RazEveza::SetClear(bool c) {
  clear = c;
  if (!c) return;
  // Only the meters are turned off; the shield and magnet flags stay as they are.
  if (aura) aura->TurnOffMeter();
  if (magnetAura) magnetAura->TurnOffMeter();
}

void RazEveza::ToggleShield(bool on, bool visuals, bool superShield) {
  const bool was = shield;
  shield = on;
  if (on) {
    if (aura) aura->StartShield(magnet && magnetAura && magnetAura->magnetMeter.Showing(), superShield);
  } else {
    if (aura) aura->EndShield();
    if (visuals && active && !cutscene) {
      if (damageCircle) world().Spawn(damageCircle, gameObject().position(), 0.0f, object());
      PlaySound(kShieldBreakSound);
      SetInvincible(kBreakInvincibility);
    }
    if (magnetAura) magnetAura->ReadjustPos();
  }
  // Traced only on a change: a second shield food calls StartShield again but emits nothing.
  if (was != on) world().trace().Emit("powerup", {{"kind", superShield ? "supershield" : "shield"}, {"on", on}});
}

void RazEveza::ToggleMagnet(bool on) {
  const bool was = magnet;
  magnet = on;
  if (on) {
    if (magnetAura) magnetAura->StartMagnet(shield && aura && aura->shieldMeter.Showing());
  } else {
    if (magnetAura) magnetAura->EndMagnet();
    if (shield && aura) aura->ReadjustPos();
  }
  if (was != on) world().trace().Emit("powerup", {{"kind", "magnet"}, {"on", on}});
}

// Unlike ToggleShield, this ends the shield with no break effect, sound or invincibility, which
// suits a death.
void RazEveza::SwitchPowerUpsOff() {
  if (shield) {
    shield = false;
    if (aura) aura->EndShield();
    world().trace().Emit("powerup", {{"kind", "shield"}, {"on", false}});
  }
  if (magnet) {
    magnet = false;
    if (magnetAura) magnetAura->EndMagnet();
    world().trace().Emit("powerup", {{"kind", "magnet"}, {"on", false}});
  }
}

// The flags stay set during a pause, so the ball can resume on its way out exactly what he still
// holds.
void RazEveza::PausePowerUps(bool pause) {
  if (aura && shield) aura->PauseShield(pause);
  if (magnetAura && magnet) magnetAura->PauseMagnet(pause);
}

void RazEveza::SetInvincible(float invTime) {
  if (!active || cutscene) return;
  const bool was = invincible;
  invincible = true;
  invincibleTime = invTime;
  invincibleCounter = 0.0f;  // a new grant runs its full length
  if (tmpInvAura) {
    tmpInvAura->SetActive(true);
    if (auto fade = tmpInvAura->GetComponent<FadeAway>()) {
      // Stops a fade left from the last grant, which would otherwise go on hiding the aura.
      fade->fading = false;
      fade->ResetColor();
    }
  }
  if (!was) world().trace().Emit("powerup", {{"kind", "invincible"}, {"on", true}});
}

void RazEveza::CheckInvincible() {
  if (!invincible) return;
  invincibleCounter += time().deltaTime();
  // The tint runs up and down evenly. With kBlinkPeriod 0.1 and a counter of 0.35 the phase is
  // 0.15, past the peak, so t is (0.2 - 0.15) / 0.1 = 0.5, halfway back to the normal colour.
  const float phase = std::fmod(invincibleCounter, 2.0f * kBlinkPeriod);
  const float t = (phase <= kBlinkPeriod ? phase : 2.0f * kBlinkPeriod - phase) / kBlinkPeriod;
  if (sr) sr->color = Lerp(ogColor, damageColor, t);
  if (invincibleCounter < invincibleTime) return;
  // The time can run out in the middle of a blink, so the colour is put back by hand.
  if (sr) sr->color = ogColor;
  invincible = false;
  invincibleCounter = 0.0f;
  if (tmpInvAura)
    if (auto fade = tmpInvAura->GetComponent<FadeAway>()) fade->Fade();
  world().trace().Emit("powerup", {{"kind", "invincible"}, {"on", false}});
}

}  // namespace zz
