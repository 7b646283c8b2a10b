#include "game/effects/neon_sign.h"

#include "engine/scene/world.h"
#include "game/effects/effect_target.h"

namespace zz {

void NeonSign::Update() {
  EffectTarget::Of(gameObject()).SetColorSpriteFirst(
      Lerp(opaque, transparent, Progress(gradualCounter, gradualTime)));
  float dt = time().deltaTime();
  // Each end only turns the direction around; the next frame moves the other way.
  if (inc) {
    if (gradualCounter > gradualTime)
      inc = false;
    else
      gradualCounter += dt;
  } else {
    if (gradualCounter < 0.0f) {
      inc = true;
      gradualCounter += dt;
    } else {
      gradualCounter -= dt;
    }
  }
}

}  // namespace zz
