#pragma once
// The money side of the shop and the gifts, over the progress store. Every change a player pays for
// or is given is written together and saved once, so an interrupted game can never take the coins
// without giving the item (the store writes one save as one transaction).
#include <string_view>

#include "game/run/preference_keys.h"

namespace zz {

class World;

// The hundreds digit of an item index: 1xx weapons, 2xx outfits, 3xx pets; anything else is Other.
enum class ItemKind { Weapon = 0, Outfit = 1, Pet = 2, Other = 3 };

ItemKind KindOfType(int itemType);
// The equipment key of a kind, or null for kinds that are not worn.
const keys::IntKey* EquipKeyOf(ItemKind kind);
// "weapon", "outfit", "pet" or "other": the trace's names for the slots.
std::string_view SlotName(ItemKind kind);

enum class PurchaseOutcome { Bought, AlreadyOwned, TooFewCoins, BadPrice };

class ShopLedger {
 public:
  static bool CanAfford(int coins, int price) { return price >= 0 && coins >= price; }
  static int Coins(const PreferenceStore& store);
  static bool Owns(const PreferenceStore& store, int itemIndex);
  // An entry's ownership key: the decimal item index, or the store key a treat grants.
  static bool OwnsKey(const PreferenceStore& store, std::string_view key);

  // The items every player owns from the start: the default weapon and outfit, and outfit 212.
  // Writes them and the worn weapon and outfit when those were never set; the caller saves.
  static void GrantDefaults(PreferenceStore& store, int defaultWeapon, int defaultOutfit);
  // Takes the price, marks the item owned and (for a worn kind) wears it, then saves once.
  // Refuses, changing nothing, an item already owned, a price above the coins and a negative price.
  // Traces "purchase" {item, price, coins} and, when worn, "equip" {slot, item}. A treat passes the
  // store key it grants as its ownership key.
  static PurchaseOutcome Buy(World& world, ItemKind kind, int itemIndex, int price, std::string_view ownershipKey = {});
  // Writes the equipment key of the kind and saves; itemIndex 0 takes a pet off.
  static void Equip(World& world, ItemKind kind, int itemIndex);
  // Adds coins (capped at the store's maximum) and saves; traces "gift" {kind, amount}. Returns the new total.
  static int GrantCoins(World& world, std::string_view giftKind, int amount);
};

}  // namespace zz
