#pragma once
// Jolts the camera for hits, eating and the doughjutsu, with a light haptic pulse. It moves its own
// object (a child of the camera rig) around a rest position it keeps for the whole of a shake, so
// overlapping shakes end exactly where the first began.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class GameManager;
class OptionsControl;

class CameraShake : public Component {
 public:
  // Hub furniture that rattles with a shake in the hub.
  std::vector<ObjectRef> npcs, tables, boxes1, boxes2, benches, donutShelves, dummies;
  ObjectRef counter, coffeeMaker, tv, daddyFrame, zivurFrame, ninjaScroll, flowers, staves, waterJug;
  ObjectRef player;
  ObjectRef countdown;
  Ref<GameManager> gameManager;
  float shakeDuration = 0.0f;
  float shakeAmount = 0.0f;
  float decreaseFactor = 1.0f;
  Vec2 originalPos;
  bool shaking = false;
  float maxOffset = 0.3f;
  int currScene = 0;

  void shake(float duration, float amount, float decrease);

  void Start() override;
  void LateUpdate() override;

 private:
  void Pulse();
  void RattleHub();
};

}  // namespace zz
