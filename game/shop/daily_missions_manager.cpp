#include "game/shop/daily_missions_manager.h"

#include <algorithm>
#include <climits>

#include "engine/scene/world.h"
#include "game/run/preference_keys.h"

namespace zz {

void DailyMissionsManager::Awake() {
  if (world().CountWithTag(gameObject().tag()) > 1) {
    world().Destroy(object());
    return;
  }
  world().DontDestroyOnLoad(object());
  CheckDaily();
}

void DailyMissionsManager::CheckDaily() {
  std::string today = world().clock().TodayText();
  if (keys::Get(prefs(), keys::kLastLogin) != today) {
    keys::Set(prefs(), keys::kLastLogin, today);
    ChooseNewMissions();
    prefs().Save();
  }
  LoadCurrentMissions();
}

void DailyMissionsManager::ChooseNewMissions() {
  // Draw without repeats from what is left, so a short list can never keep the draw waiting.
  std::vector<int> left;
  for (int i = 0; i < static_cast<int>(dailyMissions.size()); ++i) left.push_back(i);
  for (int slot = 0; slot < kSlots; ++slot) {
    int index = -1;
    if (!left.empty()) {
      size_t pick = static_cast<size_t>(random().Range(0, static_cast<int>(left.size())));
      index = left[pick];
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    prefs().SetInt(keys::Daily(slot), index);
    prefs().SetInt(keys::DailyProgress(slot), 0);
    prefs().SetInt(keys::DailyComplete(slot), 0);
  }
}

Ref<DailyMission> DailyMissionsManager::MissionAt(int slot) const {
  if (slot < 0 || slot >= kSlots) return {};
  int index = currMissions[static_cast<size_t>(slot)];
  if (index < 0 || index >= static_cast<int>(dailyMissions.size())) return {};
  return dailyMissions[static_cast<size_t>(index)];
}

void DailyMissionsManager::LoadCurrentMissions() {
  for (int slot = 0; slot < kSlots; ++slot) {
    auto s = static_cast<size_t>(slot);
    currMissions[s] = prefs().GetInt(keys::Daily(slot), 0);
    currProgress[s] = prefs().GetInt(keys::DailyProgress(slot), 0);
    Ref<DailyMission> mission = MissionAt(slot);
    currCompletion[s] = mission && currProgress[s] >= mission->targetProgress;
  }
}

void DailyMissionsManager::ReportProgress(MissionGoal goal, int amount) {
  if (amount <= 0) return;
  // Kills and food come many times a level: they reach the disk with the next save (the run saves at
  // its end), or at once when they complete a mission. The distance comes once, at a clear.
  bool save = goal == MissionGoal::Distance;
  for (int slot = 0; slot < kSlots; ++slot) {
    auto s = static_cast<size_t>(slot);
    Ref<DailyMission> mission = MissionAt(slot);
    if (!mission || mission->goal != goal || currCompletion[s]) continue;
    currProgress[s] = static_cast<int>(std::min<long long>(static_cast<long long>(currProgress[s]) + amount, INT_MAX));
    currCompletion[s] = currProgress[s] >= mission->targetProgress;
    prefs().SetInt(keys::DailyProgress(slot), currProgress[s]);
    prefs().SetInt(keys::DailyComplete(slot), currCompletion[s] ? 1 : 0);
    world().trace().Emit("daily", {{"slot", slot}, {"mission", currMissions[s]}, {"progress", currProgress[s]}});
    save = save || currCompletion[s];
  }
  if (save) prefs().Save();
}

}  // namespace zz
