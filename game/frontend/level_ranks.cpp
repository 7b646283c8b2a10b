/*
 * Collects the level buttons under both parents, normal levels before buffet ones, and shows on
 * each the medal for its stored rank. Buttons without a medal object stay in the list but are
 * skipped when medals are set.
 */
#include "game/frontend/level_ranks.h"

#include "engine/platform/preference_store.h"
#include "engine/scene/world.h"
#include "game/frontend/level_button.h"
#include "game/frontend/level_select_shuriken.h"
#include "game/run/preference_keys.h"

namespace zz {

const char* LevelRanks::MedalState(int rank) {
  switch (rank) {
    case 1: return "Bronze Select";
    case 2: return "Silver Select";
    case 3: return "Gold Select";
    // Null tells Start() to hide the medal, so any rank outside 1 to 3 shows none.
    default: return nullptr;
  }
}

void LevelRanks::Start() {
  // Emptied first so that a second run wouldn't list each button twice.
  levels.clear();
  for (const ObjectRef& parent : {normalLevels, buffetLevels})
    if (parent)
      for (auto& b : parent->GetComponentsInChildren<LevelButton>()) levels.push_back(b);
  for (const Ref<LevelButton>& b : levels) {
    if (!b || !b->levelSelectShuriken) continue;
    const char* state = MedalState(prefs().GetInt(keys::Rank(b->levelIndex), keys::kRankDefault));
    ObjectRef medal = b->levelSelectShuriken->object();
    if (!state) {
      medal->SetActive(false);
      continue;
    }
    medal->SetActive(true);
    b->levelSelectShuriken->SetAnim(state);
  }
}

}  // namespace zz
