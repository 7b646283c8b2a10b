#pragma once
// What a preference written from outside (the command line's --pref) may hold: a warning for a key
// the game never reads, and for a value outside what its readers accept (a switch that is not 0 or 1,
// an item number the catalogue lacks).
#include <optional>
#include <string>
#include <string_view>

namespace zz {

class ItemCatalogue;

struct PreferenceVerdict {
  std::string warning;  // empty: fine
  bool keep = true;     // false: the value would be wrong wherever it is read; leave the store as it is
};

PreferenceVerdict CheckPreference(std::string_view key, int value, const ItemCatalogue& items);
PreferenceVerdict CheckPreference(std::string_view key, std::string_view value);

}  // namespace zz
