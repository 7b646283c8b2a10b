#pragma once
// The blast an explosive leaves: its harmful area, a camera shake and its sound.
#include "engine/scene/component.h"
#include "engine/scene/prefab.h"

namespace zz {

class Explosion : public Component {
 public:
  static constexpr int kSoundSlot = 18;
  static constexpr float kPitchRange = 0.25f;

  bool soundIgnoreMax = false;
  ObjectRef tmpHB;
  Prefab explosionHitBox;
  ObjectRef mainCamera;
  float shakeDuration = 0.2f;
  float shakeAmount = 0.2f;
  float decreaseFactor = 1.0f;
  Prefab audioSpawn;

  void Start() override;
};

}  // namespace zz
