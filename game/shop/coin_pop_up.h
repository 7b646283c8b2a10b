#pragma once
// A "+N" that rises and fades, then removes itself.
#include "engine/scene/component.h"

namespace zz {

class CoinPopUp : public Component {
 public:
  float liveTime = 0.8f;
  float moveSpeed = 120.0f;  // units per second upwards
  Color startColor = Color::Hex(0xFFD23F);
  Color endColor{1.0f, 0.82f, 0.25f, 0.0f};
  float liveTimer = 0.0f;

  void Update() override;
};

}  // namespace zz
