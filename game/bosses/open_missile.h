#pragma once
// The missile hatch on the truck: opening it shows and starts the launcher once the opening has run;
// closing it stops the launcher, and the hatch hides itself once the closing has run.
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace zz {

class OpenMissile : public Component {
 public:
  bool opening = false;
  float animCounter = 0.0f;
  float animTime = 0.0f;
  ObjectRef missileLauncher;
  Ref<Sprite> sr;

  void MissileOpen();
  void MissileClose();

  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Launcher(bool on);
};

}  // namespace zz
