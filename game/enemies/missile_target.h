#pragma once
// The point a homing missile flies at; it belongs to the object it sits on.
#include "engine/scene/component.h"

namespace zz {

class MissileTarget : public Component {
 public:
  ObjectRef boss;

  void Start() override;
};

}  // namespace zz
