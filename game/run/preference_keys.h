#pragma once
// Every key of the progress store, with its type and the default its readers pass, in one place.
// Nobody spells a key anywhere else: read and write through these names and builders.
//
// Composed keys are a text prefix, the decimal integer (no padding) and an optional suffix.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/platform/preference_store.h"

namespace zz::keys {

struct IntKey {
  std::string_view name;
  int defaultValue;
};

struct TextKey {
  std::string_view name;
  std::string_view defaultValue;
};

// ---- story and level map ------------------------------------------------------------------------
// Level index the map opens on: 0-32 and 37-43 pick a zone and node; other values open buffet mode.
inline constexpr IntKey kLastLevel{"LastLevel", 0};
// 1 = the level with that index is open for play.
inline std::string Cleared(int levelIndex) { return "Cleared:" + std::to_string(levelIndex); }
inline constexpr int kClearedDefault = 0;
// Best medal on that level: 0 none, 1 bronze, 2 silver, 3 gold; only ever raised.
inline std::string Rank(int levelIndex) { return "Rank:" + std::to_string(levelIndex); }
inline constexpr int kRankDefault = 0;
// 1 = zone n (1-9) of the map is open.
inline std::string ZoneUnlocked(int zone) { return "Zone" + std::to_string(zone) + "Unlocked"; }
inline constexpr int kZoneUnlockedDefault = 0;

// Boss states: 0 never beaten, 1 beaten with the hub follow-up not yet shown, 2 follow-up shown.
inline constexpr IntKey kVavDefeat{"VavDefeat", 0};
inline constexpr IntKey kDodaDefeat{"DodaDefeat", 0};
inline constexpr IntKey kDodeDefeat{"DodeDefeat", 0};
inline constexpr IntKey kVuviDefeat{"VuviDefeat", 0};
inline constexpr IntKey kKingDefeat{"KingDefeat", 0};  // 0/1
inline constexpr IntKey kViriTeaser{"ViriTeaser", 0};  // 1 due, 2 shown
inline constexpr IntKey kNoodleUnlock{"NoodleUnlock", 0};  // readers test for non-zero
inline constexpr IntKey kAYCBUnlocked{"AYCBUnlocked", 0};  // 1 announcement due, 2 shown
inline constexpr IntKey kTutorial1Done{"Tutorial1Done", 0};
inline constexpr IntKey kTutorial2Done{"Tutorial2Done", 0};

// ---- economy and equipment ----------------------------------------------------------------------
inline constexpr IntKey kTotalCoins{"TotalCoins", 0};  // capped at 99999 on every save
inline constexpr int kMaxCoins = 99999;
inline constexpr IntKey kHighScore{"HighScore", 0};
// Item indices: 1xx weapons, 2xx outfits, 3xx pets; the key is the decimal index, 1 = owned.
inline std::string Item(int itemIndex) { return std::to_string(itemIndex); }
inline constexpr int kItemDefault = 0;
inline constexpr int kAlwaysOwnedOutfit = 212;
inline constexpr IntKey kCurrentWeapon{"CurrentWeapon", 101};
inline constexpr IntKey kCurrentOutfit{"CurrentOutfit", 201};
inline constexpr IntKey kCurrentPet{"CurrentPet", 0};  // 0 = no pet
inline constexpr IntKey kPowerUp{"PowerUp", 0};
inline constexpr IntKey kInvincible{"Invincible", 0};
// 1 = the hub character takes desktop controls (Space, mouse aim); no screen writes it yet.
inline constexpr IntKey kPcControls{"PCControls", 0};
inline constexpr int kWeaponBase = 101;
inline constexpr int kOutfitBase = 201;
inline constexpr int kPetBase = 301;
// Where a stored item number sits in a list of `count` items numbered from `first`, or -1 when the list
// lacks it. The range is checked before anything is subtracted: a stored number may be any int.
inline int ItemOffset(int stored, int first, size_t count) {
  if (stored < first) return -1;
  const long long offset = static_cast<long long>(stored) - first;
  return static_cast<unsigned long long>(offset) < count ? static_cast<int>(offset) : -1;
}

// ---- buffet mode --------------------------------------------------------------------------------
inline constexpr IntKey kAYCBHiScore{"AYCBHiScore", 0};
// Best stage score, keyed by the stage's leaderboard index (0, 1, 2, 3 or 5).
inline std::string RoundHiScore(int leaderboardIndex) { return "RoundHiScore:" + std::to_string(leaderboardIndex); }
inline constexpr int kRoundHiScoreDefault = 0;
inline constexpr IntKey kAYCBBossProgress{"AYCBBossProgress", 0};
inline constexpr IntKey kAYCBEnemiesProgress{"AYCBEnemiesProgress", 0};
inline constexpr IntKey kAYCBDonutsProgress{"AYCBDonutsProgress", 0};
inline constexpr IntKey kDarorovWin{"DarorovWin", 0};
inline constexpr IntKey kRovavovWin{"RovavovWin", 0};
inline constexpr IntKey kRavuzerurarWin{"RavuzerurarWin", 0};
inline constexpr IntKey kGreyWin{"GreyWin", 0};
inline constexpr IntKey kDarorovScore{"DarorovScore", 0};
inline constexpr IntKey kRovavovScore{"RovavovScore", 0};
inline constexpr IntKey kRavuzerurarScore{"RavuzerurarScore", 0};
inline constexpr IntKey kGreyScore{"GreyScore", 0};

// ---- options, language and daily timers ---------------------------------------------------------
inline constexpr IntKey kBGMOn{"BGMOn", 1};
inline constexpr IntKey kSFXOn{"SFXOn", 1};
inline constexpr IntKey kVibrations{"Vibrations", 1};
inline constexpr IntKey kReduceFlashing{"ReduceFlashing", 0};  // 1: flashes become a short dim
// 0 English ... 12 Korean; -1 never chosen. The full reset reads it with default 0.
inline constexpr IntKey kLanguage{"language", -1};
inline constexpr TextKey kLastLogin{"LastLogin", ""};  // the local date text missions were drawn on
// Moments: decimal text of 100-ns ticks since 0001-01-01 local time.
inline constexpr TextKey kLastRoulette{"LastRoulette", "0"};
inline constexpr TextKey kLastTVAd{"LastTVAd", "0"};
inline std::string Daily(int slot) { return std::to_string(slot) + " daily"; }
inline std::string DailyProgress(int slot) { return std::to_string(slot) + " daily progress"; }
inline std::string DailyComplete(int slot) { return std::to_string(slot) + " daily complete"; }

// ---- reading and writing ------------------------------------------------------------------------
inline int Get(const PreferenceStore& store, const IntKey& key) { return store.GetInt(key.name, key.defaultValue); }
inline void Set(PreferenceStore& store, const IntKey& key, int value) { store.SetInt(key.name, value); }
inline std::string Get(const PreferenceStore& store, const TextKey& key) {
  return store.GetString(key.name, key.defaultValue);
}
inline void Set(PreferenceStore& store, const TextKey& key, std::string_view value) { store.SetString(key.name, value); }

}  // namespace zz::keys
