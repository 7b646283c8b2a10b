#pragma once
// Dode running along in the background while ordinary enemies come; the grey one leaves his grill's
// passenger behind. It goes with Dode.
#include "engine/scene/component.h"

namespace zz {

class BGDode : public Component {
 public:
  bool grey = false;  // hides its first child
  float bgCounter = 0.0f, bgTime = 5.0f;
  Vec2 startPos, endPos;
  ObjectRef boss;

  void Start() override;
  void Update() override;
};

}  // namespace zz
