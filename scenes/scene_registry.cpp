#include "scenes/scene_registry.h"

#include <memory>

#include "engine/scene/world.h"
#include "game/core/level_catalogue.h"
#include "game/shop/item_catalogue.h"
#include "scenes/demo_scene.h"
#include "scenes/level_scene.h"

namespace zz {

bool RegisterScenes(World& world, std::string& error) {
  auto catalogue = std::make_shared<LevelCatalogue>();
  if (!LevelCatalogue::Load(world.ContentPath("data/levels.json"), *catalogue, error)) return false;
  auto items = std::make_shared<ItemCatalogue>();
  if (!ItemCatalogue::Load(world.ContentPath("data/items.json"), *items, error)) return false;

  // Build index 0 shows the engine demo until the title exists.
  world.RegisterScene(0, "Demo", BuildDemoScene);
  for (const LevelInfo& level : catalogue->levels()) {
    if (level.tutorial) continue;  // the opening tutorial level arrives with the tutorial
    world.RegisterScene(level.buildIndex, level.name, [catalogue, items, index = level.levelIndex](World& w) {
      BuildLevelScene(w, *catalogue->ByLevel(index), *items);
    });
  }
  return true;
}

}  // namespace zz
