#pragma once
// The pause menu's buttons fan out of the pause button each time the menu opens, growing to their
// size on the way. They move in real time, since the game's time stands still while paused.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class Pause : public Component {
 public:
  // The buttons that fan out, in order; the menu's lists get their room here, so its first showing
  // allocates nothing.
  void SetMenuOptions(std::vector<ObjectRef> options);
  const std::vector<ObjectRef>& menuOptions() const { return menuOptions_; }
  ObjectRef pauseButton;
  float buttonMoveSpeed = 2400.0f;  // canvas units per real second

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Grow(size_t index);
  std::vector<ObjectRef> menuOptions_;
  std::vector<Vec2> restPositions_;
  std::vector<Vec2> restScales_;
  std::vector<float> startDistances_;
};

}  // namespace zz
