#pragma once
// Run over: the moment this appears, the screen door takes the player back to the hub.
#include "engine/scene/component.h"

namespace zz {

class RunOver : public Component {
 public:
  static constexpr int kHubScene = 1;
  void Start() override;
};

}  // namespace zz
