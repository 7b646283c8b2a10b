#pragma once
// The king's cannon knight: reloads, takes aim and lobs a cannonball at the player; once another knight
// has fallen he fires without taking aim.
#include "engine/scene/prefab.h"
#include "game/bosses/knight_attack.h"

namespace zz {

class CannonKnight : public KnightAttack {
 public:
  static constexpr int kReloadSound = 130;
  static constexpr int kThrowSound = 131;

  Prefab cannonball;
  Vec2 cannonballOffset{-1.0f, 0.6f};
  Vec2 cannonballForce{-320.0f, 330.0f};
  float holdTime = 0.8f;
  bool fastMode = false;

  void StartFastMode() { fastMode = true; }

 protected:
  Sequence Attack() override;
};

}  // namespace zz
