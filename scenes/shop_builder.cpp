/*
 * Assembles the shop, the inventory, the reward screen and the display figure, leaving behaviour
 * to the components it attaches. EntriesOfKind flattens the catalogue into EntryArt rows and
 * BuildEntry turns each row into a card for either panel, so both identify an item by the same
 * type and index. The numbers 0 to 3 for weapons, outfits, pets and donuts link the catalogue
 * filter, a card's itemType and the shop's tabs, and have to change together. Build the
 * PurchaseScreen before the shop panel and the figure when they are to share it.
 */
#include "scenes/shop_builder.h"

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/ui/localization.h"
#include "game/effects/auto_destroy_sound.h"
#include "game/effects/hover.h"
#include "game/effects/text_flash.h"
#include "game/shop/coin_explosion.h"
#include "game/shop/coin_particle.h"
#include "game/shop/inventory_ui_effects.h"
#include "game/shop/shop_greeting.h"
#include "game/shop/shop_option.h"
#include "game/shop/shop_ui_effects.h"
#include "scenes/player_effects.h"
#include "scenes/scene_kit.h"

namespace zz {

namespace {

using namespace kit;

constexpr int kColumns = 7;
// A cell is 8 wider and 12 taller than its card, which is the gap between neighbours. CardArea is
// sized from the cell too.
constexpr Vec2 kCell{152.0f, 196.0f};
constexpr Vec2 kCard{144.0f, 184.0f};
constexpr Color kDark = Color::Hex(0x3B2A40);

// One shape for the four kinds, so that BuildEntry needs no knowledge of the catalogue's types.
// EntriesOfKind fills it by position: the field order here must match the braces there.
struct EntryArt {
  int itemType;
  int itemIndex;
  int price;
  std::string picture;
  std::string iconSet;
  std::string name;  // translation term
  // Set for donuts, from what they grant; the other kinds keep the default.
  std::string ownershipKey = {};
};

// Entries keep catalogue order, which becomes the order of the cards. A kind outside 0 to 3 gives
// an empty list, hence an empty grid.
std::vector<EntryArt> EntriesOfKind(const ItemCatalogue& items, int kind) {
  std::vector<EntryArt> out;
  if (kind == 0)
    for (const WeaponItem& w : items.weapons()) out.push_back({0, w.item, w.price, w.Picture(), w.FlySet(), w.name});
  if (kind == 1)
    for (const OutfitItem& o : items.outfits())
      out.push_back({1, o.item, o.price, o.Picture("idle_0"), o.RunSet(), o.name});
  if (kind == 2)
    for (const PetItem& p : items.pets()) out.push_back({2, p.item, p.price, p.Picture(), p.Set(), p.name});
  if (kind == 3)
    for (const DonutItem& d : items.donuts()) out.push_back({3, d.item, d.price, d.Picture(), "", d.name, d.grants});
  return out;
}

// Where the n-th card of a grid sits, from the grid's top-left.
Vec2 CellPosition(int n) {
  // n counts from zero along the rows. The added half gives the cell's centre, and y is negative
  // because rows go down from the top-left: card 9 is column 2, row 1, so it sits at (380, -294).
  int col = n % kColumns;
  int row = n / kColumns;
  return {kCell.x * (static_cast<float>(col) + 0.5f), -kCell.y * (static_cast<float>(row) + 0.5f)};
}

// One card: picture, price (coin and number) or the sold-out ribbon, and for the inventory a tick.
// Children in order: the icon, the tick (inventory only), then the rest.
Ref<Item> BuildEntry(World& world, ObjectRef grid, int n, const EntryArt& art, bool shop) {
  // Both panels share the first part; the inventory card then returns early with its tick and
  // name, while the shop card goes on to the price and the ribbon.
  Localization& words = Localization::Get(world);
  ObjectRef card = UiObject(world, words.Translate(art.name), grid, {0.0f, 1.0f}, CellPosition(n), kCard);
  card->SetTag(shop ? "ShopItem" : "InventoryItem");
  Image(card, "shop/card");
  auto item = card->AddComponent<Item>();
  item->itemType = art.itemType;
  // Taken from the catalogue entry, not from n: n places the card, this index identifies the item.
  item->itemIndex = art.itemIndex;
  item->price = art.price;
  item->image = art.picture;
  item->iconSet = art.iconSet;
  item->ownershipKey = art.ownershipKey;
  item->button = card->AddComponent<Button>();
  ObjectRef icon = UiObject(world, "Icon", card, {0.5f, 1.0f}, {0.0f, -62.0f}, {104.0f, 104.0f});
  item->icon = Image(icon, art.picture);
  item->icon->preserveAspect = true;
  item->icon->raycastTarget = false;
  auto anim = icon->AddComponent<Animator>();
  // Unscaled time keeps the icon animating when the game's time is slowed or stopped. The animator
  // starts disabled, so the still picture shows until it is switched on.
  anim->useUnscaledTime = true;
  anim->SetEnabled(false);
  if (!shop) {
    // Has to follow the icon directly to keep the child order given above. Inventory cards leave
    // priceText, coin and soldOutText unset.
    ObjectRef tick = UiObject(world, "Worn", card, {1.0f, 1.0f}, {-22.0f, -22.0f}, {52.0f, 52.0f});
    Image(tick, "shop/tick")->raycastTarget = false;
    tick->SetActive(false);
    item->equippedIcon = tick;
    ObjectRef name = UiObject(world, "Name", card, {0.5f, 0.0f}, {0.0f, 40.0f}, {128.0f, 44.0f});
    Label(name, words.Translate(art.name), 19.0f, HorizontalAlign::Center, kDark)->outline = false;
    return item;
  }
  ObjectRef coin = UiObject(world, "Coin", card, {0.5f, 0.0f}, {-46.0f, 34.0f}, {34.0f, 34.0f});
  Image(coin, "ui/coin")->raycastTarget = false;
  item->coin = coin;
  ObjectRef price = UiObject(world, "Price", card, {0.5f, 0.0f}, {18.0f, 34.0f}, {96.0f, 44.0f});
  item->priceText = Label(price, std::to_string(art.price), 30.0f, HorizontalAlign::Center);
  item->priceText->wrap = false;
  // Lies over the same strip of the card as the coin and the price, so it starts inactive: the two
  // views are alternatives.
  ObjectRef sold = UiObject(world, "Sold Out", card, {0.5f, 0.0f}, {0.0f, 36.0f}, {150.0f, 68.0f});
  Image(sold, "shop/sold_ribbon")->raycastTarget = false;
  ObjectRef soldText = UiObject(world, "Text", sold, {0.5f, 0.5f}, {0.0f, 4.0f}, {140.0f, 40.0f});
  Label(soldText, words.Translate("sold-out"), 24.0f);
  sold->SetActive(false);
  item->soldOutText = sold;
  if (art.itemType == 3) {
    // The donut tab's treats are featured options: the option shows price and marks.
    auto option = card->AddComponent<ShopOption>();
    option->shopButton = item->button;
    option->icon = item->icon;
    option->price = item->priceText;
    option->coin = item->coin;
    option->soldOut = item->soldOutText;
    // Clearing these leaves the option as the one holder of price, coin and ribbon; otherwise two
    // components could change the same objects. The button and the icon stay shared.
    item->priceText = {};
    item->coin = {};
    item->soldOutText = {};
  }
  return item;
}

ObjectRef BuildGrid(World& world, ObjectRef container, const char* name) {
  return UiFill(world, name, container);
}

// Lets the greeting's text follow either bubble: less a margin of 40, it is 380 wide in the 420
// bubble and 300 in the 340 one.
float bubbleWidth(ObjectRef bubble) { return bubble->GetComponent<RectTransform>()->sizeDelta().x; }

// Callers parent it to the card area, beside the grids and not inside one, so hiding a grid does
// not hide the hand. They create it after the grids so that it draws over the cards.
ObjectRef Hand(World& world, ObjectRef parent) {
  ObjectRef hand = UiObject(world, "Hand", parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f});
  Image(hand, "shop/hand")->raycastTarget = false;
  auto hover = hand->AddComponent<Hover>();
  hover->change = 10.0f;
  hover->timeFactor = 6.0f;
  hand->SetActive(false);
  return hand;
}

// x is measured from the panel's middle. Tabs are 150 wide and callers space them 160 apart,
// leaving 10 between: -240, -80, 80 and 240 for four, -160, 0 and 160 for three.
Ref<Button> TabButton(World& world, ObjectRef parent, float x, const char* name, const char* icon,
                      std::function<void()> onClick) {
  return MakeButton(world, name, parent, {0.5f, 1.0f}, {x, -56.0f}, {150.0f, 104.0f}, "ui/button", icon, "",
                    std::move(onClick));
}

// The cards' area under the tabs: two rows of seven.
ObjectRef CardArea(World& world, ObjectRef panel, const char* name) {
  // The centre lies one row height below -120, at -316, so the 392 high area runs from -120 down
  // to -512, clear of the tabs. Its width is 7 x 152 = 1064. Card 14 and later would fall into a
  // third row, below this area.
  return UiObject(world, name, panel, {0.5f, 1.0f}, {0.0f, -120.0f - kCell.y}, {kCell.x * kColumns, kCell.y * 2.0f});
}

}  // namespace

// One coin of a burst, flying on the interface (anchored at its parent's centre, as CoinParticle wants);
// it rings through a self-removing sound player when it lands.
Prefab CoinParticlePrefab() {
  // Two nested recipes: nothing is created until a build function runs. The coin's function holds
  // the sound prefab by value, because this local is gone by the time a burst makes its coins.
  Prefab sound;
  sound.name = "Coin Sound";
  sound.build = [](GameObject& root) { root.AddComponent<AutoDestroySound>(); };
  Prefab p;
  p.name = "Coin";
  p.build = [sound](GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({56.0f, 56.0f});
    Image(root.self(), "ui/coin")->raycastTarget = false;
    root.AddComponent<CoinParticle>()->soundEffect = sound;
  };
  return p;
}

Ref<PurchaseScreen> BuildPurchaseScreen(World& world, ObjectRef canvas) {
  Localization& words = Localization::Get(world);
  ObjectRef root = UiFill(world, "Purchase Screen", canvas);
  Image(root, "", Color{0.08f, 0.05f, 0.12f, 0.72f});  // takes the pointer: nothing below reacts
  auto screen = root->AddComponent<PurchaseScreen>();
  ObjectRef box = UiObject(world, "Donut Box", root, {0.5f, 0.5f}, {0.0f, -200.0f}, {420.0f, 546.0f});
  Image(box, "shop/donut_box_0")->raycastTarget = false;
  screen->donutBox = box->AddComponent<Animator>();
  // The box and the item both animate on unscaled time, so a stopped game does not freeze the
  // reward.
  screen->donutBox->useUnscaledTime = true;
  screen->donutBox->SetSet("shop/donut_box");
  ObjectRef item = UiObject(world, "Item", root, {0.5f, 0.5f}, {0.0f, -200.0f}, {260.0f, 260.0f});
  screen->item = Image(item, "");
  screen->item->preserveAspect = true;
  screen->item->raycastTarget = false;
  item->AddComponent<Animator>()->useUnscaledTime = true;
  auto hover = item->AddComponent<Hover>();
  hover->change = 14.0f;
  hover->timeFactor = 3.0f;
  hover->SetEnabled(false);
  screen->itemHover = hover;
  screen->ogPosition = {0.0f, -180.0f};
  screen->endPosition = {0.0f, 190.0f};
  ObjectRef coins = UiObject(world, "Coins", root, {0.5f, 0.5f}, {0.0f, 400.0f}, {400.0f, 90.0f});
  ObjectRef coinIcon = UiObject(world, "Coin", coins, {0.5f, 0.5f}, {-90.0f, 0.0f}, {80.0f, 80.0f});
  Image(coinIcon, "ui/coin")->raycastTarget = false;
  ObjectRef coinText = UiObject(world, "Amount", coins, {0.5f, 0.5f}, {50.0f, 0.0f}, {200.0f, 90.0f});
  screen->coinText = Label(coinText, "0", 70.0f, HorizontalAlign::Left, Color::Hex(0xFFD23F));
  screen->coins = coins;
  ObjectRef total = UiObject(world, "Total", root, {1.0f, 1.0f}, {-230.0f, -200.0f}, {320.0f, 90.0f});
  ObjectRef totalIcon = UiObject(world, "Coin", total, {0.0f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f});
  Image(totalIcon, "ui/coin")->raycastTarget = false;
  ObjectRef totalText = UiObject(world, "Text", total, {0.5f, 0.5f}, {60.0f, 0.0f}, {240.0f, 90.0f});
  screen->totalCoinsText = Label(totalText, "00000", 64.0f, HorizontalAlign::Left);
  screen->totalCoinsText->wrap = false;
  screen->coinFlash = totalText->AddComponent<TextFlash>();
  screen->coinFlash->dontFlashStart = true;
  screen->totalCoins = total;
  // The gift's coins fly from the coin line into the total.
  auto burst = coinIcon->AddComponent<CoinExplosion>();
  // Stays below the total's parts, since it takes their icon as the target and their TextFlash.
  burst->maxCoins = 12;
  burst->target = totalIcon;
  burst->textFlash = screen->coinFlash;
  burst->coin = CoinParticlePrefab();
  screen->coinBurst = burst;
  // The handler holds a Ref and tests it before use, so a press after the screen has gone does
  // nothing. The tab buttons below follow the same pattern.
  Ref<PurchaseScreen> me = screen;
  auto exit = MakeButton(world, "Exit Button", root, {0.5f, 0.5f}, {460.0f, -330.0f}, {360.0f, 140.0f}, "ui/button", "",
                         words.Translate("close"), [me] {
                           if (me) me->Disable();
                         });
  screen->exitButton = exit->object();
  // Inactive in its own right, apart from the root: showing the screen does not bring the button
  // with it, it has to be activated through exitButton.
  exit->object()->SetActive(false);
  root->SetActive(false);
  return screen;
}

// The StoreManager sits on the panel and is filled field by field. coinCounter decides both where
// the bubble goes and whether a counter is built here. The manager is given the four grids, not
// the single cards, which are recognisable by their tag.
Ref<StoreManager> BuildShopPanel(World& world, ObjectRef panel, const ItemCatalogue& items,
                                 Ref<PurchaseScreen> purchaseScreen, Ref<UiText> coinCounter) {
  Localization& words = Localization::Get(world);
  panel->SetTag("Shop");
  ObjectRef keeper = UiObject(world, "Shopkeeper", panel, {0.0f, 1.0f}, {190.0f, 20.0f}, {200.0f, 260.0f});
  Image(keeper, "shop/keeper")->raycastTarget = false;
  // His bubble hangs beside the panel, or sits in the bottom corner the scene's coin counter leaves free.
  ObjectRef bubble = coinCounter
                         ? UiObject(world, "Speech Bubble", panel, {0.0f, 0.0f}, {230.0f, 62.0f}, {420.0f, 130.0f})
                         : UiObject(world, "Speech Bubble", panel, {0.0f, 1.0f}, {-170.0f, -150.0f}, {340.0f, 180.0f});
  Image(bubble, "shop/bubble")->raycastTarget = false;
  auto greeting = bubble->AddComponent<ShopGreeting>();
  greeting->text = Label(UiObject(world, "Text", bubble, {0.5f, 0.5f}, {0.0f, -8.0f}, {bubbleWidth(bubble) - 40.0f, 100.0f}), "", 28.0f,
                         HorizontalAlign::Center, kDark);
  greeting->text->outline = false;
  greeting->greetings = {words.Translate("keeper-hello-0"), words.Translate("keeper-hello-1"),
                         words.Translate("keeper-hello-2")};
  auto shop = panel->AddComponent<StoreManager>();
  shop->purchaseScreen = purchaseScreen;
  shop->changeSmoke = effects::Smoke();
  shop->handOffset = {72.0f, -30.0f};
  Ref<StoreManager> me = shop;
  // The number passed on is the kind used to fill the grids below, so that tab, grid and itemType
  // agree: 1 means outfits in all three.
  shop->weaponsButton = TabButton(world, panel, -240.0f, "Weapons Tab", "ui/icon_weapons", [me] { if (me) me->SwitchToTab(0); });
  shop->outfitsButton = TabButton(world, panel, -80.0f, "Outfits Tab", "ui/icon_outfits", [me] { if (me) me->SwitchToTab(1); });
  shop->petsButton = TabButton(world, panel, 80.0f, "Pets Tab", "ui/icon_pets", [me] { if (me) me->SwitchToTab(2); });
  shop->donutsButton = TabButton(world, panel, 240.0f, "Donuts Tab", "ui/icon_donuts", [me] { if (me) me->SwitchToTab(3); });
  ObjectRef container = CardArea(world, panel, "Shop Container");
  shop->shopContainer = container;
  shop->ogShopContainerPos = container->GetComponent<RectTransform>()->anchoredPosition();
  // Pointers into the manager, so that the loop fills its grid fields by kind. Reordering this
  // list alone would put cards under the wrong tab.
  ObjectRef* tabs[] = {&shop->weapons, &shop->outfits, &shop->pets, &shop->donuts};
  const char* names[] = {"Weapons", "Outfits", "Pets", "Donuts"};
  for (int kind = 0; kind < 4; ++kind) {
    *tabs[kind] = BuildGrid(world, container, names[kind]);
    std::vector<EntryArt> entries = EntriesOfKind(items, kind);
    for (size_t n = 0; n < entries.size(); ++n) BuildEntry(world, *tabs[kind], static_cast<int>(n), entries[n], true);
  }
  shop->hand = Hand(world, container);
  // Coin counter (unless the scene has one) and buy button along the bottom.
  ObjectRef coin, coins;
  // A counter passed in may carry a TextFlash already, so one is added only when it is missing.
  // coin and coins stay empty on this path, and the stages at the end skip them.
  if (coinCounter) {
    shop->coinText = coinCounter;
    shop->coinFlash = coinCounter->gameObject().GetComponent<TextFlash>();
    if (!shop->coinFlash) shop->coinFlash = coinCounter->gameObject().AddComponent<TextFlash>();
  } else {
    coin = UiObject(world, "Coin Icon", panel, {0.0f, 0.0f}, {110.0f, 52.0f}, {80.0f, 80.0f});
    Image(coin, "ui/coin")->raycastTarget = false;
    coins = UiObject(world, "Coins", panel, {0.0f, 0.0f}, {290.0f, 52.0f}, {240.0f, 90.0f});
    shop->coinText = Label(coins, "00000", 64.0f, HorizontalAlign::Left);
    shop->coinFlash = coins->AddComponent<TextFlash>();
  }
  shop->coinFlash->dontFlashStart = true;
  ObjectRef name = UiObject(world, "Item Name", panel, {1.0f, 0.0f}, {-610.0f, 52.0f}, {420.0f, 60.0f});
  shop->itemName = Label(name, "", 40.0f, HorizontalAlign::Right, kDark);
  shop->itemName->outline = false;
  shop->purchaseButton = MakeButton(world, "Purchase Button", panel, {1.0f, 0.0f}, {-200.0f, 52.0f}, {340.0f, 110.0f},
                                    "ui/button", "ui/coin", words.Translate("buy"), {});
  shop->purchaseButton->object()->SetActive(false);
  // Comes after the grids, tabs, hand, counter and buy button, so that the switch finds the
  // manager's fields filled.
  shop->SwitchToTab(0);
  // The shop's parts come in one after another as it opens.
  auto stages = panel->AddComponent<ShopUIEffects>();
  // Entry i of one list belongs to entry i of the other, so they must stay equally long: seven
  // each, or nine each once a counter built here is appended. The times need not rise: the
  // bubble's 0.1 precedes the weapons tab's 0.05.
  stages->targetObjects = {keeper,
                           bubble,
                           shop->weaponsButton->object(),
                           shop->outfitsButton->object(),
                           shop->petsButton->object(),
                           shop->donutsButton->object(),
                           container};
  stages->activateTimes = {0.0f, 0.1f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f};
  for (ObjectRef o : {coin, coins})
    if (o) {
      stages->targetObjects.push_back(o);
      stages->activateTimes.push_back(0.3f);
    }
  return shop;
}

// Follows BuildShopPanel's pattern but leaves the donuts out: there are three tabs, and the loop
// stops at kind 2. Nothing here has a price, so no coin counter or PurchaseScreen is needed.
Ref<InventoryManager> BuildInventoryPanel(World& world, ObjectRef panel, const ItemCatalogue& items) {
  Localization& words = Localization::Get(world);
  panel->SetTag("Inventory");
  auto inventory = panel->AddComponent<InventoryManager>();
  inventory->changeSmoke = effects::Smoke();
  inventory->handOffset = {72.0f, -30.0f};
  // Looks up zivur-hello-0 to zivur-hello-3; another greeting needs both a new term and a higher
  // bound.
  for (int i = 0; i < 4; ++i) inventory->randomGreetings.push_back(words.Translate("zivur-hello-" + std::to_string(i)));
  Ref<InventoryManager> me = inventory;
  inventory->weaponButton = TabButton(world, panel, -160.0f, "Weapons Tab", "ui/icon_weapons", [me] { if (me) me->ShowWeapons(); });
  inventory->outfitButton = TabButton(world, panel, 0.0f, "Outfits Tab", "ui/icon_outfits", [me] { if (me) me->ShowOutfits(); });
  inventory->petButton = TabButton(world, panel, 160.0f, "Pets Tab", "ui/icon_pets", [me] { if (me) me->ShowPets(); });
  ObjectRef body = CardArea(world, panel, "Scroll Body");
  inventory->scrollBody = body;
  ObjectRef* screens[] = {&inventory->weaponScreen, &inventory->outfitsScreen, &inventory->petScreen};
  const char* names[] = {"Weapon Screen", "Outfit Screen", "Pet Screen"};
  for (int kind = 0; kind < 3; ++kind) {
    *screens[kind] = UiFill(world, names[kind], body);
    // The cards sit one level deeper than in the shop: screen, then List, then cards.
    ObjectRef grid = BuildGrid(world, *screens[kind], "List");
    std::vector<EntryArt> entries = EntriesOfKind(items, kind);
    for (size_t n = 0; n < entries.size(); ++n) BuildEntry(world, grid, static_cast<int>(n), entries[n], false);
  }
  inventory->hand = Hand(world, body);
  ObjectRef page = UiObject(world, "Detail Page", panel, {0.0f, 0.0f}, {420.0f, 56.0f}, {800.0f, 110.0f});
  inventory->detailPage = page;
  ObjectRef name = UiObject(world, "Name", page, {0.0f, 1.0f}, {400.0f, -18.0f}, {800.0f, 40.0f});
  inventory->detailName = Label(name, "", 32.0f, HorizontalAlign::Left, Color::Hex(0xFFD23F));
  ObjectRef text = UiObject(world, "Greeting", page, {0.0f, 1.0f}, {400.0f, -70.0f}, {800.0f, 64.0f});
  inventory->detailText = Label(text, "\"\"", 30.0f, HorizontalAlign::Left);
  auto equip = MakeButton(world, "Equip Button", panel, {1.0f, 0.0f}, {-180.0f, 52.0f}, {300.0f, 110.0f}, "ui/button",
                          "", words.Translate("equip"), {});
  inventory->equipButton = equip;
  // Relies on MakeButton naming its text child "Label", so the two have to change together.
  inventory->equipText = equip->object()->FindChild("Label")->GetComponent<UiText>();
  equip->object()->SetActive(false);
  auto stages = panel->AddComponent<InventoryUIEffects>();
  stages->weaponButton = inventory->weaponButton->object();
  stages->outfitButton = inventory->outfitButton->object();
  stages->petButton = inventory->petButton->object();
  stages->scrollBody = body;
  return inventory;
}

// Fills a ShopMannequin from the catalogue but leaves its body and aura unset; BuildMannequin adds
// those for its own figure. Sprites take order + 1 to order + 4, so from 10 the pet is at 11 and
// the demonstrations reach 14.
Ref<ShopMannequin> DressFigure(World& world, ObjectRef figure, const ItemCatalogue& items, int layer, int order,
                               Ref<PurchaseScreen> purchaseScreen) {
  auto mannequin = figure->AddComponent<ShopMannequin>();
  for (const OutfitItem& o : items.outfits()) mannequin->outfitSets.push_back(o.RunSet());
  for (const PetItem& p : items.pets()) mannequin->petSets.push_back(p.Set());
  for (const WeaponItem& w : items.weapons()) {
    // One entry per weapon in each of the three lists keeps them parallel: position i is the same
    // weapon's flight, hit and sound.
    mannequin->weaponSets.push_back(w.FlySet());
    mannequin->weaponHitSets.push_back(w.HitSet());
    mannequin->weaponSounds.push_back(w.hitSound);
  }
  ObjectRef pet = SpriteObject(world, "Pet", "pets/puppy/idle_0", {-1.3f, -0.35f}, layer, order + 1, figure);
  mannequin->pet = pet->AddComponent<Animator>();

  // The demonstrations stand above him; at most one shows.
  ObjectRef weaponDemo = world.CreateObject("Weapon Preview", figure);
  weaponDemo->SetLocalPosition({-1.0f, 3.1f});
  auto weapon = weaponDemo->AddComponent<WeaponPreview>();
  weapon->zadozizAnim =
      SpriteObject(world, "Zadoziz", "outfits/plain/run_0", {}, layer, order + 2, weaponDemo)->AddComponent<Animator>();
  weapon->weaponAnim =
      SpriteObject(world, "Weapon", "weapons/kunai/fly_0", {}, layer, order + 3, weaponDemo)->AddComponent<Animator>();
  weapon->hitEffectAnim =
      SpriteObject(world, "Hit", "weapons/kunai/hit_0", {}, layer, order + 4, weaponDemo)->AddComponent<Animator>();
  weapon->throwFrom = {0.5f, 0.1f};
  weapon->throwTo = {2.0f, 0.1f};
  weapon->purchaseScreen = purchaseScreen;
  weaponDemo->SetActive(false);
  mannequin->weaponPreview = weapon;
  ObjectRef petDemo = world.CreateObject("Pet Preview", figure);
  petDemo->SetLocalPosition({0.0f, 3.1f});
  auto petPreview = petDemo->AddComponent<PetsPreview>();
  petPreview->zadozizAnim =
      SpriteObject(world, "Zadoziz", "outfits/plain/run_0", {}, layer, order + 2, petDemo)->AddComponent<Animator>();
  petPreview->petAnim =
      SpriteObject(world, "Pet", "pets/puppy/idle_0", {-1.2f, -0.35f}, layer, order + 3, petDemo)->AddComponent<Animator>();
  // Hidden like the weapon's, since both occupy the space 3.1 above the figure.
  petDemo->SetActive(false);
  mannequin->petPreview = petPreview;
  return mannequin;
}

// Order 9 puts the aura behind the body at 10. Child offsets are in the figure's own units, so the
// scale multiplies them: at 1.8 the pet's -1.3 becomes 2.34 to the left, and the demonstrations
// stand 5.58 above him.
Ref<ShopMannequin> BuildMannequin(World& world, const ItemCatalogue& items, Vec2 at, float scale,
                                  Ref<PurchaseScreen> purchaseScreen) {
  ObjectRef root = world.CreateObject("Zadoziz");
  root->SetTag("Player");
  root->SetLocalPosition(at);
  ObjectRef aura = SpriteObject(world, "Aura", "world/common/smoke_0", {0.0f, 0.1f}, 5, 9, root);
  aura->GetComponent<Sprite>()->color = Color{1.0f, 0.85f, 0.3f, 0.6f};
  aura->SetLocalScale({2.2f, 2.2f});
  aura->AddComponent<Hover>()->change = 0.05f;
  ObjectRef body = SpriteObject(world, "Body", "outfits/plain/run_0", {}, 5, 10, root);
  Ref<ShopMannequin> mannequin = DressFigure(world, root, items, 5, 10, purchaseScreen);
  mannequin->aura = aura;
  mannequin->body = body->AddComponent<Animator>();
  root->SetLocalScale({scale, scale});
  return mannequin;
}

}  // namespace zz
