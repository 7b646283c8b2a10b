#pragma once
// Bobs an object up and down (or side to side) around its rest position.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class Hover : public Component {
 public:
  bool setStart = false;  // keep timeValue as set instead of starting mid-swing
  Vec2 ogPosition;
  float change = 0.0f;
  float timeValue = 0.0f;
  float timeFactor = 1.0f;
  bool doesntReset = false;  // keep the rest position across re-enables
  bool horizontal = false;

  void Start() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace zz
