#pragma once
// The shop, the inventory and the reward screen, built into panel objects the caller owns (the hub's
// shop and inventory panels), and the figure they dress when no hub character is around.
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"
#include "game/shop/inventory_manager.h"
#include "game/shop/item_catalogue.h"
#include "game/shop/purchase_screen.h"
#include "game/shop/shop_mannequin.h"
#include "game/shop/store_manager.h"

namespace zz {

// One coin of a coin burst on the interface (CoinExplosion.coin), ringing as it lands.
Prefab CoinParticlePrefab();
// A full-screen reward screen under `canvas`, hidden until something is bought or won.
Ref<PurchaseScreen> BuildPurchaseScreen(World& world, ObjectRef canvas);
// Fills `panel` (an interface object of at least 1064x600, such as the hub panel's content) with the shop: tabs, item cards, hand, buy
// button and coin counter. Tags the panel "Shop". Opens on the weapons tab.
// With `coinCounter` (a counter the scene shows already, like the hub's) the shop keeps that one up to
// date instead of showing one of its own.
Ref<StoreManager> BuildShopPanel(World& world, ObjectRef panel, const ItemCatalogue& items,
                                 Ref<PurchaseScreen> purchaseScreen, Ref<UiText> coinCounter = {});
// Fills `panel` with the inventory: three tabs of every item (locked ones dimmed), ticks, hand,
// equip button and Zivur's greeting. Tags the panel "Inventory".
Ref<InventoryManager> BuildInventoryPanel(World& world, ObjectRef panel, const ItemCatalogue& items);
// A figure of its own (tag "Player") for the panels to dress, standing at `at`, scaled by `scale`.
Ref<ShopMannequin> BuildMannequin(World& world, const ItemCatalogue& items, Vec2 at, float scale,
                                  Ref<PurchaseScreen> purchaseScreen);
// Dresses an existing figure: his pet and the two demonstrations above him (the weapon's sound stays
// quiet while the reward screen shows), drawn on `layer` from `order` up.
Ref<ShopMannequin> DressFigure(World& world, ObjectRef figure, const ItemCatalogue& items, int layer, int order,
                               Ref<PurchaseScreen> purchaseScreen);

}  // namespace zz
