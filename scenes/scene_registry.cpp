#include "scenes/scene_registry.h"

#include "game/run/preference_check.h"

#include <future>
#include <memory>
#include <optional>

#include "engine/app/command_line.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth_recipes.h"
#include "engine/platform/run_aside.h"
#include "engine/scene/world.h"
#include "game/bosses/boss_catalogue.h"
#include "game/enemies/enemy_catalogue.h"
#include "game/run/level_catalogue.h"
#include "game/shop/item_catalogue.h"
#include "scenes/demo_scene.h"
#include "scenes/hub_scene.h"
#include "scenes/level_scene.h"
#include "scenes/missions_builder.h"
#include "scenes/options_builder.h"
#include "scenes/run_stakes.h"
#include "scenes/shop_scene.h"
#include "scenes/title_scene.h"

namespace zz {

bool FilterCommandLinePreference(World& world, const std::string& key, const int* value, std::string& warning) {
  PreferenceVerdict verdict;
  if (value) {
    ItemCatalogue items;
    std::string error;
    if (!ItemCatalogue::Load(world.ContentPath("data/items.json"), items, error)) return true;  // start-up reports it
    verdict = CheckPreference(key, *value, items);
  } else {
    verdict = CheckPreference(key, std::string_view{});
  }
  warning = verdict.warning;
  return verdict.keep;
}

namespace {

// The two recipe files side by side (music is the longer), their problems in the usual order.
synth::RecipeSet ReadRecipesSideBySide(const std::string& contentRoot) {
  auto readMusic = [contentRoot] {
    synth::RecipeSet m;
    synth::ReadRecipeFile(contentRoot, synth::kMusicFile, m);
    return m;
  };
  std::future<synth::RecipeSet> music = RunAside(readMusic);
  synth::RecipeSet set;
  synth::ReadRecipeFile(contentRoot, synth::kSoundFile, set);
  synth::RecipeSet m = music.get();
  set.music = std::move(m.music);
  set.problems.insert(set.problems.end(), m.problems.begin(), m.problems.end());
  return set;
}

}  // namespace

bool RegisterScenes(World& world, std::string& error) {
  // The sound recipes, the longest part of start-up, are read on a thread of their own meanwhile.
  auto recipes = std::make_shared<std::future<synth::RecipeSet>>(RunAside(ReadRecipesSideBySide, world.contentRoot()));
  auto catalogue = std::make_shared<LevelCatalogue>();
  if (!LevelCatalogue::Load(world.ContentPath("data/levels.json"), *catalogue, error)) return false;
  auto items = std::make_shared<ItemCatalogue>();
  if (!ItemCatalogue::Load(world.ContentPath("data/items.json"), *items, error)) return false;
  auto enemies = std::make_shared<EnemyCatalogue>();
  const std::string enemyFile = world.ContentPath("data/enemies.json");
  if (!EnemyCatalogue::Load(enemyFile, *enemies, error)) return false;
  // Every level draws its enemies from its zone's cast for its look.
  for (const LevelInfo& level : catalogue->levels())
    if (!enemies->CastFor(level.zone, level.look)) {
      error = enemyFile + ": no cast for zone " + std::to_string(level.zone) + " with look " + level.look +
              " (level " + std::to_string(level.levelIndex) + ")";
      return false;
    }
  auto bosses = std::make_shared<BossCatalogue>();
  if (!BossCatalogue::Load(world.ContentPath("data/bosses.json"), *bosses, error)) return false;

  // Whichever scene the app starts in first builds the long-lived options manager. The bank is made
  // then, once the presenter's systems (and their cache folder) exist.
  auto bank = std::make_shared<std::optional<SoundBank>>();
  auto withOptions = [bank, recipes](SceneBuilder build) -> SceneBuilder {
    return [bank, recipes, build = std::move(build)](World& w) {
      if (!*bank) *bank = recipes->valid() ? SoundBank::Load(w, recipes->get()) : SoundBank::Load(w);
      BuildOptionsManager(w, (*bank)->sounds(), (*bank)->music());
      // The sound effects are made on a thread while the scene builds, not on their first play.
      AudioSystem::Get(w).PrepareAhead();
      BuildStatManager(w);
      BuildDailyMissions(w);
      build(w);
    };
  };

  world.RegisterScene(0, "Title", withOptions([items](World& w) { BuildTitleScene(w, *items); }));
  world.RegisterScene(1, "Hub", withOptions([catalogue, items](World& w) { BuildHubScene(w, *catalogue, *items); }));
  // The engine demo lives outside the game's build order (zadoziz --demo).
  world.RegisterScene(kDemoScene, "Demo", withOptions(BuildDemoScene));
  // The shop, inventory and gifts also stand in a scene of their own, to look at them alone.
  world.RegisterScene(kShopSceneIndex, "Shop", withOptions([items](World& w) { BuildShopScene(w, *items); }));
  // The opening tutorial level (build index 38) plays as an ordinary level until its scripting exists.
  for (const LevelInfo& level : catalogue->levels()) {
    world.RegisterScene(level.buildIndex, level.name,
                        withOptions([catalogue, items, enemies, bosses, index = level.levelIndex](World& w) {
                          const LevelInfo& l = *catalogue->ByLevel(index);
                          BuildLevelScene(w, l, *items, *enemies, l.bossLevel() ? bosses->ByName(l.boss) : nullptr);
                        }));
  }
  return true;
}

}  // namespace zz
