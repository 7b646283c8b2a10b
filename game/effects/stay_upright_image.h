#pragma once
// Keeps an object upright in the world while its parent turns.
#include "engine/scene/component.h"

namespace zz {

class StayUprightImage : public Component {
 public:
  // Late, so parents that turn in their own frame call are already turned.
  void LateUpdate() override;
};

}  // namespace zz
