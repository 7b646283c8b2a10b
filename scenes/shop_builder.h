#pragma once
// The shop, the inventory and the reward screen, built into panel objects the caller owns (the hub's
// shop and inventory panels), and the figure they dress when no hub character is around.
#include "engine/scene/world.h"
#include "game/shop/inventory_manager.h"
#include "game/shop/item_catalogue.h"
#include "game/shop/purchase_screen.h"
#include "game/shop/shop_mannequin.h"
#include "game/shop/store_manager.h"

namespace zz {

// A full-screen reward screen under `canvas`, hidden until something is bought or won.
Ref<PurchaseScreen> BuildPurchaseScreen(World& world, ObjectRef canvas);
// Fills `panel` (an interface object of at least 1064x600, such as the hub panel's content) with the shop: tabs, item cards, hand, buy
// button and coin counter. Tags the panel "Shop". Opens on the weapons tab.
Ref<StoreManager> BuildShopPanel(World& world, ObjectRef panel, const ItemCatalogue& items,
                                 Ref<PurchaseScreen> purchaseScreen);
// Fills `panel` with the inventory: three tabs of every item (locked ones dimmed), ticks, hand,
// equip button and Zivur's greeting. Tags the panel "Inventory".
Ref<InventoryManager> BuildInventoryPanel(World& world, ObjectRef panel, const ItemCatalogue& items);
// The figure (tag "Player") the panels dress, standing at `at`, with his two demonstrations (the weapon's
// sound stays quiet while the reward screen shows).
Ref<ShopMannequin> BuildMannequin(World& world, const ItemCatalogue& items, Vec2 at, Ref<PurchaseScreen> purchaseScreen);

}  // namespace zz
