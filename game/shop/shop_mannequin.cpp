/*
 * Dresses the figure from the stored outfit and pet indices and shows weapon and pet
 * demonstrations next to it. When a hub character is set, outfit, pet and control changes are
 * handed to it; otherwise the figure's own animators get the sets directly. At turns an item index
 * into an entry of the parallel lists, and an empty result means there is nothing to show. Start
 * applies the stored look, and LateUpdate then keeps the character's pet on the correct side.
 */
#include "game/shop/shop_mannequin.h"

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/frontend/start_menu.h"
#include "game/frontend/vazuz_iro_zazez.h"
#include "game/run/preference_keys.h"

namespace zz {

namespace {
// The entry for an item index, or empty for an index outside the list.
template <class T>
T At(const std::vector<T>& list, int itemIndex, int base) {
  // A negative offset marks an index outside the list and gives T{}: an empty set name, or 0 for a
  // sound.
  int n = keys::ItemOffset(itemIndex, base, list.size());
  return n >= 0 ? list[static_cast<size_t>(n)] : T{};
}
}  // namespace

void ShopMannequin::Start() {
  UpdateOutfit();
  UpdatePet();
  if (!character) ToggleAura(keys::Get(prefs(), keys::kPowerUp) != 0);  // the hub's character reads it himself
}

void ShopMannequin::LateUpdate() {
  if (!character || !character->sprite || !pet) return;
  bool left = character->sprite->flipX;
  // Only x is mirrored: with the default offset the pet sits at -1.3 while he faces right and at
  // 1.3 while he faces left.
  pet->gameObject().SetLocalPosition({left ? -petOffset.x : petOffset.x, petOffset.y});
  if (auto petSprite = pet->gameObject().GetComponent<Sprite>()) petSprite->flipX = left;
}

// The flag is stored even without a character; turning on can still leave him stopped, as an open
// panel returns before TurnOn.
void ShopMannequin::SetControls(bool on) {
  controls = on;
  if (!character) return;
  if (!on) {
    character->TurnOff();
    return;
  }
  // Back from the reward screen while a panel is still open, he stays still behind it.
  if (character->startMenu && character->startMenu->OpenPanel()) return;
  character->TurnOn();
}

std::string ShopMannequin::CurrentOutfitSet() const {
  std::string set = At(outfitSets, keys::Get(prefs(), keys::kCurrentOutfit), keys::kOutfitBase);
  // A worn index without a set falls back to the first outfit, so the result is empty only if the
  // list is empty or its first entry is.
  return set.empty() && !outfitSets.empty() ? outfitSets.front() : set;
}

bool ShopMannequin::OnTheRight() const {
  Ref<Camera> camera = Camera::Main(world());
  return camera && camera->WorldToScreen(gameObject().position()).x > world().screen().width * 0.5f;
}

void ShopMannequin::PlacePreviews() {
  bool right = OnTheRight();
  Vec2 at{right ? -previewOffset.x : previewOffset.x, previewOffset.y};
  if (weaponPreview) {
    weaponPreview->gameObject().SetLocalPosition(at);
    weaponPreview->SetFacing(right);
  }
  // The pet stands one unit further towards the middle. With the default x of -1, the weapon goes
  // to 1 on the right and -1 on the left, and the pet to 0 either way.
  if (petPreview) petPreview->gameObject().SetLocalPosition(at + Vec2{right ? -1.0f : 1.0f, 0.0f});
}

void ShopMannequin::TurnOffAllPreviews() {
  if (weaponPreview) weaponPreview->gameObject().SetActive(false);
  if (petPreview) petPreview->gameObject().SetActive(false);
}

void ShopMannequin::UpdateOutfit() {
  testOutfit = 0;
  if (character)
    character->UpdateOutfit();
  else if (body)
    body->SetSet(CurrentOutfitSet());
}

void ShopMannequin::UpdatePet() {
  if (character) {
    character->UpdatePet();  // the hub's Zadoziz keeps his own pet
    return;
  }
  if (!pet) return;
  std::string set = At(petSets, keys::Get(prefs(), keys::kCurrentPet), keys::kPetBase);
  // A stored index without a set hides the pet rather than leaving the previous one showing.
  pet->gameObject().SetActive(!set.empty());
  if (!set.empty()) pet->SetSet(set);
}

void ShopMannequin::TestOutfit(int itemIndex) {
  std::string set = At(outfitSets, itemIndex, keys::kOutfitBase);
  // An outfit without a set changes nothing, so testOutfit keeps naming the last one really tried
  // on.
  if (set.empty()) return;
  testOutfit = itemIndex;
  if (character)
    character->TestOutfit(itemIndex);
  else if (body)
    body->SetSet(set);
}

void ShopMannequin::ToggleWeaponPreview(bool on, int itemIndex) {
  if (!weaponPreview) return;
  // The sets first: the demonstration starts throwing as it is shown.
  if (on) PlacePreviews();
  if (on)
    weaponPreview->SetAnimations(CurrentOutfitSet(), At(weaponSets, itemIndex, keys::kWeaponBase),
                                 At(weaponHitSets, itemIndex, keys::kWeaponBase),
                                 At(weaponSounds, itemIndex, keys::kWeaponBase));
  weaponPreview->gameObject().SetActive(on);
}

void ShopMannequin::TogglePetPreview(bool on, int itemIndex) {
  if (!petPreview) return;
  if (on) {
    PlacePreviews();
    petPreview->SetAnimations(CurrentOutfitSet(), At(petSets, itemIndex, keys::kPetBase));
  }
  petPreview->gameObject().SetActive(on);
}

void ShopMannequin::ToggleAura(bool on) {
  if (character) character->ToggleAura(on);
  if (aura) aura->SetActive(on);
}

}  // namespace zz
