/*
 * Drives the shop, inventory and reward screens in a world stepped frame by frame, and checks both
 * what they show and what they store. ShopPanels::Build makes all three, with a character and
 * options that record what is asked of them; the tests then choose entries, press buttons through
 * onClick and read back labels, preference keys and recorded calls. The preferences are the shared
 * state, so what a test stores before Build is what the panels start from. RewardScreen builds the
 * reward screen alone to follow its timing, and Mannequin checks the figure that wears the stored
 * items.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/run/preference_keys.h"
#include "game/run/stat_manager.h"
#include "scenes/scene_kit.h"
#include "game/shop/coin_explosion.h"
#include "game/shop/coin_particle.h"
#include "scenes/shop_builder.h"
#include "tests/game/shop/shop_test_world.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

// The hub character as the panels see him: remembers what he was asked to show.
class RecordingLook : public HubLookControl {
 public:
  // The first three hold an item number, with 0 for "nothing shown"; the two update fields count
  // calls.
  int tested = 0, weaponPreview = 0, petPreview = 0, outfitUpdates = 0, petUpdates = 0;
  bool controls = true;
  // Clears the weapon and pet previews only. An outfit being tried on ends with UpdateOutfit,
  // which sets tested back to 0.
  void TurnOffAllPreviews() override { weaponPreview = petPreview = 0; }
  void UpdateOutfit() override { ++outfitUpdates, tested = 0; }
  void UpdatePet() override { ++petUpdates; }
  void TestOutfit(int i) override { tested = i; }
  // Switching off stores 0 whatever item is passed, so a test can compare with 0 without knowing
  // which preview ended.
  void ToggleWeaponPreview(bool on, int i) override { weaponPreview = on ? i : 0; }
  void TogglePetPreview(bool on, int i) override { petPreview = on ? i : 0; }
  void ToggleAura(bool) override {}
  void SetControls(bool on) override { controls = on; }
};

class ShopPanels : public WorldFixture {
 protected:
  void Build(int coins) {
    // Stored before anything is built, so the panels find this total when they start.
    world.prefs().SetInt("TotalCoins", coins);
    world.Build([&] {
      options = AddRecordingOptions(world);
      ObjectRef p = world.CreateObject("Zadoziz");
      // The builders below are not handed the character, so the panels can reach him only through
      // the world.
      p->SetTag("Player");
      look = p->AddComponent<RecordingLook>();
      ObjectRef canvas = AddCanvas(world);
      // Comes before the shop panel, which takes the reward screen as an argument.
      reward = BuildPurchaseScreen(world, canvas);
      ObjectRef shopPanel = kit::UiObject(world, "Shop Panel", canvas, {0.5f, 0.5f}, {}, {1120.0f, 860.0f});
      shop = BuildShopPanel(world, shopPanel, ShippedItems(), reward);
      ObjectRef invPanel = kit::UiObject(world, "Inventory Panel", canvas, {0.5f, 0.5f}, {}, {1120.0f, 860.0f});
      inventory = BuildInventoryPanel(world, invPanel, ShippedItems());
    });
    Seconds(0.5f);  // the panels' parts have all come in
  }
  // Looks an entry up by item number, since its place in shopItems is a different number. An
  // unknown item gives an empty Ref, which tests as false, so a caller should assert it before
  // use.
  Ref<Item> ShopEntry(int itemIndex) const {
    for (const Ref<Item>& e : shop->shopItems)
      if (e->itemIndex == itemIndex) return e;
    return {};
  }
  Ref<Item> InventoryEntry(int itemIndex) const {
    for (const Ref<Item>& e : inventory->equipButtons)
      if (e->itemIndex == itemIndex) return e;
    return {};
  }
  // The inventory's tab of a kind, with its entries started.
  void Show(int kind) {
    // The kinds match an entry's itemType: 0 weapons, 1 outfits, 2 pets. Another value changes no
    // tab and just runs the frame.
    if (kind == 0) inventory->ShowWeapons();
    if (kind == 1) inventory->ShowOutfits();
    if (kind == 2) inventory->ShowPets();
    Frames(1);
  }
  bool BuyButtonShown() const { return shop->purchaseButton->object()->activeSelf(); }
  bool EquipButtonShown() const { return inventory->equipButton->object()->activeSelf(); }
  int Coins() { return world.prefs().GetInt("TotalCoins"); }

  Ref<RecordingOptions> options;
  Ref<RecordingLook> look;
  Ref<PurchaseScreen> reward;
  Ref<StoreManager> shop;
  Ref<InventoryManager> inventory;
};

TEST_F(ShopPanels, BuyingWithExactCoinsSellsOutWearsAndShowsTheRewardWithoutCoins) {
  Build(800);
  Ref<Item> fish = ShopEntry(105);
  ASSERT_TRUE(fish);
  EXPECT_EQ(fish->priceText->text, "800");
  shop->ShowPurchaseButton(fish);
  ASSERT_TRUE(BuyButtonShown());
  EXPECT_TRUE(shop->purchaseButton->interactable);
  // Pressing through onClick also checks that the button is wired to the chosen entry, which a
  // direct PurchaseItem call would not show.
  shop->purchaseButton->onClick.Invoke();
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(world.prefs().GetInt("CurrentWeapon"), 105);
  EXPECT_TRUE(fish->GetSoldOut());
  EXPECT_TRUE(fish->soldOutText->activeSelf());
  EXPECT_FALSE(BuyButtonShown()) << "a sold-out entry has no buy button";
  EXPECT_TRUE(reward->object()->activeSelf());
  EXPECT_FALSE(reward->coins->activeSelf()) << "a purchase shows no coin line";
  EXPECT_EQ(reward->item->picture, fish->image);
  EXPECT_FALSE(look->controls) << "the reward screen holds the character still";
  // The counter is padded to five digits, so the 0 left from 800 - 800 reads "00000".
  EXPECT_EQ(shop->coinText->text, "00000");
  EXPECT_EQ(options->Count(38), 1);
}

TEST_F(ShopPanels, TheStatisticsCounterFollowsAPurchase) {
  Ref<StatManager> stats;
  // Built ahead of the panels, so the counter is already there when the purchase changes the
  // stored total.
  world.Build([&] {
    ObjectRef o = world.CreateObject("Stats Manager");
    o->SetTag("Stats Manager");
    stats = o->AddComponent<StatManager>();
  });
  Build(1000);
  ASSERT_EQ(stats->GetCoins(), 1000);
  EXPECT_TRUE(shop->PurchaseItem(ShopEntry(102)));
  EXPECT_EQ(stats->GetCoins(), 700) << "the long-lived counter does not keep a stale total";
  // A counter still holding 1000 would write 1005 here. Having taken in the price of 300, it
  // writes 700 + 5 = 705.
  stats->AddCoins(5, false);  // and a later save of it does not bring the price back
  EXPECT_EQ(world.prefs().GetInt("TotalCoins"), 705);
}

TEST_F(ShopPanels, TheDonutTabSellsAPowerUpThatRisesAsItsOwnPicture) {
  Build(1000);
  shop->SwitchToTab(3);
  // Gives the newly shown tab a frame, in which its entries take their marks.
  Frames(1);
  Ref<Item> donut = ShopEntry(401);
  ASSERT_TRUE(donut);
  EXPECT_FALSE(donut->GetSoldOut());
  EXPECT_TRUE(shop->PurchaseItem(donut));
  EXPECT_EQ(world.prefs().GetInt("PowerUp"), 1);
  EXPECT_EQ(reward->item->picture, "shop/powerup");
  // The entry counts as sold out through PowerUp, the key it grants.
  EXPECT_TRUE(donut->GetSoldOut());
  // 101 is the default weapon put on at the start, so the purchase left it alone.
  EXPECT_EQ(world.prefs().GetInt("CurrentWeapon"), 101) << "a treat is worn nowhere";
}

TEST_F(ShopPanels, OneCoinShortOrOwnedAlreadyChangesNothing) {
  Build(799);
  Ref<Item> fish = ShopEntry(105);
  shop->ShowPurchaseButton(fish);
  EXPECT_FALSE(shop->purchaseButton->interactable);
  // Called directly, past the greyed button: the purchase checks the coins itself and does not
  // rely on the button's state.
  EXPECT_FALSE(shop->PurchaseItem(fish));
  EXPECT_EQ(options->Count(22), 1);
  EXPECT_EQ(Coins(), 799);
  EXPECT_FALSE(world.prefs().HasKey("105"));
  // An item owned meanwhile (bought elsewhere) is refused even if the entry still offers it.
  world.prefs().SetInt("102", 1);
  // This item costs 300, which 799 coins would cover, so the refusal comes from ownership. The
  // entry was built before the key was set, and the refused purchase brings its mark up to date.
  Ref<Item> shuriken = ShopEntry(102);
  EXPECT_FALSE(shop->PurchaseItem(shuriken));
  EXPECT_EQ(Coins(), 799);
  EXPECT_TRUE(shuriken->GetSoldOut());
  EXPECT_FALSE(reward->object()->activeSelf());
}

TEST_F(ShopPanels, OwnedAtStartIsSoldOutAndChoosingPreviewsByKind) {
  // Set before Build, so that the entry finds the item owned when it first takes its mark.
  world.prefs().SetInt("303", 1);
  Build(5000);
  shop->SwitchToTab(2);  // entries take their marks when their tab first shows
  Frames(1);
  EXPECT_TRUE(ShopEntry(303)->GetSoldOut());
  EXPECT_TRUE(ShopEntry(101)->GetSoldOut()) << "the default weapon is never for sale";
  shop->ShowPurchaseButton(ShopEntry(303));
  EXPECT_FALSE(BuyButtonShown());
  // MoveHand wants the place in shopItems and not the item number. The -1 stands for an item that
  // is not in the list.
  auto position = [&](int item) {
    for (size_t i = 0; i < shop->shopItems.size(); ++i)
      if (shop->shopItems[i]->itemIndex == item) return static_cast<int>(i);
    return -1;
  };
  shop->SwitchToTab(1);
  // The second argument is the kind, in the same numbering as the tabs: 1 with outfit 208, 0 with
  // weapon 110, 2 with pet 312.
  shop->MoveHand(position(208), 1);
  EXPECT_EQ(look->tested, 208);
  // The open tab is still the outfits, so what gets previewed does not depend on the tab being
  // shown.
  shop->MoveHand(position(110), 0);
  EXPECT_EQ(look->weaponPreview, 110);
  shop->MoveHand(position(312), 2);
  EXPECT_EQ(look->petPreview, 312);
  EXPECT_EQ(look->weaponPreview, 0) << "one preview at a time";
  EXPECT_TRUE(shop->hand->activeSelf());
}

TEST_F(ShopPanels, AFreshStoreOwnsAndWearsTheDefaults) {
  Build(0);
  EXPECT_EQ(world.prefs().GetInt("101"), 1);
  EXPECT_EQ(world.prefs().GetInt("201"), 1);
  // Owned from the start but not worn, as in ShopLedger::GrantDefaults.
  EXPECT_EQ(world.prefs().GetInt("212"), 1);
  EXPECT_EQ(world.prefs().GetInt("CurrentWeapon"), 101);
  EXPECT_EQ(world.prefs().GetInt("CurrentOutfit"), 201);
}

TEST_F(ShopPanels, EquipButtonByKindOwnedAndWorn) {
  world.prefs().SetInt("CurrentWeapon", 105);
  world.prefs().SetInt("CurrentOutfit", 203);
  world.prefs().SetInt("CurrentPet", 304);
  // The worn items 105, 203 and 304 are marked owned too. Their rows therefore test "worn" alone;
  // otherwise a hidden button could just mean that the item is locked.
  for (int owned : {102, 105, 203, 204, 304, 305}) world.prefs().SetInt(std::to_string(owned), 1);
  Build(0);
  // A null label means the text is not compared, because the button is hidden. Only the pet row
  // has "Unequip": a worn weapon or outfit can be replaced but not taken off.
  struct Case {
    int item;
    bool shown;
    const char* label;
  } cases[] = {
      {102, true, "Equip"},   {105, false, nullptr}, {106, false, nullptr},  // weapon: owned, worn, locked
      {204, true, "Equip"},   {203, false, nullptr}, {205, false, nullptr},  // outfit
      {305, true, "Equip"},   {304, true, "Unequip"}, {306, false, nullptr},  // pet: the worn one comes off
  };
  for (const Case& c : cases) {
    Ref<Item> entry = InventoryEntry(c.item);
    ASSERT_TRUE(entry) << c.item;
    // The tab has to be shown first, since its entries start only then and the press below needs a
    // started entry.
    Show(entry->itemType);
    entry->button->onClick.Invoke();
    EXPECT_EQ(EquipButtonShown(), c.shown) << c.item;
    if (c.label) {
      EXPECT_EQ(inventory->equipText->text, c.label) << c.item;
    }
  }
  // Every choice previews, owned or not.
  Show(0);
  // 106 is not in the owned list above, so this press shows that a locked item is still previewed.
  InventoryEntry(106)->button->onClick.Invoke();
  EXPECT_EQ(look->weaponPreview, 106);
}

TEST_F(ShopPanels, EquippingWritesTheKindsKeyAndTheWornPetComesOff) {
  world.prefs().SetInt("CurrentPet", 304);
  for (int owned : {102, 204, 304}) world.prefs().SetInt(std::to_string(owned), 1);
  Build(0);
  // Two steps: pressing the entry chooses it, and the equip button then acts on that choice.
  // Without the first press there would be nothing chosen to equip.
  InventoryEntry(102)->button->onClick.Invoke();
  inventory->equipButton->onClick.Invoke();
  EXPECT_EQ(world.prefs().GetInt("CurrentWeapon"), 102);
  EXPECT_FALSE(EquipButtonShown());
  // The icons follow the stored key on a later frame, not within the press itself.
  Frames(1);
  EXPECT_TRUE(InventoryEntry(102)->equippedIcon->activeSelf());
  EXPECT_FALSE(InventoryEntry(101)->equippedIcon->activeSelf());
  Show(2);
  InventoryEntry(304)->button->onClick.Invoke();
  inventory->equipButton->onClick.Invoke();
  // Taking a pet off stores 0, the value for "no pet".
  EXPECT_EQ(world.prefs().GetInt("CurrentPet"), 0);
  // A locked item cannot be worn even if asked directly.
  inventory->EquipItem(1, 214, 0);
  // 201 is the default outfit from the start. 214 was never marked owned, so the call left the key
  // as it was.
  EXPECT_EQ(world.prefs().GetInt("CurrentOutfit"), 201);
}

TEST(GreetingText, CodePointsNeverBytes) {
  // In UTF-8 "Hé!" takes 4 bytes and "忍者だ" takes 9, yet both are 3 code points. Cutting by bytes
  // could split a character and leave invalid text.
  EXPECT_EQ(CodePointCount("Hé!"), 3u);
  EXPECT_EQ(CodePointCount("忍者だ"), 3u);
  EXPECT_EQ(CodePointPrefix("忍者だ", 2), "忍者");
  EXPECT_EQ(CodePointPrefix("Hé!", 2), "Hé");
  // A prefix longer than the text gives the whole text, so a caller that types letter by letter
  // may count past the end.
  EXPECT_EQ(CodePointPrefix("ab", 5), "ab");
  EXPECT_EQ(CodePointPrefix("", 1), "");
}

TEST_F(ShopPanels, AGreetingTypesOutBetweenQuotes) {
  Build(0);
  inventory->randomGreetings = {"Ça va, 忍者?"};
  // Switching the panel off and on starts a new greeting, which is how the replaced list gets
  // used.
  inventory->object()->SetActive(false);
  inventory->object()->SetActive(true);
  Seconds(3.0f);
  EXPECT_EQ(inventory->detailText->text, "\"Ça va, 忍者?\"");
  // The greeting has 10 code points, and the two quotes make 12.
  EXPECT_EQ(CodePointCount(inventory->detailText->text), CodePointCount("Ça va, 忍者?") + 2);
  // With no greeting to pick from, a random choice has no valid index, so this case must end in a
  // bare pair of quotes.
  inventory->randomGreetings.clear();
  inventory->object()->SetActive(false);
  inventory->object()->SetActive(true);
  Frames(3);
  EXPECT_EQ(inventory->detailText->text, "\"\"");
}

}  // namespace
}  // namespace zz::test

namespace zz::test {
namespace {

class RewardScreen : public WorldFixture {
 protected:
  void Build() {
    world.Build([&] { reward = BuildPurchaseScreen(world, AddCanvas(world)); });
    // Lets the screen's parts start before a test switches the screen on or sets an item.
    Frames(1);
  }
  Ref<PurchaseScreen> reward;
};

TEST_F(RewardScreen, AGiftCountsTheTotalUpToTheCapAndThenOffersTheWayOut) {
  world.prefs().SetInt("TotalCoins", 20);
  Build();
  reward->object()->SetActive(true);
  reward->SetItem("shop/coins_big", 99990, "");
  // The old total is shown first and counted up later, so it must not jump to the new one when the
  // item is set.
  EXPECT_EQ(reward->totalCoinsText->text, "00020");
  // The time is worked out from the clip, so a longer opening delays the item: a clip length of
  // 0.5 would give 0.5 * 6.67 * 0.8 = 2.668.
  EXPECT_NEAR(reward->appearTime, reward->donutBox->ClipLength("Open") * 6.67f * 0.8f, 1e-4f)
      << "the item appears as the box's opening ends";
  // Waits for the two phases one after the other, with 0.2 seconds to spare. The sum 20 + 99990 =
  // 100010 is over the cap, so the display ends at 99999.
  Seconds(reward->appearTime + reward->moveTime + 0.2f);
  EXPECT_EQ(reward->totalCoinsText->text, "99999");
  EXPECT_TRUE(reward->ItemShown());
  EXPECT_TRUE(reward->exitButton->activeSelf());
  reward->Disable();
  EXPECT_FALSE(reward->object()->activeSelf());
}

TEST_F(RewardScreen, TimesOfZeroAreOverAtOnce) {
  Build();
  reward->object()->SetActive(true);
  // Both times are set before SetItem begins the sequence. With moveTime at 0, progress taken as
  // elapsed time over moveTime would divide by zero, and a single frame has to reach the end.
  reward->appearTime = 0.0f;
  reward->moveTime = 0.0f;
  // An amount of -1 means there are no coins to show, so the coin line stays off; a purchase looks
  // the same.
  reward->SetItem("shop/powerup", -1, "");
  Frames(1);
  EXPECT_TRUE(reward->ItemShown());
  EXPECT_TRUE(reward->exitButton->activeSelf());
  EXPECT_FALSE(reward->coins->activeSelf());
}

TEST_F(RewardScreen, ACoinBurstSpawnsOncePerGiftAndItsCoinsLandOnTheCounter) {
  Build();
  Ref<CoinExplosion> burst = reward->coinBurst;
  ASSERT_TRUE(burst);
  reward->object()->SetActive(true);
  burst->maxCoins = 10;
  // Explode returns how many coins it spawned, and after one burst it gives 0 until
  // SetExploded(false) re-arms it.
  EXPECT_EQ(burst->Explode(3), 3);
  EXPECT_EQ(burst->Explode(3), 0) << "once until it is reset";
  burst->SetExploded(false);
  EXPECT_EQ(burst->Explode(40), 10) << "never more than maxCoins";
  Frames(1);
  // 3 from the first burst, none from the repeated call and 10 from the capped one.
  EXPECT_EQ(world.FindObjectsOfType<CoinParticle>().size(), 13u);
  Seconds(3.0f);
  EXPECT_TRUE(world.FindObjectsOfType<CoinParticle>().empty()) << "every coin reached the counter";
  burst->SetExploded(false);
  EXPECT_EQ(burst->Explode(0), 0);
}

TEST(RewardScreenText, TotalsShowAtLeastFiveDigits) {
  EXPECT_EQ(PurchaseScreen::CoinsText(120), "00120");
  EXPECT_EQ(PurchaseScreen::CoinsText(0), "00000");
  EXPECT_EQ(PurchaseScreen::CoinsText(99999), "99999");
  // Five digits is a minimum width, not a limit: a longer number is shown in full.
  EXPECT_EQ(PurchaseScreen::CoinsText(123456), "123456");
}

}  // namespace
}  // namespace zz::test

namespace zz::test {
namespace {

class Mannequin : public WorldFixture {};

TEST_F(Mannequin, WearsWhatIsStoredAndTheLowestNumbersAsNothing) {
  world.prefs().SetInt("CurrentOutfit", 208);
  world.prefs().SetInt("CurrentPet", 305);
  Ref<ShopMannequin> figure;
  world.Build([&] { figure = BuildMannequin(world, ShippedItems(), {}, 1.0f, {}); });
  Frames(1);
  EXPECT_EQ(figure->body->setName(), "outfits/chef_run");
  EXPECT_TRUE(figure->pet->object()->activeSelf());
  EXPECT_EQ(figure->pet->setName(), "pets/bunny");
  // Trying an outfit on leaves the stored number alone, so UpdateOutfit goes back to 208, the
  // chef.
  figure->TestOutfit(214);
  EXPECT_EQ(figure->body->setName(), "outfits/golden_run");
  figure->UpdateOutfit();
  EXPECT_EQ(figure->body->setName(), "outfits/chef_run");
  // Subtracting the first item number, 201, from the lowest int would overflow, so such a value
  // has to be ruled out before it becomes a list position. The figure then falls back to the plain
  // outfit and shows no pet.
  world.prefs().SetInt("CurrentOutfit", std::numeric_limits<int>::min());
  world.prefs().SetInt("CurrentPet", std::numeric_limits<int>::min());
  figure->UpdateOutfit();
  figure->UpdatePet();
  figure->TestOutfit(std::numeric_limits<int>::min());
  EXPECT_EQ(figure->body->setName(), "outfits/plain_run");
  EXPECT_FALSE(figure->pet->object()->activeSelf());
}

}  // namespace
}  // namespace zz::test
