#pragma once
// The full-screen tint of slow motion: the screen and every "Foreground" object (with its children)
// blend towards their slow-motion colours in real time while he aims, and snap back when he stops.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/ui_image.h"

namespace zz {

class SlowMoScreen : public Component {
 public:
  bool start = false;      // in the hub, with the hub character
  bool preloaded = false;  // foregroundObjects come from the scene
  ObjectRef player;
  float slowMoCounter = 0.0f;
  float slowMoTime = 0.175f;
  bool slowMo = false;
  Color foregroundStartColor = Color::White();
  Color foregroundEndColor = Color::Hex(0x8C7FB8);
  std::vector<ObjectRef> foregroundObjects;
  Ref<UiImage> img;
  Color screenStartColor{0.2f, 0.1f, 0.4f, 0.0f};
  Color screenEndColor{0.2f, 0.1f, 0.4f, 0.35f};

  void StartSlowMo(float time);
  void StopSlowMo();

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Collect();
  void Tint(Color c);
};

}  // namespace zz
