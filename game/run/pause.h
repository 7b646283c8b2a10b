#pragma once
// The pause menu's buttons fan out of the pause button each time the menu opens. They move in real
// time, since the game's time stands still while paused.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class Pause : public Component {
 public:
  std::vector<ObjectRef> menuOptions;
  ObjectRef pauseButton;
  float buttonMoveSpeed = 2400.0f;  // canvas units per real second

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  std::vector<Vec2> restPositions_;
};

}  // namespace zz
