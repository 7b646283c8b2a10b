#pragma once
// Ends a particle effect: stops its emitter after stopTime and removes the object once the particles
// are gone or destroyTime has passed, whichever comes first.
#include "engine/render/particle_system.h"

namespace zz {

class AutoDestroyParticles : public Component {
 public:
  float stopCounter = 0.0f;
  float stopTime = 5.0f;
  float destroyCounter = 0.0f;
  float destroyTime = 5.0f;
  Ref<ParticleSystem> ps;

  void Start() override;
  void Update() override;
};

}  // namespace zz
