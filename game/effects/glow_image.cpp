/*
 * Works out the image colour from the game clock alone, so images with the same glowSpeed pulse
 * together.
 */
#include "game/effects/glow_image.h"

#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"
#include "game/effects/effect_target.h"

namespace zz {

void GlowImage::Update() {
  auto img = gameObject().GetComponent<UiImage>();
  if (!img) return;
  float now = static_cast<float>(time().time());
  img->color = Lerp(startColor, endColor, Progress(Triangle(now, glowSpeed), glowSpeed));
}

}  // namespace zz
