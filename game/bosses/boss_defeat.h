#pragma once
// The defeat record of the story bosses: which boss key, zone key and achievement a defeat earns.
#include <vector>

#include "engine/platform/preference_store.h"

namespace zz {

// Boss numbers of the defeat record.
enum BossIndex { kSushiVavBoss = 0, kRovavovDodaBoss = 1, kDodeBoss = 2, kVuviBoss = 3, kKingVeradadeBoss = 4 };

struct BossDefeatRecord {
  std::vector<int> achievements;  // to report, in order
};

// Writes the keys of a defeat of boss `bossIndex` (grey: its rematch) and saves the store. A boss key
// only ever moves from 0 to 1, so the follow-up scenes' later values stay; any other index only saves.
BossDefeatRecord RecordBossDefeat(PreferenceStore& store, int bossIndex, bool grey);

}  // namespace zz
