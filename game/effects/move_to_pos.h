#pragma once
// Slides an object at a steady speed to a target position (or its backed-off variant, or back home);
// screen elements can move their anchored position instead.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class MoveToPos : public Component {
 public:
  Vec2 targetLocalPos;
  Vec2 backupPosOffset;
  float moveSpeed = 0.0f;  // units per second
  Vec2 ogLocalPos;
  bool backUp = false;
  Vec2 ogBackupPos;
  Vec2 targetBackupPos;
  bool resetPos = false;
  bool disableOnEnd = false;
  bool reverse = false;
  bool anchored = false;

  void Reverse() { reverse = true; }
  void ToggleBackup(bool backup) { backUp = backup; }
  void SetTargetLocalPos(float x, float y) { targetLocalPos = {x, y}; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace zz
