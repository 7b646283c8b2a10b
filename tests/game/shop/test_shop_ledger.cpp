/*
 * Checks the rules by which coins and items change hands in the preference store, and the rule for
 * when a gift is ready again. The ShopLedger calls work on a world or its preferences, and the
 * tests read back the plain keys: TotalCoins for the balance, an item's number as text for
 * ownership, and CurrentWeapon, CurrentOutfit and CurrentPet for what is worn. LedgerWorld also
 * counts the saves, which tells one joint write from several. GiftReady takes both moments as
 * arguments, so its cases need no world and no clock.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/world.h"
#include "game/shop/gift_timer.h"
#include "game/shop/shop_ledger.h"

namespace zz::test {
namespace {

struct LedgerWorld : ::testing::Test {
  World world;
  int saves = 0;
  LedgerWorld() {
    world.prefs().onSaved = [this] { ++saves; };
    // The purchase test searches the captured text, so capturing has to start before anything is
    // bought.
    world.trace().CaptureInMemory();
  }
  // Setting the total does not raise the save count by itself: the purchase test sets 5000 first
  // and still expects one save.
  void Coins(int n) { world.prefs().SetInt("TotalCoins", n); }
};

TEST(ShopLedgerAfford, CoinsAgainstPriceAtTheBoundary) {
  // Equal coins are enough, one coin less is not. The last row shows that comparing coins with the
  // price is not sufficient: 5000 >= -1 holds, yet a negative price is refused.
  struct Case {
    int coins, price;
    bool ok;
  } cases[] = {{800, 800, true}, {799, 800, false}, {801, 800, true}, {0, 0, true}, {0, 1, false},
               {99999, 5000, true}, {5000, -1, false}};
  for (const Case& c : cases) EXPECT_EQ(ShopLedger::CanAfford(c.coins, c.price), c.ok) << c.coins << " vs " << c.price;
}

TEST_F(LedgerWorld, APurchaseTakesThePriceOwnsAndWearsTheItemInOneSave) {
  Coins(5000);
  EXPECT_EQ(ShopLedger::Buy(world, ItemKind::Weapon, 105, 800), PurchaseOutcome::Bought);
  EXPECT_EQ(world.prefs().GetInt("TotalCoins"), 4200);
  EXPECT_EQ(world.prefs().GetInt("105"), 1);
  EXPECT_EQ(world.prefs().GetInt("CurrentWeapon"), 105);
  EXPECT_EQ(saves, 1) << "coins and ownership reach the disk together";
  // The trace gives the balance after the purchase: 5000 - 800 = 4200.
  EXPECT_NE(world.trace().captured().find(R"("ev":"purchase","item":105,"price":800,"coins":4200)"), std::string::npos);
  EXPECT_NE(world.trace().captured().find(R"("ev":"equip","slot":"weapon","item":105)"), std::string::npos);
}

TEST_F(LedgerWorld, RefusalsChangeNothing) {
  Coins(5000);
  world.prefs().SetInt("302", 1);
  world.prefs().SetInt("CurrentPet", 305);
  // The coins would cover this price, so ownership alone causes the refusal. The next call is one
  // coin short, 5001 against 5000.
  EXPECT_EQ(ShopLedger::Buy(world, ItemKind::Pet, 302, 800), PurchaseOutcome::AlreadyOwned);
  EXPECT_EQ(ShopLedger::Buy(world, ItemKind::Outfit, 214, 5001), PurchaseOutcome::TooFewCoins);
  // Taking a negative price off the total would add coins, 5000 - (-100) = 5100, so it has an
  // outcome of its own.
  EXPECT_EQ(ShopLedger::Buy(world, ItemKind::Outfit, 213, -100), PurchaseOutcome::BadPrice);
  EXPECT_EQ(world.prefs().GetInt("TotalCoins"), 5000);
  EXPECT_EQ(world.prefs().GetInt("CurrentPet"), 305);
  EXPECT_FALSE(world.prefs().HasKey("214"));
  EXPECT_FALSE(world.prefs().HasKey("213"));
  EXPECT_EQ(saves, 0);
}

TEST_F(LedgerWorld, ExactCoinsLeaveZeroAndAPetReplacesTheWornOne) {
  Coins(800);
  world.prefs().SetInt("CurrentPet", 305);
  EXPECT_EQ(ShopLedger::Buy(world, ItemKind::Pet, 301, 800), PurchaseOutcome::Bought);
  EXPECT_EQ(world.prefs().GetInt("TotalCoins"), 0);
  EXPECT_EQ(world.prefs().GetInt("CurrentPet"), 301);
}

TEST_F(LedgerWorld, AnEntryOfAnotherKindIsOwnedButWornNowhere) {
  Coins(100);
  // Owned under its number like the rest, but this kind has no "Current" key to write.
  EXPECT_EQ(ShopLedger::Buy(world, ItemKind::Other, 401, 50), PurchaseOutcome::Bought);
  EXPECT_EQ(world.prefs().GetInt("401"), 1);
  EXPECT_FALSE(world.prefs().HasKey("CurrentWeapon"));
  EXPECT_FALSE(world.prefs().HasKey("CurrentOutfit"));
  EXPECT_FALSE(world.prefs().HasKey("CurrentPet"));
}

TEST_F(LedgerWorld, ATreatIsOwnedThroughTheKeyItGrantsUntilARunUsesItUp) {
  Coins(600);
  // With a granted key, ownership is read and written under that key and not under "401". The
  // total goes 600, 350, stays there on the refusal, then 100 once the key is back at 0.
  EXPECT_EQ(ShopLedger::Buy(world, ItemKind::Other, 401, 250, "PowerUp"), PurchaseOutcome::Bought);
  EXPECT_EQ(world.prefs().GetInt("PowerUp"), 1);
  EXPECT_FALSE(world.prefs().HasKey("401"));
  EXPECT_EQ(ShopLedger::Buy(world, ItemKind::Other, 401, 250, "PowerUp"), PurchaseOutcome::AlreadyOwned);
  world.prefs().SetInt("PowerUp", 0);  // the next run took it
  EXPECT_EQ(ShopLedger::Buy(world, ItemKind::Other, 401, 250, "PowerUp"), PurchaseOutcome::Bought);
  EXPECT_EQ(world.prefs().GetInt("TotalCoins"), 100);
}

TEST_F(LedgerWorld, GiftsAreCappedAtTheMostTheCounterHolds) {
  Coins(20);
  // 20 + 99990 would be 100010, so the total stops at 99999, and the call returns the new total
  // rather than the amount given.
  EXPECT_EQ(ShopLedger::GrantCoins(world, "BigGold", 99990), 99999);
  EXPECT_EQ(world.prefs().GetInt("TotalCoins"), 99999);
  // 99999 plus the largest int does not fit an int, so a plain int sum would overflow before it
  // could be capped. The gift adds nothing here but still counts as a save.
  EXPECT_EQ(ShopLedger::GrantCoins(world, "SmallGold", std::numeric_limits<int>::max()), 99999);
  EXPECT_EQ(saves, 2);
}

TEST_F(LedgerWorld, ADamagedTotalCountsAsTheNearestEndOfTheCounter) {
  // A total below the counter's range is taken as 0, so 300 is too much. One above it is taken as
  // 99999, and the purchase writes back 99699, which also repairs the stored value.
  Coins(std::numeric_limits<int>::min());
  EXPECT_EQ(ShopLedger::Coins(world.prefs()), 0);
  EXPECT_EQ(ShopLedger::Buy(world, ItemKind::Weapon, 102, 300), PurchaseOutcome::TooFewCoins);
  Coins(std::numeric_limits<int>::max());
  EXPECT_EQ(ShopLedger::Buy(world, ItemKind::Weapon, 102, 300), PurchaseOutcome::Bought);
  EXPECT_EQ(world.prefs().GetInt("TotalCoins"), 99999 - 300);
}

TEST_F(LedgerWorld, DefaultsAreOwnedAndWornOnlyWhenNothingIsWorn) {
  world.prefs().SetInt("CurrentOutfit", 205);
  // The arguments are the default weapon and outfit. Item 212 becomes owned as well without being
  // passed, and the outfit 205 already worn stays on.
  ShopLedger::GrantDefaults(world.prefs(), 101, 201);
  EXPECT_EQ(world.prefs().GetInt("101"), 1);
  EXPECT_EQ(world.prefs().GetInt("201"), 1);
  EXPECT_EQ(world.prefs().GetInt("212"), 1);
  EXPECT_EQ(world.prefs().GetInt("CurrentWeapon"), 101);
  EXPECT_EQ(world.prefs().GetInt("CurrentOutfit"), 205);
}

// Ready when the stored moment is earlier than now minus the cooldown.
TEST(GiftTimer, ReadinessOnTheStoresMoments) {
  constexpr int64_t kNow = 638'700'000'000'000'000;  // about the year 2025
  constexpr int64_t kMinute = 600'000'000;
  // The cooldown is in minutes, while the moments count units of which 600,000,000 make a minute,
  // so 1440 minutes are 864,000,000,000 units. The largest 64-bit cooldown cannot be multiplied by
  // that within 64 bits, hence its row.
  struct Case {
    std::string stored;
    int64_t cooldown;
    bool ready;
    const char* why;
  } cases[] = {
      {"0", 1440, true, "never used (the key's default)"},
      {"", 1440, true, "an empty text reads as 0"},
      {"abc", 1440, true, "a text that is not a number reads as 0"},
      {"12x", 1440, true, "trailing junk reads as 0"},
      {std::to_string(kNow - 1), 0, true, "cooldown 0: any earlier moment"},
      {std::to_string(kNow), 0, false, "cooldown 0: not the same moment"},
      {std::to_string(kNow - 1440 * kMinute), 1440, false, "exactly one cooldown ago"},
      {std::to_string(kNow - 1440 * kMinute - 1), 1440, true, "just over one cooldown ago"},
      {std::to_string(kNow + 10 * kMinute), 0, false, "a moment in the future (clock turned back)"},
      {std::to_string(kNow + 10 * kMinute), 1440, false, "future moment plus cooldown not yet passed"},
      {"99999999999999999999", 1440, true, "out of 64-bit range reads as 0"},
      {"0", std::numeric_limits<int64_t>::max(), false, "a huge cooldown does not wrap into the past"},
      {"0", -5, true, "a negative cooldown counts as 0"},
  };
  // A text that reads as 0 is ready because 0 lies far before kNow less a day, not because 0 is
  // special: with the huge cooldown the same "0" is not ready.
  for (const Case& c : cases) EXPECT_EQ(GiftReady(c.stored, kNow, c.cooldown), c.ready) << c.why;
  // A future moment becomes ready once now passes it plus the cooldown.
  EXPECT_TRUE(GiftReady(std::to_string(kNow + 10 * kMinute), kNow + 10 * kMinute + 1440 * kMinute + 1, 1440));
}

}  // namespace
}  // namespace zz::test
