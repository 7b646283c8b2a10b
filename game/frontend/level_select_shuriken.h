#pragma once
// The medal on a map node: plays its state ("Bronze Select", "Silver Select", "Gold Select") each time
// it shows.
#include <string>

#include "engine/scene/component.h"

namespace zz {

class Animator;

class LevelSelectShuriken : public Component {
 public:
  std::string animState;

  void SetAnim(std::string state) {
    animState = std::move(state);
    PlayAnim();
  }
  void PlayAnim();
  void OnEnable() override { PlayAnim(); }

 private:
  Ref<Animator> anim_;
};

}  // namespace zz
