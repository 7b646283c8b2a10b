#pragma once
// Steps a sprite through a list of colours: each FadeColor(n) blends from entry n - 1 to entry n.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class ColorFade : public Component {
 public:
  int currColor = 0;
  std::vector<Color> colors;
  float colorCounter = 0.0f;
  float colorTime = 0.0f;

  void FadeColor(int nextColor);
  void InstantColor(int colorIndex);

  void Update() override;

 private:
  bool Valid(int index) const { return index >= 0 && index < static_cast<int>(colors.size()); }
};

}  // namespace zz
