#pragma once
// What the shop, the inventory and the gifts dress: he wears the worn outfit and pet, tries outfits
// on, glows while a power-up waits, and switches the weapon and pet demonstrations beside him. On the
// hub's character it passes the outfit, the glow and the controls on to him; on a figure of its own
// (a scene that shows the panels alone) it sets the body's animation set itself.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "game/shop/pets_preview.h"
#include "game/shop/shop_ports.h"
#include "game/shop/weapon_preview.h"

namespace zz {

class VazuzIroZazez;

class ShopMannequin : public HubLookControl {
 public:
  Ref<VazuzIroZazez> character;  // the hub's character this stands for, or empty
  Ref<Animator> body;            // the figure's own animator when there is no character
  Ref<Animator> pet;
  ObjectRef aura;
  Ref<WeaponPreview> weaponPreview;
  Ref<PetsPreview> petPreview;
  // By number within the kind (item index - 101, - 201, - 301).
  std::vector<std::string> outfitSets, petSets, weaponSets, weaponHitSets;
  std::vector<int> weaponSounds;
  bool controls = true;
  int testOutfit = 0;  // item index tried on, 0 when he wears his own
  // Where the demonstrations stand while he is on the left of the screen; on the right they are mirrored,
  // so they face into the screen.
  Vec2 previewOffset{-1.0f, 3.1f};
  Vec2 petOffset{-1.3f, -0.35f};  // behind him while he faces right

  void TurnOffAllPreviews() override;
  void UpdateOutfit() override;
  void UpdatePet() override;
  void TestOutfit(int itemIndex) override;
  void ToggleWeaponPreview(bool on, int itemIndex) override;
  void TogglePetPreview(bool on, int itemIndex) override;
  void ToggleAura(bool on) override;
  void SetControls(bool on) override;

  void Start() override;
  // The pet keeps behind the hub character as he turns.
  void LateUpdate() override;

 private:
  std::string CurrentOutfitSet() const;
  // True when he stands on the right half of the screen.
  bool OnTheRight() const;
  void PlacePreviews();
};

}  // namespace zz
