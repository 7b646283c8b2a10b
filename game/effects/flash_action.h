#pragma once
// A sprite that can be given its flash material and put back to its own one.
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace zz {

class FlashAction : public Component {
 public:
  ObjectRef gameManager;  // the level run, tag "Game Manager"
  float flashCloseX = 0.0f;
  bool flashing = false;
  SpriteMaterial flashMaterial = SpriteMaterial::Default;
  SpriteMaterial defaultMaterial = SpriteMaterial::Default;

  void StartFlash() {}
  void StopFlash();

  void Awake() override;
};

}  // namespace zz
