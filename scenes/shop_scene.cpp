#include "scenes/shop_scene.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/localization.h"
#include "scenes/scene_kit.h"
#include "scenes/shop_builder.h"

namespace zz {

namespace {

using namespace kit;

// Shows one panel of the row and hides the others.
class PanelSwitch : public Component {
 public:
  std::vector<ObjectRef> panels;
  void Show(size_t index) {
    for (size_t i = 0; i < panels.size(); ++i)
      if (panels[i]) panels[i]->SetActive(i == index);
  }
};

}  // namespace

void BuildShopScene(World& world, const ItemCatalogue& items) {
  Localization& words = Localization::Get(world);
  ObjectRef cam = world.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0xF6C89F);

  ObjectRef canvas = world.CreateObject("Shop Canvas");
  canvas->AddComponent<Canvas>()->sortOrder = 10;
  canvas->AddComponent<RectTransform>();
  ObjectRef rewards = world.CreateObject("Reward Canvas");
  rewards->AddComponent<Canvas>()->sortOrder = 20;
  rewards->AddComponent<RectTransform>();
  Ref<PurchaseScreen> purchaseScreen = BuildPurchaseScreen(world, rewards);
  BuildMannequin(world, items, {-6.2f, -2.2f}, purchaseScreen);

  auto switcher = canvas->AddComponent<PanelSwitch>();
  // Each panel in a frame with its title, like the hub's.
  auto panelAt = [&](const char* name, const char* title) {
    ObjectRef frame = UiObject(world, name, canvas, {1.0f, 0.5f}, {-660.0f, 70.0f}, {1280.0f, 860.0f});
    Image(frame, "ui/panel");
    Label(UiObject(world, "Title", frame, {0.5f, 1.0f}, {0.0f, -80.0f}, {900.0f, 100.0f}), words.Translate(title), 70.0f);
    switcher->panels.push_back(frame);
    return UiObject(world, "Content", frame, {0.5f, 0.5f}, {0.0f, -50.0f}, {1240.0f, 620.0f});
  };
  BuildShopPanel(world, panelAt("Shop Panel", "donut-shop"), items, purchaseScreen);
  BuildInventoryPanel(world, panelAt("Inventory Panel", "wardrobe"), items);

  // The row along the bottom: panels, then the first level.
  const char* labels[] = {"donut-shop", "wardrobe"};
  for (size_t i = 0; i < 2; ++i) {
    Ref<PanelSwitch> s = switcher;
    MakeButton(world, labels[i], canvas, {0.0f, 0.0f}, {200.0f + 330.0f * static_cast<float>(i), 80.0f},
               {310.0f, 120.0f}, "ui/button", "", words.Translate(labels[i]), [s, i] {
                 if (s) s->Show(i);
               });
  }
  MakeButton(world, "Play", canvas, {0.0f, 0.0f}, {860.0f, 80.0f}, {310.0f, 120.0f}, "ui/button", "ui/icon_play",
             words.Translate("play"), [s = switcher] {
               if (s) s->world().LoadScene(2);
             });
  switcher->Show(0);
}

}  // namespace zz
