#pragma once
// The run's camera rig: follows the player's height within limits, pans in during the opening count
// and drifts to the fallen body after a death. The shake lives on a child, so the two never fight
// over one position.
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "game/run/run_ports.h"

namespace zz {

class GameManager;
class Countdown;

class MainCamera : public Component {
 public:
  Vec2 startPos;
  Ref<GameManager> gameManager;
  ObjectRef deadZadoziz;
  float waitCounter = 0.0f;
  float waitTime = 1.0f;
  Vec2 deadOffset{2.0f, 0.0f};
  Vec2 ogPosition;
  ObjectRef countdown;
  Ref<Countdown> countdownScript;
  Ref<RunPlayerControl> player;
  Vec2 offsetVector;
  float maxYChange = 0.0f;
  float moveSpeed = 4.0f;
  float countdownCounter = 0.0f;
  float countdownTime = 4.0f;
  float maxY = 2.5f;
  float minY = 0.0f;
  Vec2 minYRange;          // lower limit at the two ends of cameraSizeRange
  Vec2 cameraSizeRange{5.4f, 6.0f};
  ObjectRef reviveScreen;
  bool tutorial = false;
  // Height the camera rests at after the pan-in and while it watches the fallen body.
  float restHeight = 0.0f;

  // Back over the player at once (after a revive).
  void Revive();
  // Largest rise above the resting height; layers use it for vertical parallax.
  float GetMaxYChange() const { return maxY - ogPosition.y; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  float OrthographicSize() const;
  void ComputeMinY();
  void ApplyLowerLimit();
  void DeathCamera(float dt);
  Sequence ComputeMinYNextFrame();
};

}  // namespace zz
