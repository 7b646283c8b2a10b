#pragma once
// A decorative piece in front of the running ground (tag "Foreground"): slides at the ground's own
// current speed, so it stays put on the ground even while the ground speeds up or stops.
#include "engine/scene/component.h"

namespace zz {

class BG_Scroller;
class GameManager;

class ForegroundObject : public Component {
 public:
  Ref<BG_Scroller> runSpace;  // the ground layer, tag "Runspace"
  float scrollSpeed = 0.0f;
  Ref<GameManager> gameManager;

  void Start() override;
  void Update() override;
};

}  // namespace zz
