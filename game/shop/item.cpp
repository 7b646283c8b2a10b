/*
 * Drives a card that acts as a shop entry or an inventory entry, depending on its object's tag.
 * Awake prepares the picture, then Start connects the click to the matching manager and, in the
 * shop, reads whether the item is already owned. Inventory cards check on every update whether
 * they are the one worn. The two free functions at the end serve whole lists: one gathers the
 * cards, the other places the pointing hand.
 */
#include "game/shop/item.h"

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/run/preference_keys.h"
#include "game/shop/inventory_manager.h"
#include "game/shop/shop_ledger.h"
#include "game/shop/shop_option.h"
#include "game/shop/store_manager.h"

namespace zz {

std::string Item::OwnershipKey() const { return ownershipKey.empty() ? keys::Item(itemIndex) : ownershipKey; }

bool Item::IsShopEntry() const { return gameObject().CompareTag("ShopItem"); }
bool Item::IsInventoryEntry() const { return gameObject().CompareTag("InventoryItem"); }

void Item::Awake() {
  if (icon) {
    anim_ = icon->object()->GetComponent<Animator>();
    icon->picture = image;
  }
  // Without an assigned icon the second child is taken, so the order of the card's children
  // matters.
  if (IsInventoryEntry() && !equippedIcon) equippedIcon = gameObject().child(1);
}

void Item::Start() {
  if (IsShopEntry()) {
    bought = ShopLedger::OwnsKey(prefs(), OwnershipKey());
    if (bought) {
      OutOfStock();
    } else {
      if (coin) coin->SetActive(true);
      if (priceText) {
        priceText->object()->SetActive(true);
        if (!adRewardItem) priceText->text = std::to_string(price);
      }
      if (soldOutText) soldOutText->SetActive(false);
    }
    // A featured card's ShopOption offers it to the buy button instead.
    if (button && !gameObject().GetComponent<ShopOption>()) {
      Ref<Item> me = SelfAs<Item>();
      // The shop is looked up at the click, so it need not exist yet when the card starts.
      button->onClick.AddListener([me] {
        if (!me) return;
        if (auto shop = me->world().FindComponentWithTag<StoreManager>("Shop")) shop->ShowPurchaseButton(me);
      });
    }
  } else if (IsInventoryEntry() && button) {
    CheckEquipped();
    Ref<Item> me = SelfAs<Item>();
    button->onClick.AddListener([me] {
      if (!me) return;
      auto inventory = me->world().FindComponentWithTag<InventoryManager>("Inventory");
      if (!inventory) return;
      switch (KindOfType(me->itemType)) {
        case ItemKind::Weapon: inventory->ChangeWeapon(me); break;
        case ItemKind::Outfit: inventory->ChangeOutfit(me); break;
        case ItemKind::Pet: inventory->ChangePet(me); break;
        case ItemKind::Other: break;
      }
    });
  }
}

void Item::OnEnable() {
  if (!IsShopEntry()) return;
  if (anim_) anim_->SetEnabled(false);
  if (icon) icon->picture = image;
  // A sold-out card is left alone here, or reopening the shop would bring its price back.
  if (adRewardItem && !soldOut) {
    if (coin) coin->SetActive(true);
    if (priceText) priceText->object()->SetActive(true);
  }
}

void Item::Update() {
  if (IsInventoryEntry()) CheckEquipped();
}

// A kind without an equip key never counts as worn. The icon is switched only on a change, since
// this runs every update.
void Item::CheckEquipped() {
  if (!equippedIcon) return;
  const keys::IntKey* key = EquipKeyOf(KindOfType(itemType));
  bool worn = key && prefs().GetInt(key->name, 0) == itemIndex;
  if (equippedIcon->activeSelf() != worn) equippedIcon->SetActive(worn);
}

// A card without an icon set stays still even when highlighted. Ending the highlight puts the
// plain picture back in place of the last animation frame.
void Item::Highlight(bool highlighted) {
  if (anim_) {
    if (highlighted && !iconSet.empty()) {
      anim_->SetSet(iconSet);
      anim_->SetEnabled(true);
    } else {
      anim_->SetEnabled(false);
    }
  }
  if (!highlighted && icon) icon->picture = image;
}

void Item::OutOfStock() {
  soldOut = true;
  if (auto option = gameObject().GetComponent<ShopOption>()) option->OutOfStock();
  if (coin) coin->SetActive(false);
  if (priceText) priceText->object()->SetActive(false);
  if (soldOutText) soldOutText->SetActive(true);
}

// Changes only the card's own state; the price is not charged here.
void Item::Purchase() {
  bought = true;
  OutOfStock();
}

void CollectEntries(ObjectRef list, std::vector<Ref<Item>>& into, const std::function<void(int, int)>& onChosen) {
  if (!list) return;
  for (ObjectRef child : list->children()) {
    Ref<Item> entry = child->GetComponent<Item>();
    if (!entry) continue;
    // Taken before the push, so numbering continues over several calls with the same vector: lists
    // of four and three cards give 0 to 3 and 4 to 6. Children without an Item use up no number.
    int position = static_cast<int>(into.size());
    into.push_back(entry);
    if (entry->button)
      entry->button->onClick.AddListener([onChosen, position, type = entry->itemType] { onChosen(position, type); });
  }
}

// The hand joins the card's own parent first, because the copied anchors and position only mean
// the same place under the same parent. As last sibling it is drawn over the cards, and it stays
// hidden while it moves.
void PointHandAt(ObjectRef hand, const Item& entry, Vec2 offset) {
  if (!hand) return;
  hand->SetActive(false);
  hand->SetParent(entry.gameObject().parent());
  hand->SetAsLastSibling();
  auto handRt = hand->GetComponent<RectTransform>();
  auto entryRt = entry.object()->GetComponent<RectTransform>();
  if (handRt && entryRt) {
    handRt->SetAnchorMin(entryRt->anchorMin());
    handRt->SetAnchorMax(entryRt->anchorMax());
    handRt->SetAnchoredPosition(entryRt->anchoredPosition() + offset);
    handRt->Layout();
  }
  hand->SetActive(true);
}

}  // namespace zz
