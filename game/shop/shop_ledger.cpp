/*
 * Keeps coins, ownership and worn items as integers in the preference store. Buy and GrantCoins
 * start from the clamped total that Coins returns, write their keys, save once and then emit their
 * trace events. GrantDefaults only writes, so its caller must save. EquipKeyOf decides whether a
 * kind can be worn, and both Buy and Equip rely on its null result for Other.
 */
#include "game/shop/shop_ledger.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/world.h"

namespace zz {

ItemKind KindOfType(int itemType) {
  switch (itemType) {
    case 0: return ItemKind::Weapon;
    case 1: return ItemKind::Outfit;
    case 2: return ItemKind::Pet;
    default: return ItemKind::Other;
  }
}

const keys::IntKey* EquipKeyOf(ItemKind kind) {
  switch (kind) {
    case ItemKind::Weapon: return &keys::kCurrentWeapon;
    case ItemKind::Outfit: return &keys::kCurrentOutfit;
    case ItemKind::Pet: return &keys::kCurrentPet;
    case ItemKind::Other: break;
  }
  return nullptr;
}

std::string_view SlotName(ItemKind kind) {
  switch (kind) {
    case ItemKind::Weapon: return "weapon";
    case ItemKind::Outfit: return "outfit";
    case ItemKind::Pet: return "pet";
    case ItemKind::Other: break;
  }
  return "other";
}

// A stored total outside the counter's range (a damaged save) counts as its nearest end, as the
// statistics read it.
int ShopLedger::Coins(const PreferenceStore& store) {
  return std::clamp(keys::Get(store, keys::kTotalCoins), 0, keys::kMaxCoins);
}

bool ShopLedger::Owns(const PreferenceStore& store, int itemIndex) { return OwnsKey(store, keys::Item(itemIndex)); }

// Any value above 0 counts as owned; an absent key falls back to kItemDefault.
bool ShopLedger::OwnsKey(const PreferenceStore& store, std::string_view key) {
  return store.GetInt(key, keys::kItemDefault) > 0;
}

void ShopLedger::GrantDefaults(PreferenceStore& store, int defaultWeapon, int defaultOutfit) {
  store.SetInt(keys::Item(defaultWeapon), 1);
  store.SetInt(keys::Item(defaultOutfit), 1);
  // The HasKey tests keep the player's own choice when this runs again at a later shop start.
  if (!store.HasKey(keys::kCurrentWeapon.name)) keys::Set(store, keys::kCurrentWeapon, defaultWeapon);
  if (!store.HasKey(keys::kCurrentOutfit.name)) keys::Set(store, keys::kCurrentOutfit, defaultOutfit);
  store.SetInt(keys::Item(keys::kAlwaysOwnedOutfit), 1);
}

PurchaseOutcome ShopLedger::Buy(World& world, ItemKind kind, int itemIndex, int price, std::string_view ownershipKey) {
  PreferenceStore& store = world.prefs();
  std::string key = ownershipKey.empty() ? keys::Item(itemIndex) : std::string(ownershipKey);
  if (OwnsKey(store, key)) return PurchaseOutcome::AlreadyOwned;
  // This must come before CanAfford, which also refuses a negative price and would report it as
  // TooFewCoins.
  if (price < 0) return PurchaseOutcome::BadPrice;
  int coins = Coins(store);
  if (!CanAfford(coins, price)) return PurchaseOutcome::TooFewCoins;
  int left = std::min(coins - price, keys::kMaxCoins);
  keys::Set(store, keys::kTotalCoins, left);
  store.SetInt(key, 1);
  // Other has no equipment key, so such an item is marked owned but nothing is worn and no "equip"
  // event follows.
  const keys::IntKey* equip = EquipKeyOf(kind);
  if (equip) keys::Set(store, *equip, itemIndex);
  store.Save();
  world.trace().Emit("purchase", {{"item", itemIndex}, {"price", price}, {"coins", left}});
  if (equip) world.trace().Emit("equip", {{"slot", SlotName(kind)}, {"item", itemIndex}});
  return PurchaseOutcome::Bought;
}

void ShopLedger::Equip(World& world, ItemKind kind, int itemIndex) {
  const keys::IntKey* equip = EquipKeyOf(kind);
  if (!equip) return;
  keys::Set(world.prefs(), *equip, itemIndex);
  world.prefs().Save();
  world.trace().Emit("equip", {{"slot", SlotName(kind)}, {"item", itemIndex}});
}

int ShopLedger::GrantCoins(World& world, std::string_view giftKind, int amount) {
  PreferenceStore& store = world.prefs();
  // The sum is taken in 64 bits because a large gift on top of a nearly full total could overflow
  // an int before the clamp. A negative amount adds 0, while the trace still carries the amount as
  // passed.
  int64_t total = int64_t{Coins(store)} + std::max(amount, 0);
  int capped = static_cast<int>(std::clamp<int64_t>(total, 0, keys::kMaxCoins));
  keys::Set(store, keys::kTotalCoins, capped);
  store.Save();
  world.trace().Emit("gift", {{"kind", giftKind}, {"amount", amount}});
  return capped;
}

}  // namespace zz
