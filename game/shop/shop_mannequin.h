#pragma once
// The figure the shop and the inventory dress when they stand without the hub: he wears the worn
// outfit and pet, tries outfits on, and switches the weapon and pet demonstrations beside him.
// The hub's own character answers the same calls; scenes that show the panels alone use this one.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "game/shop/pets_preview.h"
#include "game/shop/shop_ports.h"
#include "game/shop/weapon_preview.h"

namespace zz {

class ShopMannequin : public HubLookControl {
 public:
  Ref<Animator> body;
  Ref<Animator> pet;
  ObjectRef aura;
  Ref<WeaponPreview> weaponPreview;
  Ref<PetsPreview> petPreview;
  // By number within the kind (item index - 101, - 201, - 301).
  std::vector<std::string> outfitSets, petSets, weaponSets, weaponHitSets;
  std::vector<int> weaponSounds;
  bool controls = true;
  int testOutfit = 0;  // item index tried on, 0 when he wears his own

  void TurnOffAllPreviews() override;
  void UpdateOutfit() override;
  void UpdatePet() override;
  void TestOutfit(int itemIndex) override;
  void ToggleWeaponPreview(bool on, int itemIndex) override;
  void TogglePetPreview(bool on, int itemIndex) override;
  void ToggleAura(bool on) override;
  void SetControls(bool on) override { controls = on; }

  void Start() override;

 private:
  std::string CurrentOutfitSet() const;
};

}  // namespace zz
