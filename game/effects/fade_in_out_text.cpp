/*
 * Runs a counter up and down between 0 and fadeIntervals and colours the text from it, so a full
 * pulse takes about twice fadeIntervals. With onlyFadeIn it disables itself at the top.
 */
#include "game/effects/fade_in_out_text.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace zz {

void FadeInOutText::SetColor(Color c) const {
  if (auto txt = gameObject().GetComponent<UiText>()) txt->color = c;
}

void FadeInOutText::OnEnable() {
  SetColor(startColor);
  colorCounter = 0.0f;
  inc = true;
}

void FadeInOutText::Update() {
  SetColor(Lerp(startColor, endColor, Progress(colorCounter, fadeIntervals)));
  float dt = time().deltaTime();
  if (inc) {
    colorCounter += dt;
    if (colorCounter < fadeIntervals) return;
    inc = false;
    if (onlyFadeIn) {
      SetColor(endColor);  // a fade-in ends fully in, not one frame short
      SetEnabled(false);
    }
  } else {
    colorCounter -= dt;
    if (colorCounter <= 0.0f) inc = true;
  }
}

void FadeInOutText::OnDisable() {
  // A one-way fade keeps its colour here, so disabling it does not undo the result.
  if (!onlyFadeIn) SetColor(startColor);
  colorCounter = 0.0f;
  inc = true;
}

}  // namespace zz
