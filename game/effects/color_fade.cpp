#include "game/effects/color_fade.h"

#include "engine/render/sprite.h"
#include "engine/scene/world.h"

namespace zz {

void ColorFade::FadeColor(int nextColor) {
  currColor = nextColor;
  colorCounter = 0.0f;
  // Without a fade time the blend is over before it starts: show the entry now.
  if (colorTime <= 0.0f && currColor > 0) InstantColor(currColor);
}

void ColorFade::InstantColor(int colorIndex) {
  if (!Valid(colorIndex)) return;
  if (auto sprite = gameObject().GetComponent<Sprite>()) sprite->color = colors[static_cast<size_t>(colorIndex)];
}

void ColorFade::Update() {
  if (colorCounter >= colorTime || currColor <= 0 || !Valid(currColor)) return;
  colorCounter += time().deltaTime();
  if (auto sprite = gameObject().GetComponent<Sprite>()) {
    size_t i = static_cast<size_t>(currColor);
    sprite->color = Lerp(colors[i - 1], colors[i], Progress(colorCounter, colorTime));
  }
}

}  // namespace zz
