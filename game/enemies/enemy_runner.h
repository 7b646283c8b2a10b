#pragma once
// A plain ordinary enemy: heads left at a multiple of the level speed, optionally bobbing up and
// down (a flyer). After a game over it keeps going at a fixed speed and leaves the screen.
#include "engine/scene/component.h"

namespace zz {

class GameManager;
class Setting;

class EnemyRunner : public Component {
 public:
  float speedFactor = 1.5f;     // of the level speed; above 1 it closes in on the player
  float gameOverSpeed = -4.0f;  // signed, per second
  float bobHeight = 0.0f;       // 0: stays on its line
  float bobRate = 2.0f;         // full bobs per second
  Ref<Setting> setting;
  Ref<GameManager> gameManager;
  float speed = 0.0f;  // signed, per second

  void Start() override;
  void Update() override;

 private:
  float baseY_ = 0.0f;
  float phase_ = 0.0f;
};

}  // namespace zz
