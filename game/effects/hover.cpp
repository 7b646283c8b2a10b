/*
 * Swings the local position between ogPosition plus and minus change, with timeValue as the phase.
 */
#include "game/effects/hover.h"

#include "engine/scene/world.h"
#include "game/effects/effect_target.h"

namespace zz {

void Hover::Start() { ogPosition = gameObject().localPosition(); }

void Hover::OnEnable() {
  if (!doesntReset) ogPosition = gameObject().localPosition();
  // Half way between the two ends is ogPosition itself, so the object starts without a jump.
  if (!setStart) timeValue = 0.5f;
}

void Hover::Update() {
  Vec2 d = horizontal ? Vec2{change, 0.0f} : Vec2{0.0f, change};
  gameObject().SetLocalPosition(Lerp(ogPosition + d, ogPosition - d, Triangle(timeValue, 1.0f)));
  timeValue += time().deltaTime() * timeFactor;
}

}  // namespace zz
