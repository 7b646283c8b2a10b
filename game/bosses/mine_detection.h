#pragma once
// The wide ring around a sea mine: the player entering it lights the mine's fuse.
#include "engine/scene/component.h"

namespace zz {

class MineDetection : public Component {
 public:
  void OnTriggerEnter(const Contact& contact) override;
};

}  // namespace zz
