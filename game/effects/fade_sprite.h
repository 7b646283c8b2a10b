#pragma once
// Fades a picture (sprite first) from its own colour to an end colour after a delay, then switches a
// companion component on (the meter's flash) and removes the object unless told to keep it.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class FadeSprite : public Component {
 public:
  float fadeDelayCounter = 0.0f;
  float fadeDelayTime = 0.0f;
  float fadeCounter = 0.0f;
  float fadeTime = 0.0f;
  Color ogColor;
  Color endColor;
  bool dontDestroy = false;
  bool resetsColor = false;
  Ref<Component> meterFlash;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Reset();
};

}  // namespace zz
