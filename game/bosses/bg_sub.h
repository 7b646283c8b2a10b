#pragma once
// The submarine passing in the background: it crosses the view once and shells the player's plane
// during the first three quarters of its pass. It belongs to its submarine and goes with it.
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace zz {

class GameManager;

class BGSub : public Component {
 public:
  static constexpr int kShootSound = 71;

  Prefab shotEffect;
  Prefab cannonball;  // with BGCannonball
  Ref<GameManager> gameManager;
  ObjectRef boss;
  Vec2 startPosition, endPosition;
  float travelCounter = 0.0f, travelTime = 5.0f;
  float shootCounter = 0.0f, shootTime = 1.6f;
  int shots = 0;

  void Shoot();
  void SetTravelTime(float time) { travelTime = time; }

  void Start() override;
  void Update() override;
};

}  // namespace zz
