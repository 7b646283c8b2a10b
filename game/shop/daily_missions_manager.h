#pragma once
// Draws three missions per calendar day from its list, keeps them and their progress in the store,
// and counts what the run reports toward them. Kept across scene loads; a later copy removes itself.
#include <array>
#include <vector>

#include "game/run/run_ports.h"
#include "game/shop/daily_mission.h"

namespace zz {

class DailyMissionsManager : public MissionProgress, public StoredValues {
 public:
  static constexpr int kSlots = 3;
  std::vector<Ref<DailyMission>> dailyMissions;
  std::array<int, kSlots> currMissions{};
  std::array<int, kSlots> currProgress{};
  std::array<bool, kSlots> currCompletion{};

  void CheckDaily();
  void ChooseNewMissions();
  void LoadCurrentMissions();
  // The mission drawn for a slot, or empty when the slot holds none (fewer missions, or a stored
  // index outside the list).
  Ref<DailyMission> MissionAt(int slot) const;

  // Adds to every drawn, unfinished mission that counts this goal.
  void ReportProgress(MissionGoal goal, int amount) override;
  // After a full reset: the day's missions are drawn afresh, as on a first start.
  void ReloadStored() override { CheckDaily(); }
  void Awake() override;
};

}  // namespace zz
