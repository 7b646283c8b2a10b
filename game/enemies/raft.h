#pragma once
// A raft that paddles in to enterPos, fires its cannon once and paddles out to exitPos.
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "game/enemies/roster_links.h"

namespace zz {

class Cannon;

class Raft : public Component {
 public:
  float scrollSpeed = 0.0f;
  Ref<Cannon> cannon;
  Vec2 enterPos, exitPos;
  float enterSpeed = 0.0f, exitSpeed = 0.0f;
  float enterFactor = 1.0f, exitFactor = 1.0f;
  bool enter = true;

  void Exit() { enter = false; }

  void Start() override;
  void Update() override;

 private:
  RosterLinks links_;
  bool fired_ = false;
};

}  // namespace zz
