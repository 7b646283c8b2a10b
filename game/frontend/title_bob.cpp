/*
 * Swings a piece's height linearly between low and high fractions of its start height, keeping its
 * x.
 */
#include "game/frontend/title_bob.h"

#include <cmath>

#include "engine/scene/world.h"
#include "game/frontend/anchored.h"

namespace zz {

void TitleBob::Start() { start_ = frontend::PlaceOf(object()); }

void TitleBob::Update() {
  t_ += time().deltaTime();
  float period = halfPeriod > 0.0f ? 2.0f * halfPeriod : 2.0f;
  float phase = std::fmod(t_, period) / (period * 0.5f);  // 0..2
  // A triangle wave: phase 1.5 gives blend 0.5.
  float blend = phase <= 1.0f ? phase : 2.0f - phase;
  frontend::Place(object(), {start_.x, start_.y * Lerp(low, high, blend)});
}

}  // namespace zz
