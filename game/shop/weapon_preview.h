#pragma once
// The throw demonstration beside the hub character: a figure in the worn outfit throws the chosen
// weapon at a target again and again, with the weapon's hit burst and (once per choice) its sound.
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "game/run/run_ports.h"

namespace zz {

class PurchaseScreen;

class WeaponPreview : public Component {
 public:
  Ref<Animator> zadozizAnim, weaponAnim, hitEffectAnim;
  int weaponSoundIndex = -1;
  bool leftThrow = false;
  Ref<OptionsControl> options;
  Ref<PurchaseScreen> purchaseScreen;
  bool soundPlayed = false;
  Vec2 throwFrom{0.0f, 0.0f};  // local positions of the weapon's flight
  Vec2 throwTo{3.0f, 0.0f};
  bool faceLeft = false;  // throws the other way (mirrored positions and pictures)
  float flightTime = 0.45f;
  float throwPeriod = 1.3f;

  void SetAnimations(const std::string& zadozizRuntimeAnim, const std::string& weaponRuntimeAnim,
                     const std::string& hitEffectRuntimeAnim, int soundIndex);
  void StartThrowShuriken();
  void WeaponSound();
  void SetFacing(bool left);

  void OnEnable() override;

 private:
  Sequence Demonstrate();
  SequenceId track_ = 0;
};

}  // namespace zz
