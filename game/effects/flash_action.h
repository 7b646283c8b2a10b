#pragma once
// A sprite that blinks in its flash material as a warning until it is stopped, then takes its own
// material back.
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace zz {

class FlashAction : public Component {
 public:
  ObjectRef gameManager;  // the level run, tag "Game Manager"
  float flashCloseX = 0.0f;
  bool flashing = false;
  SpriteMaterial flashMaterial = SpriteMaterial::White;
  SpriteMaterial defaultMaterial = SpriteMaterial::Default;

  float blinkTime = 0.08f;  // seconds in each material while flashing

  void StartFlash();
  void StopFlash();

  void Awake() override;
  void Update() override;

 private:
  float blinkCounter_ = 0.0f;
  bool lit_ = false;
};

}  // namespace zz
