#include "game/shop/shop_mannequin.h"

#include "game/run/preference_keys.h"

namespace zz {

namespace {
// The entry for an item index, or empty for an index outside the list.
template <class T>
T At(const std::vector<T>& list, int itemIndex, int base) {
  int n = itemIndex - base;
  return n >= 0 && n < static_cast<int>(list.size()) ? list[static_cast<size_t>(n)] : T{};
}
}  // namespace

void ShopMannequin::Start() {
  UpdateOutfit();
  UpdatePet();
  ToggleAura(keys::Get(prefs(), keys::kPowerUp) != 0);
}

std::string ShopMannequin::CurrentOutfitSet() const {
  std::string set = At(outfitSets, keys::Get(prefs(), keys::kCurrentOutfit), keys::kOutfitBase);
  return set.empty() && !outfitSets.empty() ? outfitSets.front() : set;
}

void ShopMannequin::TurnOffAllPreviews() {
  if (weaponPreview) weaponPreview->gameObject().SetActive(false);
  if (petPreview) petPreview->gameObject().SetActive(false);
}

void ShopMannequin::UpdateOutfit() {
  testOutfit = 0;
  if (body) body->SetSet(CurrentOutfitSet());
}

void ShopMannequin::UpdatePet() {
  if (!pet) return;
  std::string set = At(petSets, keys::Get(prefs(), keys::kCurrentPet), keys::kPetBase);
  pet->gameObject().SetActive(!set.empty());
  if (!set.empty()) pet->SetSet(set);
}

void ShopMannequin::TestOutfit(int itemIndex) {
  std::string set = At(outfitSets, itemIndex, keys::kOutfitBase);
  if (set.empty() || !body) return;
  testOutfit = itemIndex;
  body->SetSet(set);
}

void ShopMannequin::ToggleWeaponPreview(bool on, int itemIndex) {
  if (!weaponPreview) return;
  // The sets first: the demonstration starts throwing as it is shown.
  if (on)
    weaponPreview->SetAnimations(CurrentOutfitSet(), At(weaponSets, itemIndex, keys::kWeaponBase),
                                 At(weaponHitSets, itemIndex, keys::kWeaponBase),
                                 At(weaponSounds, itemIndex, keys::kWeaponBase));
  weaponPreview->gameObject().SetActive(on);
}

void ShopMannequin::TogglePetPreview(bool on, int itemIndex) {
  if (!petPreview) return;
  if (on) petPreview->SetAnimations(CurrentOutfitSet(), At(petSets, itemIndex, keys::kPetBase));
  petPreview->gameObject().SetActive(on);
}

void ShopMannequin::ToggleAura(bool on) {
  if (aura) aura->SetActive(on);
}

}  // namespace zz
