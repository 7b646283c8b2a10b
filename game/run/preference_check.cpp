/*
 * Judges a preference key and value before they are written, and returns a message with a flag
 * that says whether to write. The integer overload tries equipment slots, plain integer keys,
 * owned item numbers, composed keys and text keys in that order, and the first match decides. A
 * default verdict means that there is no objection. Values out of range and integers for text keys
 * are refused, while unknown keys and items only draw a warning. Nothing is stored here; acting on
 * the flag is left to the caller.
 */
#include "game/run/preference_check.h"

#include <array>
#include <charconv>

#include "game/run/preference_keys.h"
#include "game/shop/item_catalogue.h"

namespace zz {

namespace {

// One key with its lowest and highest accepted value, both inclusive.
struct Range {
  std::string_view name;
  int lo, hi;
};

// Plain integer keys and the values their readers make sense of.
constexpr Range kIntKeys[] = {
    {keys::kLastLevel.name, 0, 99}, {keys::kVavDefeat.name, 0, 2}, {keys::kDodaDefeat.name, 0, 2},
    {keys::kDodeDefeat.name, 0, 2}, {keys::kVuviDefeat.name, 0, 2}, {keys::kKingDefeat.name, 0, 1},
    {keys::kViriTeaser.name, 0, 2}, {keys::kNoodleUnlock.name, 0, 1 << 30}, {keys::kAYCBUnlocked.name, 0, 2},
    {keys::kTutorial1Done.name, 0, 1}, {keys::kTutorial2Done.name, 0, 1}, {keys::kTotalCoins.name, 0, keys::kMaxCoins},
    {keys::kHighScore.name, 0, 1 << 30}, {keys::kPowerUp.name, 0, 1 << 30}, {keys::kInvincible.name, 0, 1}, {keys::kPcControls.name, 0, 1},
    {keys::kAYCBHiScore.name, 0, 1 << 30}, {keys::kAYCBBossProgress.name, 0, 1 << 30},
    {keys::kAYCBEnemiesProgress.name, 0, 1 << 30}, {keys::kAYCBDonutsProgress.name, 0, 1 << 30},
    {keys::kDarorovWin.name, 0, 1}, {keys::kRovavovWin.name, 0, 1}, {keys::kRavuzerurarWin.name, 0, 1},
    {keys::kGreyWin.name, 0, 1}, {keys::kDarorovScore.name, 0, 1 << 30}, {keys::kRovavovScore.name, 0, 1 << 30},
    {keys::kRavuzerurarScore.name, 0, 1 << 30}, {keys::kGreyScore.name, 0, 1 << 30},
    {keys::kBGMOn.name, 0, 1}, {keys::kSFXOn.name, 0, 1}, {keys::kVibrations.name, 0, 1},
    {keys::kLanguage.name, -1, 12},
};

// The integer overload refuses these keys and the text overload accepts them, so both must read
// the same list.
constexpr std::string_view kTextKeys[] = {keys::kLastLogin.name, keys::kLastRoulette.name, keys::kLastTVAd.name};

// The whole text must be one number: "12" passes, "12a" leaves characters over, and a number too
// large for int sets the error code. After a false result, out may still have changed, as "12a"
// stores 12.
bool Number(std::string_view text, int& out) {
  if (text.empty()) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// "Prefix<n>Suffix" with a decimal n.
bool Composed(std::string_view key, std::string_view prefix, std::string_view suffix, int& n) {
  // The length test demands at least one character between prefix and suffix and keeps the two
  // from overlapping. "Zone3Unlocked" leaves "3", so n becomes 3.
  if (key.size() <= prefix.size() + suffix.size() || !key.starts_with(prefix) || !key.ends_with(suffix)) return false;
  return Number(key.substr(prefix.size(), key.size() - prefix.size() - suffix.size()), n);
}

PreferenceVerdict OutOfRange(std::string_view key, int value, const std::string& accepted) {
  return {"--pref " + std::string(key) + "=" + std::to_string(value) + ": out of range (" + accepted + "); not written",
          false};
}

// With base 100 and 3 items, 100 to 102 pass; an empty list accepts nothing.
bool InItems(int number, int base, size_t count) { return number >= base && number < base + static_cast<int>(count); }

}  // namespace

PreferenceVerdict CheckPreference(std::string_view key, int value, const ItemCatalogue& items) {
  // Equipment: numbers of the catalogue.
  struct Slot {
    std::string_view name;
    int base;
    size_t count;
    bool noneAllowed;
  };
  // Built on each call, because the counts come from the catalogue passed in. Only the pet slot
  // may hold 0 for none.
  const std::array<Slot, 3> slots{{{keys::kCurrentWeapon.name, keys::kWeaponBase, items.weapons().size(), false},
                                   {keys::kCurrentOutfit.name, keys::kOutfitBase, items.outfits().size(), false},
                                   {keys::kCurrentPet.name, keys::kPetBase, items.pets().size(), true}}};
  for (const Slot& s : slots) {
    if (key != s.name) continue;
    if ((s.noneAllowed && value == 0) || InItems(value, s.base, s.count)) return {};
    std::string accepted = std::to_string(s.base) + "-" + std::to_string(s.base + static_cast<int>(s.count) - 1);
    // Unlike a value out of range, an unknown item number keeps the flag true, so it is reported
    // and still written.
    return {"--pref " + std::string(key) + "=" + std::to_string(value) + ": no such item (" + accepted +
                (s.noneAllowed ? ", or 0 for none" : "") + "); the game falls back to its default",
            true};
  }
  for (const Range& r : kIntKeys) {
    if (key != r.name) continue;
    if (value >= r.lo && value <= r.hi) return {};
    return OutOfRange(key, value, std::to_string(r.lo) + "-" + std::to_string(r.hi));
  }
  int n = 0;
  // Owned items are keyed by their number.
  if (Number(key, n)) {
    // Here the key is the item number and the value only says whether it is owned, so the number
    // is checked against the three lists and the value against 0 and 1.
    bool item = InItems(n, keys::kWeaponBase, items.weapons().size()) ||
                InItems(n, keys::kOutfitBase, items.outfits().size()) || InItems(n, keys::kPetBase, items.pets().size());
    // The value is not looked at in this case: a key of no known item is let through with the
    // warning alone.
    if (!item) return {"--pref " + std::string(key) + ": no item has that number; written anyway", true};
    return value == 0 || value == 1 ? PreferenceVerdict{} : OutOfRange(key, value, "0 or 1");
  }
  // The number inside the key only has to parse; whether such a level or zone exists is not
  // checked.
  if (Composed(key, "Cleared:", "", n) || Composed(key, "Zone", "Unlocked", n))
    return value == 0 || value == 1 ? PreferenceVerdict{} : OutOfRange(key, value, "0 or 1");
  if (Composed(key, "Rank:", "", n)) return value >= 0 && value <= 3 ? PreferenceVerdict{} : OutOfRange(key, value, "0-3");
  // These keys pass with whatever integer they are given. A suffix has to end the key, so "3 daily
  // progress" does not match " daily" and is caught by the longer one.
  if (Composed(key, "RoundHiScore:", "", n) || Composed(key, "", " daily", n) ||
      Composed(key, "", " daily progress", n) || Composed(key, "", " daily complete", n))
    return {};
  // Reached only by keys that matched nothing above. A text key is refused, as an integer would
  // take the place of its text.
  for (std::string_view text : kTextKeys)
    if (key == text) return {"--pref " + std::string(key) + ": the key holds text (use --pref-text); not written", false};
  return {"--pref " + std::string(key) + ": the game reads no such key; written anyway", true};
}

// Only the key is judged, not the text. A key from the integer table is unknown here as well, so
// it gets the warning and is still written.
PreferenceVerdict CheckPreference(std::string_view key, std::string_view) {
  for (std::string_view text : kTextKeys)
    if (key == text) return {};
  return {"--pref-text " + std::string(key) + ": the game reads no such text key; written anyway", true};
}

}  // namespace zz
