// Slow motion while he aims: time eases down to a quarter and back.
#include <algorithm>

#include "engine/scene/world.h"
#include "game/run/game_manager.h"
#include "game/player/raz_eveza.h"

namespace zz {

void RazEveza::CheckSlowMo() {
  // The pause owns the time scale while it is up.
  if (Paused()) return;
  float real = time().unscaledDeltaTime();
  if (throwing && active && !clear) {
    slowDelayCounter = std::min(slowDelayCounter + real, slowDelayTime);
    if (slowDelayCounter >= slowDelayTime) StartSlowMo();
  } else {
    StopSlowMo();
  }
  if (!slowMo) return;
  slowCounter += real;
  float t = std::clamp(Progress(slowCounter, slowTime), 0.0f, 1.0f);
  time().SetTimeScale(1.0f + (slowFactor - 1.0f) * t);
}

void RazEveza::StartSlowMo() {
  if (slowMo || InOpeningCount()) return;
  if (!doughjutsuMode && rb) rb->SetVelocity({0.0f, 0.0f});
  // The ease in CheckSlowMo brings the scale down from here.
  slowCounter = 0.0f;
  slowMo = true;
  if (options) options->SlowMoOn();
}

void RazEveza::StopSlowMo() {
  if (!slowMo) return;
  time().SetTimeScale(1.0f);
  slowCounter = 0.0f;
  slowDelayCounter = 0.0f;
  slowMo = false;
  if (options) options->SlowMoOff();
}

}  // namespace zz
