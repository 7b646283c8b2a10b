#pragma once
// A body part of a boss that takes no hits of its own (the truck's roof, the submarine's hull, Dode's
// body, the king's carriage): it keeps a recovery clock that runs up to its limit after each reset.
#include "engine/scene/component.h"

namespace zz {

class BossPiece : public Component {
 public:
  float vulnerableCounter = 0.0f;
  float vulnerableTime = 0.0f;
  ObjectRef player;

  void Start() override;
  void Update() override;
};

}  // namespace zz
