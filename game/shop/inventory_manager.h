/*
 * Holds the panel's state: one flat list of cards shared by the tabs, the place the hand points at
 * and how much of the greeting is typed. A chosen card goes through one of the Change methods,
 * which arm or hide the equip button, and the button leads to EquipItem. The item type passed
 * along is 0 for a weapon, 1 for an outfit and 2 for a pet, in the same order as the tabs.
 */
#pragma once
// The inventory panel (tag "Inventory"): three tabs of owned and locked entries, the pointing hand,
// the equip button and Zivur's greeting typed out letter by letter.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/run/run_ports.h"
#include "game/run/preference_keys.h"
#include "game/shop/item.h"
#include "game/shop/shop_ports.h"
#include "game/shop/typed_text.h"

namespace zz {

class InventoryManager : public Component {
 public:
  Ref<OptionsControl> options;
  Ref<Button> equipButton;
  Ref<UiText> equipText;
  std::vector<std::string> randomGreetings;
  float textCounter = 0.0f;
  // The wait before the first letter, not a gap between letters.
  float textTime = 0.6f;
  ObjectRef scrollBody;
  int defaultWeapon = keys::kWeaponBase;
  int defaultOutfit = keys::kOutfitBase;
  Prefab changeSmoke;
  ObjectRef hand;
  Vec2 handOffset{0.0f, 0.0f};
  // Position in equipButtons of the card the hand points at; it is neither an item index nor the
  // item worn.
  int equippedIndex = 0;
  Ref<HubLookControl> player;
  ObjectRef detailPage;
  Ref<UiText> detailText, detailName, itemDescription;
  Ref<Button> weaponButton, outfitButton, petButton;
  // Weapons, then outfits, then pets. Click listeners keep positions into this list, so reordering
  // it or removing from it would send the hand to the wrong card.
  std::vector<Ref<Item>> equipButtons;
  ObjectRef weaponScreen, outfitsScreen, petScreen;  // each one's first child holds its entries
  Color locked = Color{0.35f, 0.32f, 0.38f, 1.0f};
  Color unlocked = Color::White();

  void ShowWeapons() { ShowTab(0); }
  void ShowOutfits() { ShowTab(1); }
  void ShowPets() { ShowTab(2); }
  void ChangeWeapon(Ref<Item> weapon);
  void ChangeOutfit(Ref<Item> outfit);
  void ChangePet(Ref<Item> pet);
  void MoveHand(int index);
  void ActivateEquipButton(int itemType, int itemIndex, int itemIndex2);
  void DeactivateEquipButton();
  void EquipItem(int itemType, int itemIndex, int itemIndex2);
  void TogglePreview(int itemType, int itemIndex);
  void ChangeEffect(bool smoke);
  void FillInEquips();
  void CheckUnlocks();
  void FillDetailText();
  const std::string& greeting() const { return greeting_; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowTab(int tab);
  void ChangeWorn(Ref<Item> entry, int itemType);
  void PlaySound(int slot);
  std::string Translate(std::string_view term) const;
  bool filled_ = false;
  std::string greeting_;
  // Code points of greeting_ typed so far.
  size_t typed_ = 0;
};

}  // namespace zz
