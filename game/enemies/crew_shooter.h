#pragma once
// A crew member that fires on a fixed beat while it is shown: the truck's bomber lobs bombs, its
// archer shoots arrows. Each shot plays "Shoot", its sound slot, and releases the projectile (a
// Bomb gets the throw force; anything else flies on its own).
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/prefab.h"
#include "game/enemies/roster_links.h"

namespace zz {

class CrewShooter : public Component {
 public:
  Prefab projectile;
  Vec2 muzzle;       // from its position
  Vec2 throwForce;   // for a bomb
  float shotCounter = 0.0f;
  float shotTime = 1.5f;
  float firstShot = 0.75f;  // from the moment it is shown
  int soundSlot = -1;
  int shots = 0;

  ObjectRef Shoot();

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  RosterLinks links_;
};

}  // namespace zz
