#pragma once
// Pulses a text between two colours, or fades it in once and stops.
#include "engine/ui/ui_text.h"

namespace zz {

class FadeInOutText : public Component {
 public:
  bool onlyFadeIn = false;
  bool inc = false;
  float colorCounter = 0.0f;
  Color startColor;
  Color endColor;
  float fadeIntervals = 0.0f;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void SetColor(Color c) const;
};

}  // namespace zz
