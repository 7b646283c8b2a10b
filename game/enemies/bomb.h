#pragma once
// A carried, thrown or dropped bomb (tag "EnemyExplosive", with an Explode beside it): kunai hits wear
// it down, the floor sets it off, and a mine lands and stays as an obstacle instead.
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/prefab.h"

namespace zz {

class Bomb : public Component {
 public:
  bool tutorial = false;
  bool mine = false;  // lands and stays instead of exploding on the floor
  Prefab landEffect;
  bool ignoresGround = false;
  int totalHits = 0;  // extra kunai hits it survives
  bool landed = false;

  // Lets go of a carried bomb: it leaves its carrier, falls under physics with the given push and
  // comes alive (its collider, animator, shadow and this component on).
  void Release(Vec2 force);
  void SafeExplode();
  void Explode();

  void OnTriggerEnter(const Contact& contact) override;
  void OnTriggerExit(const Contact& contact) override;

 private:
  void Land();
};

}  // namespace zz
