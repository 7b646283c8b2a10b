/*
 * Copies the mission manager's state into the rows when the board is enabled or UpdateBoard is
 * called; it does not follow progress in between. The manager is looked up once and kept.
 */
#include "game/shop/missions_board.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/localization.h"

namespace zz {

void MissionsBoard::OnEnable() {
  if (!missions) missions = world().FindComponentWithTag<DailyMissionsManager>("Daily Missions Manager");
  UpdateBoard();
}

void MissionsBoard::UpdateBoard() {
  Localization& words = Localization::Get(world());
  for (int slot = 0; slot < DailyMissionsManager::kSlots; ++slot) {
    Row& row = rows[static_cast<size_t>(slot)];
    Ref<DailyMission> mission = missions ? missions->MissionAt(slot) : Ref<DailyMission>{};
    // A slot without a mission hides its row and leaves the old contents in place.
    if (row.root) row.root->SetActive(static_cast<bool>(mission));
    if (!mission) continue;
    int target = std::max(mission->targetProgress, 0);
    // Progress beyond the target is cut: 7 of 5 shows "5 / 5".
    int progress = std::min(missions->currProgress[static_cast<size_t>(slot)], target);
    bool done = missions->currCompletion[static_cast<size_t>(slot)];
    std::string task = words.Translate(mission->term);
    if (size_t at = task.find("{0}"); at != std::string::npos) task.replace(at, 3, std::to_string(target));
    if (row.icon) row.icon->picture = mission->icon;
    if (row.task) row.task->text = task;
    if (row.count) row.count->text = std::to_string(progress) + " / " + std::to_string(target);
    if (row.bar) {
      // At least 1, so a target of 0 still gives the bar a range.
      row.bar->SetMaxValue(static_cast<float>(std::max(target, 1)));
      // A completed mission fills the bar whatever its counter says.
      row.bar->SetValueWithoutNotify(done ? row.bar->maxValue() : static_cast<float>(progress));
    }
    if (row.tick) row.tick->SetActive(done);
  }
}

}  // namespace zz
