/*
 * Lays out one scene from the panel and gift builders. Three canvases stack by draw order, panels
 * at 10, gifts at 15 and rewards at 20, so that a reward covers the rest. One PurchaseScreen is
 * built early and shared by the figure, the shop, the wheel and the television. A ShowcaseMenu
 * holds the framed panels, and the bottom row switches between them by index.
 */
#include "scenes/shop_scene.h"

#include "engine/render/camera.h"
#include "engine/ui/localization.h"
#include "game/shop/showcase_menu.h"
#include "scenes/gift_builder.h"
#include "scenes/missions_builder.h"
#include "scenes/scene_kit.h"
#include "scenes/screen_door.h"
#include "scenes/shop_builder.h"

namespace zz {

using namespace kit;

void BuildShopScene(World& world, const ItemCatalogue& items) {
  Localization& words = Localization::Get(world);
  ObjectRef cam = world.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0xF6C89F);

  BuildScreenDoor(world);  // the gifts look at it: a hub entered toward the shop opens no wheel
  ObjectRef canvas = BuildCanvas(world, "Shop Canvas", 10);
  ObjectRef gifts = BuildCanvas(world, "Gift Canvas", 15);
  ObjectRef rewards = BuildCanvas(world, "Reward Canvas", 20);
  Ref<PurchaseScreen> purchaseScreen = BuildPurchaseScreen(world, rewards);
  BuildMannequin(world, items, {-6.2f, -2.2f}, 1.8f, purchaseScreen);

  ObjectRef menuObject = world.CreateObject("Start Menu", canvas);
  menuObject->SetTag("Start Menu");
  auto switcher = menuObject->AddComponent<ShowcaseMenu>();
  // Each panel in a frame with its title, like the hub's.
  auto panelAt = [&](const char* name, const char* title) {
    // Registers the frame with the switcher and returns the inner area for a builder to fill. The
    // order of the calls therefore sets the index: shop 0, wardrobe 1, missions 2.
    ObjectRef frame = UiObject(world, name, canvas, {1.0f, 0.5f}, {-660.0f, 70.0f}, {1280.0f, 860.0f});
    Image(frame, "ui/panel");
    Label(UiObject(world, "Title", frame, {0.5f, 1.0f}, {0.0f, -80.0f}, {900.0f, 100.0f}), words.Translate(title), 70.0f);
    switcher->panels.push_back(frame);
    return UiObject(world, "Content", frame, {0.5f, 0.5f}, {0.0f, -50.0f}, {1240.0f, 620.0f});
  };
  BuildShopPanel(world, panelAt("Shop Panel", "donut-shop"), items, purchaseScreen);
  BuildInventoryPanel(world, panelAt("Inventory Panel", "wardrobe"), items);
  BuildMissionsBoard(world, panelAt("Missions Panel", "daily-missions"));

  Ref<RouletteScreen> roulette = BuildRoulette(world, gifts, purchaseScreen);
  BuildTelevision(world, canvas, {1.0f, 0.0f}, {-150.0f, 105.0f}, 190.0f, purchaseScreen);

  // The row along the bottom: panels, the wheel, then the first level.
  ObjectRef row = UiFill(world, "Buttons", canvas);
  switcher->buttonRow = row;
  // Must keep the order of the panelAt calls, since position i is what Show receives. Buttons are
  // 310 wide at steps of 320; the wheel and play continue the row at 1135 and 1455.
  const char* labels[] = {"donut-shop", "wardrobe", "daily-missions"};
  for (size_t i = 0; i < 3; ++i) {
    Ref<ShowcaseMenu> s = switcher;
    MakeButton(world, labels[i], row, {0.0f, 0.0f}, {175.0f + 320.0f * static_cast<float>(i), 80.0f},
               {310.0f, 120.0f}, "ui/button", "", words.Translate(labels[i]), [s, i] {
                 if (s) s->Show(i);
               });
  }
  MakeButton(world, "Wheel", row, {0.0f, 0.0f}, {1135.0f, 80.0f}, {310.0f, 120.0f}, "ui/button", "",
             words.Translate("wheel"), [roulette] {
               if (roulette) roulette->StartCheck(0.0f);
             });
  MakeButton(world, "Play", row, {0.0f, 0.0f}, {1455.0f, 80.0f}, {310.0f, 120.0f}, "ui/button", "ui/icon_play",
             words.Translate("play"), [s = switcher] {
               if (s) s->world().LoadScene(2);
             });
  // Left until the panels and the row are registered, so that the switcher has them when it opens
  // the shop.
  switcher->Show(0);
}

}  // namespace zz
