#pragma once
// The hub's moving floor: glides between its top and bottom heights when toggled.
#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class Floor : public Component {
 public:
  ObjectRef player;  // the hub character
  Vec2 targetPos;
  float topY = 0.0f;
  float bottomY = -3.0f;
  float moveSpeed = 3.0f;  // units per second
  bool moveDone = true;
  bool atTop = true;
  // Whether the hub character is walking; the hub sets it. A floor never moves under a walker.
  std::function<bool()> playerWalking;

  // Starts a move to the other height (or turns a move under way around).
  void TogglePosition();

  void Update() override;
};

}  // namespace zz
