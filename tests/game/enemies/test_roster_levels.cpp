// Every story level, played headless for a minute with a fixed seed: each zone throws at least four
// different templates, and never one its casts do not list. He cannot be hurt, so every level runs its
// full minute.
#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/scene/world.h"
#include "game/run/level_catalogue.h"
#include "scenes/scene_registry.h"
#include "tests/game/enemies/roster_fixture.h"

namespace zz::test {
namespace {

// The templates the trace saw spawn in one level.
std::set<std::string> SpawnedIn(const LevelInfo& level, uint32_t seed) {
  Services services;
  services.contentRoot = ZZ_SOURCE_ROOT;
  auto world = std::make_unique<World>(std::move(services));
  world->trace().CaptureInMemory();
  world->random().Seed(seed);
  std::string error;
  if (!RegisterScenes(*world, error)) {
    ADD_FAILURE() << error;
    return {};
  }
  world->prefs().SetInt("Invincible", 1);
  world->LoadSceneNow(level.buildIndex);
  for (int frame = 0; frame < 60 * 60; ++frame) world->Frame(1.0f / 60.0f);
  std::set<std::string> seen;
  std::istringstream lines(world->trace().captured());
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("ev", "") == "spawn") seen.insert(j.value("template", ""));
  }
  return seen;
}

class ZoneCast : public ::testing::TestWithParam<int> {};

TEST_P(ZoneCast, ItsLevelsThrowAtLeastFourTemplatesAndOnlyItsOwn) {
  const int zone = GetParam();
  LevelCatalogue levels;
  std::string error;
  ASSERT_TRUE(LevelCatalogue::Load(std::string(ZZ_SOURCE_ROOT) + "/data/levels.json", levels, error)) << error;
  const std::vector<std::string> listed = ShippedEnemies().ZoneTemplates(zone);
  std::set<std::string> zoneSeen;
  for (const LevelInfo& level : levels.levels()) {
    if (level.zone != zone || level.tutorial) continue;
    for (const std::string& t : SpawnedIn(level, 7)) {
      EXPECT_NE(std::find(listed.begin(), listed.end(), t), listed.end())
          << "level " << level.levelIndex << " spawned " << t << ", which zone " << zone << " does not list";
      zoneSeen.insert(t);
    }
  }
  EXPECT_GE(zoneSeen.size(), 4u) << "zone " << zone;
}

INSTANTIATE_TEST_SUITE_P(Enemies, ZoneCast, ::testing::Range(0, 8));

}  // namespace
}  // namespace zz::test
