#pragma once
// Darorov's raid on the hub: the room shakes, his smoke bomb fills the vault, the zirovir's box slams
// shut, the music stops dead and Zadoziz freezes. The story's dialogue activates it; it switches itself
// off once the shaking is over.
#include "engine/scene/component.h"

namespace zz {

class Animator;
class CameraShake;
class OptionsControl;
class VazuzIroZazez;

class DarorovAttack : public Component {
 public:
  static constexpr int kBoxCloseSound = 31;

  Ref<VazuzIroZazez> zadoziz;
  ObjectRef smoke;
  Ref<CameraShake> mainCamera;
  float shakeDuration = 0.0f;
  float shakeAmount = 0.0f;
  float decreaseFactor = 1.0f;
  float shakeCounter = 0.0f;
  float shakeTime = 0.0f;
  Ref<OptionsControl> options;
  Ref<Animator> zirovirBox;

  void Start() override;
  void Update() override;
};

}  // namespace zz
