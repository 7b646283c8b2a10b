#include "scenes/scene_registry.h"

#include "engine/scene/world.h"
#include "scenes/demo_scene.h"

namespace zz {

bool RegisterScenes(World& world, std::string& /*error*/) {
  // Build index 0 shows the engine demo until the title exists.
  world.RegisterScene(0, "Demo", BuildDemoScene);
  return true;
}

}  // namespace zz
