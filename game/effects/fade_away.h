#pragma once
// Fades a picture to a colour (transparent black by default) in real time after a delay, then removes
// the object (or only deactivates its parent, or keeps it).
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class FadeAway : public Component {
 public:
  float fadeDelayCounter = 0.0f;
  float ogFadeDelayCounter = 0.0f;
  bool fading = false;
  float fadeCounter = 0.0f;
  float fadeTime = 0.5f;
  Color ogColor = Color::White();
  Color endColor{0, 0, 0, 0};
  bool nonWhite = false;      // start from ogColor instead of white
  bool disableDestroy = false;  // removed when disabled
  bool disableParent = false;
  bool dontDestroy = false;

  void Fade() { fading = true; }
  void ResetColor();

  void Awake() override { ogFadeDelayCounter = fadeDelayCounter; }
  void Update() override;
  void OnDisable() override;

 private:
  Color StartColor() const { return nonWhite ? ogColor : Color::White(); }
};

}  // namespace zz
