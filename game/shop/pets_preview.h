#pragma once
// The pet demonstration beside the hub character: a figure in the worn outfit runs with the chosen pet.
#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"

namespace zz {

class PetsPreview : public Component {
 public:
  Ref<Animator> zadozizAnim, petAnim;

  void SetAnimations(const std::string& zadozizRuntimeAnim, const std::string& petRuntimeAnim) {
    if (zadozizAnim && !zadozizRuntimeAnim.empty()) zadozizAnim->SetSet(zadozizRuntimeAnim);
    if (petAnim && !petRuntimeAnim.empty()) petAnim->SetSet(petRuntimeAnim);
  }
};

}  // namespace zz
