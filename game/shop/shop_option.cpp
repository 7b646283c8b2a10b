/*
 * Copies an Item's price and picture onto a wide shop card and wires the card's button to offer
 * that item through StoreManager. Without an Item on the same object the card stays as it was.
 */
#include "game/shop/shop_option.h"

#include "engine/scene/world.h"
#include "game/shop/item.h"
#include "game/shop/store_manager.h"

namespace zz {

void ShopOption::FillInfo() {
  Ref<Item> item = gameObject().GetComponent<Item>();
  if (!item) return;
  if (price) price->text = std::to_string(item->price);
  if (icon) icon->picture = item->image;
  if (item->GetSoldOut()) OutOfStock();
  if (shopButton)
    shopButton->onClick.AddListener([item] {
      // The listener runs long after FillInfo, so the item is checked again at the press.
      if (!item) return;
      if (auto shop = item->world().FindComponentWithTag<StoreManager>("Shop")) shop->ShowPurchaseButton(item);
    });
}

void ShopOption::OutOfStock() {
  bought = true;
  if (coin) coin->SetActive(false);
  if (price) price->object()->SetActive(false);
  if (soldOut) soldOut->SetActive(true);
}

}  // namespace zz
