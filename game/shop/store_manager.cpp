/*
 * Runs the shop panel from choosing an entry to paying for it. FillItems gathers the entries of
 * all four tabs into shopItems, and a click reaches MoveHand, which marks the entry and starts its
 * preview. ShowPurchaseButton binds the buy button to one item; a press goes through PurchaseItem
 * and UnlockItem to the ledger, and the screen, sounds and character follow only after the ledger
 * reports Bought. chosenIndex links the hand, the highlight and the preview, while shownCoins_
 * tells Update when the counter is stale.
 */
#include "game/shop/store_manager.h"

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/text_flash.h"
#include "game/shop/purchase_screen.h"
#include "game/shop/shop_ledger.h"

namespace zz {

namespace {
constexpr int kSoundTooFewCoins = 22;
constexpr int kSoundChange = 26;
constexpr int kSoundBought = 38;
constexpr int kSoundShopOpens = 44;
}  // namespace

// Looks up only what is still empty, so Start and OnEnable can both call it in either order, and
// references set beforehand are kept.
void StoreManager::FindServices() {
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
  if (!player) player = world().FindComponentWithTag<HubLookControl>("Player");
}

void StoreManager::PlaySound(int slot) {
  if (options) options->PlaySound(slot, false, 0.0f);
}

void StoreManager::Start() {
  // Before the entries start, so they read the defaults as owned.
  ShopLedger::GrantDefaults(prefs(), defaultWeapon, defaultOutfit);
  prefs().Save();
  FillItems();
  FindServices();
  // Remembers the container's starting place, which SwitchToTab restores so that each tab opens
  // unscrolled.
  if (shopContainer)
    if (auto rt = shopContainer->GetComponent<RectTransform>()) ogShopContainerPos = rt->anchoredPosition();
  UpdateCoins();
}

void StoreManager::OnEnable() {
  FindServices();
  PlaySound(kSoundShopOpens);
  if (purchaseButton) purchaseButton->object()->SetActive(false);
  UpdateCoins();
}

void StoreManager::OnDisable() {
  // Closing the panel ends any try-on, so he goes back to the outfit he really wears.
  if (player) {
    player->TurnOffAllPreviews();
    player->UpdateOutfit();
  }
  if (hand) hand->SetActive(false);
  if (purchaseButton) purchaseButton->object()->SetActive(false);
}

void StoreManager::FillItems() {
  // A second pass would collect the same entries into shopItems again and upset the positions
  // MoveHand uses as indices.
  if (filled_) return;
  filled_ = true;
  Ref<StoreManager> me = SelfAs<StoreManager>();
  for (ObjectRef tab : {weapons, outfits, pets, donuts})
    CollectEntries(tab, shopItems, [me](int position, int type) {
      if (me) me->MoveHand(position, type);
    });
}

void StoreManager::Update() {
  // Gifts change the coins while the panel shows.
  if (ShopLedger::Coins(prefs()) != shownCoins_) UpdateCoins();
}

void StoreManager::UpdateCoins() {
  shownCoins_ = ShopLedger::Coins(prefs());
  if (coinText) coinText->text = PurchaseScreen::CoinsText(shownCoins_);
}

void StoreManager::FlashCoins() {
  if (coinFlash) coinFlash->Flash();
}

void StoreManager::SwitchToTab(int tabNum) {
  if (shopContainer)
    if (auto rt = shopContainer->GetComponent<RectTransform>()) rt->SetAnchoredPosition(ogShopContainerPos);
  if (player) {
    player->TurnOffAllPreviews();
    player->UpdateOutfit();
  }
  for (const Ref<Button>& b : {weaponsButton, outfitsButton, petsButton, donutsButton})
    if (b) b->interactable = true;
  for (ObjectRef tab : {weapons, outfits, pets, donuts})
    if (tab) tab->SetActive(false);
  if (hand) hand->SetActive(false);
  if (purchaseButton) purchaseButton->object()->SetActive(false);
  if (itemName) itemName->text.clear();
  // Weapons is the starting choice, so any number other than 1, 2 or 3 opens that tab. The chosen
  // tab's button is disabled while its entries show.
  Ref<Button> button = weaponsButton;
  ObjectRef tab = weapons;
  if (tabNum == 1) button = outfitsButton, tab = outfits;
  if (tabNum == 2) button = petsButton, tab = pets;
  if (tabNum == 3) button = donutsButton, tab = donuts;
  if (button) button->interactable = false;
  if (tab) tab->SetActive(true);
}

void StoreManager::ShowPurchaseButton(Ref<Item> item) {
  if (!purchaseButton || !item) return;
  // Hidden first, so a sold-out item leaves no button behind from the entry chosen before it.
  purchaseButton->object()->SetActive(false);
  if (item->GetSoldOut()) return;
  // Without this, listeners from earlier choices would stay and one press would try to buy those
  // items too.
  purchaseButton->onClick.RemoveAllListeners();
  purchaseButton->object()->SetActive(true);
  Ref<StoreManager> me = SelfAs<StoreManager>();
  purchaseButton->onClick.AddListener([me, item] {
    if (me) me->PurchaseItem(item);
  });
  // An item that costs too much still shows its button, but it cannot be pressed.
  purchaseButton->interactable = ShopLedger::CanAfford(ShopLedger::Coins(prefs()), item->GetPrice());
}

void StoreManager::MoveHand(int index, int itemType) {
  if (index < 0 || index >= static_cast<int>(shopItems.size())) return;
  // Clears the old highlight before chosenIndex moves. The bounds test is needed because
  // chosenIndex is public and starts at 0 even when the list is empty.
  if (chosenIndex >= 0 && chosenIndex < static_cast<int>(shopItems.size()) && shopItems[static_cast<size_t>(chosenIndex)])
    shopItems[static_cast<size_t>(chosenIndex)]->Highlight(false);
  chosenIndex = index;
  Ref<Item> entry = shopItems[static_cast<size_t>(index)];
  if (!entry) return;
  entry->Highlight(true);
  PointHandAt(hand, *entry, handOffset);
  if (itemName) itemName->text = entry->gameObject().name();
  // Must follow the change of chosenIndex, from which TogglePreview takes its item.
  TogglePreview(itemType);
}

void StoreManager::TogglePreview(int itemType) {
  if (player) player->TurnOffAllPreviews();
  // Stays 0 when no valid entry is chosen; the preview for the type is still called with it.
  int item = 0;
  if (chosenIndex >= 0 && chosenIndex < static_cast<int>(shopItems.size()) && shopItems[static_cast<size_t>(chosenIndex)])
    item = shopItems[static_cast<size_t>(chosenIndex)]->itemIndex;
  switch (KindOfType(itemType)) {
    case ItemKind::Pet: PreviewPet(item); break;
    case ItemKind::Outfit: PreviewOutfit(item); break;
    case ItemKind::Weapon: PreviewWeapon(item); break;
    case ItemKind::Other: break;
  }
}

void StoreManager::PreviewWeapon(int itemIndex) {
  if (player) player->ToggleWeaponPreview(true, itemIndex);
}

void StoreManager::PreviewOutfit(int itemIndex) {
  ChangeEffect();
  if (player) player->TestOutfit(itemIndex);
}

void StoreManager::PreviewPet(int itemIndex) {
  if (player) player->TogglePetPreview(true, itemIndex);
}

bool StoreManager::PurchaseItem(Ref<Item> item) {
  if (!item) return false;
  // Ownership is read from the store, not the entry's own flag, so an item gained elsewhere is
  // marked sold out here and its button goes away.
  if (ShopLedger::OwnsKey(prefs(), item->OwnershipKey())) {
    world().log().Info("shop: item " + std::to_string(item->itemIndex) + " is owned already; nothing bought");
    item->OutOfStock();
    ShowPurchaseButton(item);
    return false;
  }
  // Checked here so a refusal can flash the coins and play its sound; Buy checks again but answers
  // only with an outcome.
  if (!ShopLedger::CanAfford(ShopLedger::Coins(prefs()), item->GetPrice())) {
    FlashCoins();
    PlaySound(kSoundTooFewCoins);
    return false;
  }
  UnlockItem(item);
  // UnlockItem returns nothing, so the entry's flag tells whether the purchase went through.
  return item->bought;
}

void StoreManager::UnlockItem(Ref<Item> item) {
  if (!item) return;
  ItemKind kind = KindOfType(item->itemType);
  // Nothing below may run unless the ledger reports Bought, or the entry would look sold without
  // being paid for. An empty ownershipKey makes Buy use the item index as the key.
  if (ShopLedger::Buy(world(), kind, item->itemIndex, item->GetPrice(), item->ownershipKey) != PurchaseOutcome::Bought)
    return;
  // The ledger wrote the new total straight to the store, so the statistics are told to read it
  // again.
  if (auto stats = world().FindComponentWithTag<RunStatistics>("Stats Manager")) stats->ReloadCoins();
  UpdateCoins();
  item->Purchase();
  ChangeEffect();
  switch (kind) {
    case ItemKind::Pet:
      if (player) player->UpdatePet();
      break;
    case ItemKind::Outfit:
      if (player) player->UpdateOutfit();
      break;
    case ItemKind::Weapon: break;
    case ItemKind::Other:
      // A power-up bought for the next run glows on him like one won on the wheel.
      if (player && item->ownershipKey == keys::kPowerUp.name) player->ToggleAura(true);
      break;
  }
  // Outfits rise as a still picture: their set is the running figure, too big for the box.
  if (purchaseScreen) purchaseScreen->SetItem(item->image, -1, kind == ItemKind::Outfit ? std::string() : item->iconSet);
  PlaySound(kSoundBought);
  // Runs after Purchase and the coin change, so the button is hidden if the item is now sold out,
  // or else judged against the coins left.
  ShowPurchaseButton(item);
  if (purchaseScreen) purchaseScreen->object()->SetActive(true);
}

void StoreManager::ChangeEffect() {
  // The smoke appears at the player's position, so without a player only the sound plays.
  if (changeSmoke && player) {
    ObjectRef smoke = world().Spawn(changeSmoke, player->gameObject().position());
    if (smoke) smoke->SetLocalScale({5.0f, 5.0f});
  }
  PlaySound(kSoundChange);
}

}  // namespace zz
