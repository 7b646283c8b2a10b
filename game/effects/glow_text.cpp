/*
 * Works out a text's outline from the game clock.
 */
#include "game/effects/glow_text.h"

#include "engine/scene/world.h"
#include "engine/ui/ui_text.h"
#include "game/effects/effect_target.h"

namespace zz {

void GlowText::Update() {
  auto txt = gameObject().GetComponent<UiText>();
  if (!txt) return;
  float now = static_cast<float>(time().time());
  // One t drives the colour and both distances, so endColor, maxX and maxY are reached together.
  float t = Progress(Triangle(now, colorFreq), colorFreq);
  txt->outlineColor = Lerp(startColor, endColor, t);
  txt->outlineDistance = {Lerp(minX, maxX, t), Lerp(minY, maxY, t)};
}

}  // namespace zz
