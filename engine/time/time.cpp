/*
 * Validates the time settings and advances the scaled and real clocks from one clamped frame
 * delta.
 */
#include "engine/time/time.h"

#include <cmath>

namespace zz {

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) scale = 0.0f;
  if (scale == timeScale_) return;
  timeScale_ = scale;
  if (onTimeScaleChanged) onTimeScaleChanged(scale);
}

void Time::SetTargetFrameRate(int fps) {
  targetFrameRate_ = (fps <= 0 || fps > kMaxFrameRate) ? kMaxFrameRate : fps;
}

void Time::BeginFrame(float realDelta) {
  if (!std::isfinite(realDelta) || realDelta < 0.0f) realDelta = 0.0f;
  // Capped before scaling: a 0.5 s stall at scale 2 adds 0.1 real and 0.2 scaled seconds.
  if (realDelta > kMaxDeltaTime) realDelta = kMaxDeltaTime;
  unscaledDeltaTime_ = realDelta;
  deltaTime_ = realDelta * timeScale_;
  unscaledTime_ += realDelta;
  time_ += deltaTime_;
}

}  // namespace zz
