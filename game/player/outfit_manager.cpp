/*
 * Turns an item number into an outfit index and serves each list's entry for it. The equipped
 * outfit and the preview share SetIndex, so both get the same fallback and warning.
 */
#include "game/player/outfit_manager.h"

#include "engine/scene/world.h"
#include "game/run/preference_keys.h"

namespace zz {

namespace {
const std::string kNone;
constexpr int kFirstOutfitItem = 201;
}  // namespace

void OutfitManager::CheckCurrOutfit() {
  SetIndex(keys::Get(prefs(), keys::kCurrentOutfit), "CurrentOutfit");
}

void OutfitManager::SetTestOutfitIndex(int itemIndex) { SetIndex(itemIndex, "outfit preview"); }

void OutfitManager::SetIndex(int itemNumber, const char* source) {
  // Only runningAnims decides whether an outfit exists: item 203 gives index 2 if it has three
  // entries. Shorter lists are handled in Entry.
  int number = keys::ItemOffset(itemNumber, kFirstOutfitItem, runningAnims.size());
  if (number < 0) {
    world().log().Once(LogLevel::Warning, std::string("outfits: ") + source + " names outfit " +
                                              std::to_string(itemNumber) + ", which does not exist; wearing the plain one");
    number = 0;
  }
  outfitIndex = number;
}

const std::string& OutfitManager::Entry(const std::vector<std::string>& list) const {
  if (list.empty()) return kNone;
  size_t i = static_cast<size_t>(outfitIndex);
  return i < list.size() ? list[i] : list.front();
}

}  // namespace zz
