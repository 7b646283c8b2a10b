#pragma once
// A dragon that now and then flies across the background: it waits off-screen right for a random
// time, crosses at the speed of its layer and starts over once it is off-screen left.
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class BG_Scroller;
class GameManager;

class DragonBG : public Component {
 public:
  Vec2 timeSpawnRange{6.0f, 14.0f};  // wait before each crossing: min, max seconds
  float speedFactor = 1.0f;          // kept for scenes that set it; the layer's speed rules
  Ref<BG_Scroller> bgScroller;       // the layer whose current speed it flies at
  bool visible = false;
  float spawnDelay = 0.0f;           // the wait drawn for the current crossing
  Vec2 xRange{-16.0f, 16.0f};        // x where it leaves, x where it enters
  Ref<Sprite> sprite;
  Ref<GameManager> gameManager;

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  Sequence SpawnSequence();
  void BeginWaiting();
};

}  // namespace zz
