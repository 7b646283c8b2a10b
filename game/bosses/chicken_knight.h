#pragma once
// The king's chicken knight: flaps up, then sweeps the ground in front of him.
#include "game/bosses/knight_attack.h"

namespace zz {

class ChickenKnight : public KnightAttack {
 public:
  static constexpr int kAttackSound = 129;
  ObjectRef hitBox;

  void ResetPos() {}

 protected:
  Sequence Attack() override;
};

}  // namespace zz
