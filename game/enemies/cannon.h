#pragma once
// The raft's cannon: plays "Cannon" and fires one ball delay seconds before the animation ends
// (delay is negative), then sends its raft away.
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "game/enemies/roster_links.h"

namespace zz {

class Raft;

class Cannon : public Component {
 public:
  static constexpr int kShotSound = 47;
  static constexpr const char* kShotState = "Cannon";

  Ref<Raft> raft;
  float animationCounter = 0.0f, animationTime = 0.0f;
  bool animating = false;
  float delay = -0.5f;
  Prefab cannonBall;

  void Shoot();

  void Start() override;
  void Update() override;

 private:
  RosterLinks links_;
};

}  // namespace zz
