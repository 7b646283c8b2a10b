#include "game/player/outfit_manager.h"

#include "engine/scene/world.h"
#include "game/run/preference_keys.h"

namespace zz {

namespace {
const std::string kNone;
constexpr int kFirstOutfitItem = 201;
}  // namespace

void OutfitManager::CheckCurrOutfit() {
  SetIndex(keys::Get(prefs(), keys::kCurrentOutfit) - kFirstOutfitItem, "CurrentOutfit");
}

void OutfitManager::SetTestOutfitIndex(int itemIndex) { SetIndex(itemIndex - kFirstOutfitItem, "outfit preview"); }

void OutfitManager::SetIndex(int number, const char* source) {
  if (number < 0 || static_cast<size_t>(number) >= runningAnims.size()) {
    world().log().Once(LogLevel::Warning, std::string("outfits: ") + source + " names outfit " +
                                              std::to_string(number + kFirstOutfitItem) +
                                              ", which does not exist; wearing the plain one");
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
