#include "scenes/scene_registry.h"

#include "engine/scene/world.h"
#include "scenes/demo_scene.h"

namespace zz {

void RegisterScenes(World& world) {
  // Build index 0 shows the engine demo until the title exists.
  world.RegisterScene(0, "Demo", BuildDemoScene);
}

}  // namespace zz
