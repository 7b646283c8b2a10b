#include "game/bosses/boss_defeat.h"

#include "game/run/preference_keys.h"

namespace zz {

namespace {

// Sets a boss key from 0 to 1; true when this was the first defeat.
bool FirstDefeat(PreferenceStore& store, const keys::IntKey& key) {
  if (keys::Get(store, key) != 0) return false;
  keys::Set(store, key, 1);
  return true;
}

void OpenZone(PreferenceStore& store, int zone) { store.SetInt(keys::ZoneUnlocked(zone), 1); }

}  // namespace

BossDefeatRecord RecordBossDefeat(PreferenceStore& store, int bossIndex, bool grey) {
  BossDefeatRecord record;
  switch (bossIndex) {
    case kSushiVavBoss:
    case kRovavovDodaBoss:
    case kDodeBoss: {
      static const keys::IntKey* const kKeys[] = {&keys::kVavDefeat, &keys::kDodaDefeat, &keys::kDodeDefeat};
      FirstDefeat(store, *kKeys[bossIndex]);
      // Zones 2-4 open after the first three bosses, 5-7 after their grey rematches.
      OpenZone(store, bossIndex + (grey ? 5 : 2));
      record.achievements.push_back(bossIndex + (grey ? 5 : 2));
      break;
    }
    case kVuviBoss:
      if (FirstDefeat(store, keys::kVuviDefeat)) OpenZone(store, 8);
      record.achievements.push_back(8);
      break;
    case kKingVeradadeBoss:
      if (FirstDefeat(store, keys::kKingDefeat)) OpenZone(store, 9);
      if (keys::Get(store, keys::kViriTeaser) == 0) keys::Set(store, keys::kViriTeaser, 1);
      record.achievements.push_back(18);
      break;
    default:
      break;
  }
  store.Save();
  return record;
}

}  // namespace zz
