// Slow motion while he aims: time eases down to a quarter and back, paid for from the meter.
#include <algorithm>

#include "engine/scene/world.h"
#include "game/player/raz_eveza.h"
#include "game/player/slow_mo_screen.h"
#include "game/run/game_manager.h"

namespace zz {

void RazEveza::CheckSlowMo() {
  // The pause owns the time scale while it is up; an aim does not outlive it.
  if (Paused()) {
    if (throwing || slowMo) CancelThrow();
    if (slowMoScreenScript) slowMoScreenScript->StopSlowMo();
    return;
  }
  float real = time().unscaledDeltaTime();
  if (throwing && active && !clear) {
    slowDelayCounter = std::min(slowDelayCounter + real, slowDelayTime);
    if (slowDelayCounter >= slowDelayTime) StartSlowMo();
  } else {
    StopSlowMo();
  }
  if (!tutorial && slowMo && !instantJutsu) {
    donutMeter -= kMeterDrainPerSecond * real;
    if (donutMeter <= 0.0f) {
      donutMeter = 0.0f;
      StopSlowMo();
    }
  }
  if (!slowMo) return;
  slowCounter += real;
  float t = std::clamp(Progress(slowCounter, slowTime), 0.0f, 1.0f);
  time().SetTimeScale(1.0f + (slowFactor - 1.0f) * t);
}

void RazEveza::StartSlowMo() {
  if (!slowmoEnabled || slowMo || InOpeningCount()) return;
  if (!tutorial && donutMeter <= 0.0f) return;
  if (!doughjutsuMode && rb) rb->SetVelocity({0.0f, 0.0f});
  // The ease in CheckSlowMo brings the scale down from here.
  slowCounter = 0.0f;
  slowMo = true;
  if (slowMoScreenScript) {
    slowMoScreenScript->gameObject().SetActive(true);
    slowMoScreenScript->StartSlowMo(slowTime);
  }
  if (options) options->SlowMoOn();
}

void RazEveza::StopSlowMo() {
  if (!slowMo) return;
  time().SetTimeScale(1.0f);
  slowCounter = 0.0f;
  slowDelayCounter = 0.0f;
  slowMo = false;
  if (slowMoScreenScript) slowMoScreenScript->StopSlowMo();
  if (options) options->SlowMoOff();
}

}  // namespace zz
