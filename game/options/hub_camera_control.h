#pragma once
// What the options manager asks of the hub camera (tag "MainCamera"): where it is headed, so the
// title and hub can pick the shop's music. The hub camera derives from it.
#include <string>

#include "engine/scene/component.h"

namespace zz {

class HubCameraControl : public Component {
 public:
  // "shop", "shopZoomIn", or any other location of the hub.
  virtual std::string TargetLocation() const = 0;
};

}  // namespace zz
