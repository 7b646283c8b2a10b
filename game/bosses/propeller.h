#pragma once
// The submarine's propeller: it turns kunai away, and for the blade attack it folds away while its
// arm extends.
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"

namespace zz {

class Propeller : public Component {
 public:
  Ref<ParticleSystem> bubbles;
  ObjectRef armExtend;  // with PropellerExtend
  ObjectRef arm;        // with PropellerArm

  void Attack();
  void Reset();

  void OnTriggerEnter(const Contact& contact) override;
};

}  // namespace zz
