#pragma once
// Blends a sprite's colour each time it is shown, then shows another object.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class EnableColorChange : public Component {
 public:
  ObjectRef enableOther;
  float changeCounter = 0.0f;
  float changeTime = 0.0f;
  Color startColor;
  Color endColor;

  void OnEnable() override { Reset(); }
  void Update() override;
  void OnDisable() override { Reset(); }

 private:
  void Reset();
};

}  // namespace zz
