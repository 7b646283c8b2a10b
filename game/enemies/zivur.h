#pragma once
// Zivur stands still once the noodle knights' land is open ("NoodleUnlock" set).
#include "engine/scene/component.h"

namespace zz {

class Zivur : public Component {
 public:
  void Start() override;
};

}  // namespace zz
