#pragma once
// Fades a text and its outline towards end colours once asked to; it then rests at the end colours.
#include "engine/ui/ui_text.h"

namespace zz {

class FadeText : public Component {
 public:
  Ref<UiText> txt;
  Color startColor;
  Color endColor;
  Color startOutlineColor;
  Color endOutlineColor;
  float fadeCounter = 0.0f;
  float fadeTime = 0.0f;
  bool fading = false;

  void Fade() { fading = true; }

  void Start() override;
  void Update() override;
};

}  // namespace zz
