#pragma once
// The shop panel (tag "Shop"): four tabs of entries, the pointing hand, the buy button, the coin
// counter and the try-on previews on the hub character. Buying goes through the ledger, so the coins
// and the item change in one save.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/run/preference_keys.h"
#include "game/run/run_ports.h"
#include "game/shop/item.h"
#include "game/shop/shop_ports.h"

namespace zz {

class PurchaseScreen;
class TextFlash;

class StoreManager : public Component {
 public:
  Ref<OptionsControl> options;
  Ref<PurchaseScreen> purchaseScreen;
  Ref<Button> weaponsButton, outfitsButton, petsButton, donutsButton;
  ObjectRef weapons, outfits, pets, donuts;  // children are the entries in display order
  Prefab changeSmoke;
  ObjectRef hand;
  Vec2 handOffset{0.0f, 0.0f};
  int chosenIndex = 0;
  Ref<HubLookControl> player;
  std::vector<Ref<Item>> shopItems;
  Ref<Button> purchaseButton;
  ObjectRef shopContainer;
  Vec2 ogShopContainerPos;
  Ref<UiText> itemName;  // the chosen entry's name (its object's name)
  // The panel's coin counter.
  Ref<UiText> coinText;
  Ref<TextFlash> coinFlash;
  // Owned from the start, so the shop never sells them (the inventory writes the same).
  int defaultWeapon = keys::kWeaponBase;
  int defaultOutfit = keys::kOutfitBase;

  void SwitchToTab(int tabNum);
  void ShowPurchaseButton(Ref<Item> item);
  void MoveHand(int index, int itemType);
  void TogglePreview(int itemType);
  void PreviewWeapon(int itemIndex);
  void PreviewOutfit(int itemIndex);
  void PreviewPet(int itemIndex);
  // False, changing nothing, when the item is owned already or the coins fall short.
  bool PurchaseItem(Ref<Item> item);
  void UnlockItem(Ref<Item> item);
  void ChangeEffect();
  void FillItems();
  void UpdateCoins();
  void FlashCoins();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int shownCoins_ = -1;
  void FindServices();
  void PlaySound(int slot);
  bool filled_ = false;
};

}  // namespace zz
