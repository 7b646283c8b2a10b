#pragma once
// The king's horse knight: winds up, then lunges with his lance, whose hit area is out for the middle
// of the lunge.
#include "game/bosses/knight_attack.h"

namespace zz {

class HorseKnightBoss : public KnightAttack {
 public:
  static constexpr int kAttackSound = 122;
  ObjectRef hitBox;

 protected:
  Sequence Attack() override;
};

}  // namespace zz
