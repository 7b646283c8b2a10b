#pragma once
// Keeps a ground object (prop, enemy, pickup) moving with the level, standing on the floor below it,
// and removes it once it leaves the play area.
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/scene/component.h"

namespace zz {

class GameManager;
class Setting;

class MoveWithBG : public Component {
 public:
  float minX = -20.0f;
  float maxX = 20.0f;
  bool grounded = false;       // snaps onto the floor below it when it starts
  bool movesGameOver = false;  // keeps drifting after the game over
  float postGameSpeed = -3.0f;
  float floorPosY = 0.0f;
  float yOffset = 0.0f;        // height above the floor's surface
  Ref<Setting> setting;
  Ref<GameManager> gameManager;
  float scrollSpeed = 0.0f;    // along x; negative moves left
  bool intro = false;          // works without a level run (title and story scenes)

  // Stands the object on the floor below it (the farthest "Floor" hit of a ray straight down, plus
  // yOffset) and returns that height; with no floor below, its own height.
  float CheckGround();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerExit(const Contact& contact) override;

 private:
  bool RunOver() const;
  std::vector<RayHit> hits_;  // kept: the ground is looked for at a start and again in play
};

}  // namespace zz
