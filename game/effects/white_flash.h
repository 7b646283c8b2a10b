#pragma once
// Turns a picture (or a figure and its direct children) solid white for a moment: the hit flash.
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace zz {

class WhiteFlash : public Component {
 public:
  bool flashing = false;
  float flashCounter = 0.0f;
  float flashTime = 0.1f;
  SpriteMaterial defaultMat = SpriteMaterial::Default;
  SpriteMaterial whiteMat = SpriteMaterial::White;
  ObjectRef exception;  // a child left out of AllFlashWhite
  bool changeColor = false;
  Color flashColor = Color::White();

  void SelfFlashWhite();
  void AllFlashWhite();
  void SetSelfMat(SpriteMaterial m);
  void SetAllMats(SpriteMaterial m);

  void OnEnable() override;
  void Update() override;
};

}  // namespace zz
