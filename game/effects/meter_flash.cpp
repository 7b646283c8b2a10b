/*
 * Chooses the meter's colour on each frame from one of three states: the steady pulse, the quick
 * flash or the resting colour. SetFlashing and QuickFlash only set flags and counters, which
 * Update then plays out.
 */
#include "game/effects/meter_flash.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "game/effects/effect_target.h"

namespace zz {

void MeterFlash::Start() {
  ogFullTime = fullTime;
  EffectTarget target = EffectTarget::Of(gameObject());
  if (target) ogColor = target.color();
}

void MeterFlash::SetFlashing(bool flash, bool secondTime) {
  fullFlashing = flash;
  // Before Start the original rhythm is still fullTime itself.
  float original = started() ? ogFullTime : fullTime;
  if (!started()) ogFullTime = fullTime;
  fullTime = secondTime ? secondaryFullTime : original;
  // A shorter rhythm picks up from the same share of the pulse rather than overshooting it.
  fullCounter = std::clamp(fullCounter, 0.0f, std::max(fullTime, 0.0f));
}

void MeterFlash::QuickFlash() {
  quickCounter = 0.0f;
  quickFlashing = true;
}

void MeterFlash::Pulse(float dt) {
  // With no positive time the counter stands still, and Update shows the full flash colour instead
  // of dividing by zero.
  if (!(fullTime > 0.0f)) return;
  if (inc) {
    fullCounter += dt;
    // Stops exactly on the end before turning: with a fullTime of 0.3, 0.29 plus 0.02 becomes 0.3,
    // not 0.31.
    if (fullCounter >= fullTime) {
      fullCounter = fullTime;
      inc = false;
    }
  } else {
    fullCounter -= dt;
    if (fullCounter <= 0.0f) {
      fullCounter = 0.0f;
      inc = true;
    }
  }
}

void MeterFlash::Update() {
  float dt = time().deltaTime();
  EffectTarget target = EffectTarget::Of(gameObject());
  Color c = ogColor;
  if (fullFlashing) {
    c = Lerp(ogColor, flashColor, fullTime > 0.0f ? fullCounter / fullTime : 1.0f);
    Pulse(dt);
  } else if (quickFlashing) {
    // Reached only when the steady pulse is off, so a quick flash asked for during it waits and
    // plays afterwards.
    quickCounter += dt;
    c = Lerp(flashColor, ogColor, quickTime > 0.0f ? quickCounter / quickTime : 1.0f);
    if (quickCounter >= quickTime) quickFlashing = false;
  }
  // Written on every frame, which is also what restores ogColor after a flash.
  target.SetColor(c);
}

}  // namespace zz
