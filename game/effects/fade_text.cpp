/*
 * Colours the text, and its outline if it has one, from a running counter; fading stays set
 * afterwards, so the colours are rewritten every frame.
 */
#include "game/effects/fade_text.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace zz {

void FadeText::Start() { txt = gameObject().GetComponent<UiText>(); }

void FadeText::Update() {
  if (!fading) return;
  if (txt) {
    float t = Progress(fadeCounter, fadeTime);
    txt->color = Lerp(startColor, endColor, t);
    if (txt->outline) txt->outlineColor = Lerp(startOutlineColor, endOutlineColor, t);
  }
  fadeCounter += time().deltaTime();
}

}  // namespace zz
