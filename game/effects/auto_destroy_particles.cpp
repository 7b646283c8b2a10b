/*
 * Polls the particle system every frame and ends the effect; without one it does nothing.
 */
#include "game/effects/auto_destroy_particles.h"

#include "engine/scene/world.h"

namespace zz {

void AutoDestroyParticles::Start() {
  if (!ps) ps = gameObject().GetComponent<ParticleSystem>();
}

void AutoDestroyParticles::Update() {
  if (!ps) return;
  if (!ps->IsAlive()) {
    world().Destroy(object());
    return;
  }
  if (stopCounter >= stopTime) ps->Stop();
  if (destroyCounter >= destroyTime) world().Destroy(object());
  // Advancing after the checks means a limit acts one frame after it is reached.
  float dt = time().deltaTime();
  stopCounter += dt;
  destroyCounter += dt;
}

}  // namespace zz
