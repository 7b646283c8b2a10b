// The hub's full reset in the real game: the managers kept across scenes (statistics, options, daily
// missions) held values read from the store before it. After the reset the store, and what those
// managers write into it later, must be exactly what a fresh install gives.
#include <map>
#include <set>
#include <string>

#include "engine/platform/memory_preference_store.h"
#include "game/run/stat_manager.h"
#include "game/shop/daily_missions_manager.h"
#include "scenes/scene_registry.h"
#include "tests/game/options/test_options_fixture.h"

namespace zz::test {
namespace {

class FullResetInTheGame : public OptionsTest {
 protected:
  void Start(int scene) {
    MakeWorld(nullptr);
    std::string error;
    ASSERT_TRUE(RegisterScenes(*world, error)) << error;
    if (scene >= 0) world->LoadSceneNow(scene);
  }
  const PreferenceValues& Values() const {
    return dynamic_cast<const MemoryPreferenceStore&>(world->prefs()).values();
  }
  // Everything stored but the missions drawn for the day, which are a random draw; those must be
  // three different missions of the list. The reset marks every item as not owned with a 0, which
  // every reader takes as it takes an absent item key.
  std::map<std::string, PreferenceValue> Snapshot() const {
    std::map<std::string, PreferenceValue> out;
    std::set<int> drawn;
    for (const auto& [key, value] : Values().all()) {
      const int* number = std::get_if<int>(&value);
      if (key.size() == 3 && key.find_first_not_of("0123456789") == std::string::npos && number && *number == 0)
        continue;
      if (key.size() > 6 && key.compare(key.size() - 6, 6, " daily") == 0) {
        EXPECT_TRUE(std::holds_alternative<int>(value)) << key;
        if (const int* i = std::get_if<int>(&value)) drawn.insert(*i);
        continue;
      }
      out.emplace(key, value);
    }
    EXPECT_EQ(drawn.size(), 3u) << "three missions a day";
    for (int i : drawn) EXPECT_TRUE(i >= 0 && i < static_cast<int>(Missions()->dailyMissions.size())) << i;
    return out;
  }
  Ref<Options> TheOptions() const { return world->FindComponentWithTag<Options>("Options Manager"); }
  Ref<StatManager> Stats() const { return world->FindComponentWithTag<StatManager>(StatManager::kTag); }
  Ref<DailyMissionsManager> Missions() const { return world->FindObjectOfType<DailyMissionsManager>(); }
  // What a player does next; each manager writes from what it holds.
  void Play() {
    TheOptions()->ToggleSFX();
    TheOptions()->ToggleBGM();
    TheOptions()->ToggleVibrations();
    for (MissionGoal g : {MissionGoal::Kills, MissionGoal::Food, MissionGoal::Distance}) Missions()->ReportProgress(g, 3);
    Stats()->AddCoins(7, false);
  }
};

TEST_F(FullResetInTheGame, LeavesTheStoreAndEveryKeptManagerAsAFreshInstallDoes) {
  // A fresh install arriving at the first scene.
  Start(0);
  Seconds(3.0f);
  ASSERT_TRUE(TheOptions() && Stats() && Missions());
  const auto fresh = Snapshot();
  Play();
  const auto freshAfterPlay = Snapshot();

  // A store with progress, switches off and a day's missions half done, read by the kept managers.
  Start(-1);
  PreferenceStore& store = world->prefs();
  store.SetInt("TotalCoins", 4321);
  store.SetInt("Cleared:5", 1);
  store.SetInt("Rank:3", 3);
  store.SetInt("SFXOn", 0);
  store.SetInt("BGMOn", 0);
  store.SetInt("Vibrations", 0);
  store.SetString("LastLogin", world->clock().TodayText());
  for (int slot = 0; slot < DailyMissionsManager::kSlots; ++slot) {
    store.SetInt(std::to_string(slot) + " daily", slot);
    store.SetInt(std::to_string(slot) + " daily progress", 20);
  }
  world->LoadSceneNow(1);
  Frames(3);
  ASSERT_TRUE(TheOptions() && Stats() && Missions());
  ASSERT_FALSE(TheOptions()->sfxOn() || TheOptions()->bgmOn() || TheOptions()->vibrationOn());
  ASSERT_EQ(Stats()->GetCoins(), 4321);
  ASSERT_EQ(Missions()->currProgress[0], 20);

  Stats()->ResetData();
  Seconds(4.0f);
  ASSERT_EQ(world->currentScene(), 0) << "through the door to the first scene";
  EXPECT_TRUE(TheOptions()->sfxOn() && TheOptions()->bgmOn() && TheOptions()->vibrationOn());
  EXPECT_EQ(Stats()->GetCoins(), 0);
  for (int p : Missions()->currProgress) EXPECT_EQ(p, 0);
  EXPECT_EQ(Snapshot(), fresh);
  Play();
  EXPECT_EQ(Snapshot(), freshAfterPlay) << "what the kept managers write after the reset is a fresh install's";
}

}  // namespace
}  // namespace zz::test
