#pragma once
// A sea mine from the submarine's hatch: it drifts with the scrolling; the player coming near lights
// its fuse and it blows up unless a kunai or the ball sets it off harmlessly first. Every mine goes off
// harmlessly once its submarine is gone.
#include "engine/scene/component.h"

namespace zz {

class GameManager;

class Mine : public Component {
 public:
  ObjectRef boss;
  Ref<GameManager> gameManager;
  ObjectRef player;
  bool detonating = false;
  float minY = -2.5f, maxY = -1.5f;
  float detonateCounter = 0.0f;
  float detonateTime = 0.0f;
  float delay = 0.2f;
  float targetY = 0.0f;
  float xSpeed = 6.0f;
  float ySpeed = 0.0f;

  void Detonate();
  void Explode();
  void SafeExplode();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(const Contact& contact) override;

 private:
  bool gameOverSeen_ = false;
  bool gone_ = false;
};

}  // namespace zz
