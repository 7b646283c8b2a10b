#pragma once
// The arm unfolding from the propeller: plays its animation, then hands over to the arm itself.
#include "engine/scene/component.h"

namespace zz {

class PropellerExtend : public Component {
 public:
  float extendCounter = 0.0f;
  float extendTime = 0.0f;
  float delay = 0.1f;
  ObjectRef arm;

  void OnEnable() override;
  void Update() override;
};

}  // namespace zz
