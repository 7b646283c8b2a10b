#pragma once
// The trigger in front of a sword fighter or a jumpserker: the player stepping in starts the swing.
#include "engine/scene/component.h"

namespace zz {

class DetectPlayer : public Component {
 public:
  void OnTriggerEnter(const Contact& contact) override;
};

}  // namespace zz
