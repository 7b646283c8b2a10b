#include "game/world/run_particles.h"

#include "engine/scene/world.h"

namespace zz {

// After every Update, so it reads where the followed object ended up this frame.
void RunParticles::LateUpdate() {
  if (!followObject) return;
  GameObject& o = gameObject();
  o.SetPosition({followObject->position().x + offsetX, o.position().y});
}

}  // namespace zz
