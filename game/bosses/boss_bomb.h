#pragma once
// A bomb a boss throws: it flies on its push, goes off harmlessly on the floor, hurts on touching the
// player, and takes totalHits + 1 kunai hits, flashing at each one it survives.
#include "engine/scene/component.h"

namespace zz {

class BossBomb : public Component {
 public:
  int totalHits = 0;

  void SafeExplode();
  void Explode();

  void OnTriggerEnter(const Contact& contact) override;
};

}  // namespace zz
