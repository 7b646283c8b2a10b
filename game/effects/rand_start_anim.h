#pragma once
// Starts an item's sparkle loop at a random point so a row of items does not twinkle in step.
#include "engine/anim/animator.h"

namespace zz {

class RandStartAnim : public Component {
 public:
  Ref<Animator> anim;

  void Start() override;
};

}  // namespace zz
