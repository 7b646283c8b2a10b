#pragma once
// One entry of the shop (tag "ShopItem") or of the inventory (tag "InventoryItem"): its picture,
// price and sold-out marks, or its tick while worn. A click reaches the panel it belongs to.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace zz {

class Item : public Component {
 public:
  int itemType = 0;  // 0 weapon, 1 outfit, 2 pet; donut-tab entries carry another value
  int itemIndex = 0;
  int price = 0;
  std::string image;    // the item's picture
  std::string iconSet;  // animation set the icon plays while highlighted; empty for none
  Ref<UiImage> icon;
  ObjectRef equippedIcon;  // inventory: the tick shown while worn (the entry's second child when left empty)
  ObjectRef priceTag;
  Ref<Button> button;
  ObjectRef coin;
  Ref<UiText> priceText;
  ObjectRef soldOutText;
  bool soldOut = false;
  bool bought = false;
  bool adRewardItem = false;  // the price label keeps its authored text
  // The store key that marks it owned: the decimal item index when empty; a treat of the donut tab
  // names the key it grants ("PowerUp"), so it is for sale again once a run has used it.
  std::string ownershipKey;

  void Highlight(bool highlighted);
  void OutOfStock();
  // Sold-out display after a purchase (the ledger has written the key).
  void Purchase();
  bool GetSoldOut() const { return soldOut; }
  int GetPrice() const { return price; }
  std::string OwnershipKey() const;
  bool IsShopEntry() const;
  bool IsInventoryEntry() const;
  // The tick follows the worn item of the entry's kind.
  void CheckEquipped();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  Ref<Animator> anim_;
};

// Appends the Item entries among `list`'s children to `into`, in order, and gives each entry's button a
// second click action: `onChosen` with the entry's position in `into` and its kind.
void CollectEntries(ObjectRef list, std::vector<Ref<Item>>& into, const std::function<void(int, int)>& onChosen);

// Moves the pointing hand onto an entry: under the entry's parent, last, at the entry's place + offset,
// laid out before it shows, so its bobbing starts from there. Leaves it shown.
void PointHandAt(ObjectRef hand, const Item& entry, Vec2 offset);

}  // namespace zz
