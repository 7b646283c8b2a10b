#include "scenes/hub_scene.h"

#include "engine/anim/animator.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/localization.h"
#include "game/effects/move_to_pos.h"
#include "game/frontend/menu_navigator.h"
#include "game/frontend/open_level_selection.h"
#include "game/frontend/start_camera.h"
#include "game/frontend/start_menu.h"
#include "game/frontend/vazuz_iro_zazez.h"
#include "game/frontend/world_anchor.h"
#include "game/player/outfit_manager.h"
#include "game/player/pet.h"
#include "game/run/preference_keys.h"
#include "game/run/transition.h"
#include "game/world/floor.h"
#include "scenes/darorov_attack_builder.h"
#include "scenes/gift_builder.h"
#include "scenes/hub_reset.h"
#include "scenes/menu_navigation.h"
#include "scenes/missions_builder.h"
#include "scenes/player_builder.h"
#include "scenes/player_effects.h"
#include "scenes/scene_kit.h"
#include "scenes/screen_door.h"
#include "scenes/shop_builder.h"
#include "scenes/story_map.h"
#include "scenes/touch_controls.h"
#include "scenes/travel_map.h"

namespace zz {

namespace {

using namespace kit;

constexpr int kLayer = 0;
constexpr float kFloorTop = -3.2f;
constexpr float kFloorBottom = -5.6f;
constexpr float kStandHeight = 1.56f;  // his centre above the floor strip's centre
constexpr float kView = 5.4f;
constexpr float kZoom = 3.4f;
constexpr float kShopX = -37.6f, kDojoX = -7.5f, kVaultX = 28.87f;

struct Furniture {
  Vec2 shopCounter{-33.2f, -0.4f};
  Vec2 divider{-13.0f, -0.2f};
  Vec2 tv{-3.2f, 0.9f};
  Vec2 treadmill{-6.75f, 1.3f};  // on the floor strip: the belt's top is the floor's walking surface
  Vec2 desk{23.5f, -0.85f};
  Vec2 vault{33.6f, 0.1f};
  Vec2 missionsBoard{0.6f, 1.3f};
  Vec2 giftTv{-28.6f, 0.4f};
};

// The glow behind a piece of furniture that can be tapped; the hub menu shows it while nothing is open.
ObjectRef Outline(World& world, ObjectRef piece, const std::string& picture) {
  return SpriteObject(world, "Outline", picture + "_outline", {0.0f, 0.0f}, kLayer, -11, piece);
}

// The world: wall, furniture and the floor strip. The outlines of tappable furniture go to `outlines`.
Ref<Floor> BuildRooms(World& world, const Furniture& f, std::vector<ObjectRef>& outlines) {
  for (int i = -2; i <= 2; ++i) SpriteObject(world, "Wall", "frontend/wall", {24.0f * static_cast<float>(i), 0.0f}, kLayer, -100);
  ObjectRef counter = SpriteObject(world, "Shop Counter", "frontend/shop_counter", f.shopCounter, kLayer, -10);
  outlines.push_back(Outline(world, counter, "frontend/shop_counter"));
  ObjectRef divider = SpriteObject(world, "Divider", "frontend/divider", f.divider, kLayer, -10);
  outlines.push_back(Outline(world, divider, "frontend/divider"));
  ObjectRef desk = SpriteObject(world, "Desk", "frontend/desk", f.desk, kLayer, -10);
  outlines.push_back(Outline(world, desk, "frontend/desk"));
  SpriteObject(world, "Vault Door", "frontend/vault", f.vault, kLayer, -10);
  ObjectRef floorObject = world.CreateObject("Floor");
  floorObject->SetLocalPosition({0.0f, kFloorTop});
  for (int i = -3; i <= 2; ++i)
    SpriteObject(world, "Strip", "frontend/floor", {20.0f * static_cast<float>(i) + 10.0f, 0.0f}, kLayer, 5, floorObject);
  // The dojo's treadmill stands on the floor and sinks with it; the area above its belt is where he runs.
  ObjectRef treadmill = SpriteObject(world, "Treadmill", "frontend/treadmill_0", f.treadmill, kLayer, 6, floorObject);
  treadmill->SetTag(VazuzIroZazez::kTreadmillTag);
  treadmill->AddComponent<Animator>()->SetSet("frontend/treadmill");
  auto area = treadmill->AddComponent<BoxCollider2D>();
  area->SetTrigger(true);
  area->SetSize({2.8f, 4.0f});
  area->SetOffset({-0.1f, 1.1f});
  auto floor = floorObject->AddComponent<Floor>();
  floor->topY = kFloorTop;
  floor->bottomY = kFloorBottom;
  floor->moveSpeed = 6.0f;
  return floor;
}

Ref<StartCamera> BuildHubCamera(World& world, const Furniture& f, float startX) {
  ObjectRef o = world.CreateObject("Main Camera");
  o->SetTag("MainCamera");
  o->SetLocalPosition({startX, 0.0f});
  o->AddComponent<Camera>()->backgroundColor = Color::Hex(0x7A3B2E);
  auto cam = o->AddComponent<StartCamera>();
  cam->shop = {kView, {-34.0f, 0.0f}, 22.0f};
  cam->dojo = {kView, {kDojoX, 0.0f}, 22.0f};
  cam->vault = {kView, {29.5f, 0.0f}, 22.0f};
  cam->shopZoom = {kZoom, f.shopCounter + Vec2{0.0f, 0.3f}, 14.0f};
  cam->dividerZoom = {kZoom, f.divider, 14.0f};
  cam->desktopZoom = {kZoom, f.desk + Vec2{0.0f, 0.6f}, 14.0f};
  cam->targetPos = {startX, 0.0f};
  cam->targetScale = kView;
  cam->scaleSpeed = 5.0f;
  cam->positionBounds = {-40.0f, 36.0f};
  cam->scaleBounds = {kZoom, kView};
  return cam;
}

// The equipped pet, standing by him on a treadmill of its own; shown by him when a pet is equipped.
void BuildHubPet(World& world, const ItemCatalogue& items, VazuzIroZazez& z) {
  ObjectRef o = world.CreateObject("Pet");
  auto s = o->AddComponent<Sprite>();
  s->picture = items.pets().front().Picture();
  s->sortingLayer = kLayer;
  s->sortingOrder = 7;
  o->AddComponent<Animator>()->SetSet(items.pets().front().Set());
  auto pet = o->AddComponent<Pet>();
  pet->start = true;
  for (const PetItem& p : items.pets()) pet->pets.push_back(p.Set());
  pet->smoke = effects::Smoke();
  pet->smokeScale = 1.4f;
  o->SetActive(false);
  z.pet = pet;
  ObjectRef mini = SpriteObject(world, "Mini Treadmill", "frontend/mini_treadmill_0", {0.0f, 0.0f}, kLayer, 6);
  mini->AddComponent<Animator>()->SetSet("frontend/mini_treadmill");
  mini->SetActive(false);
  z.miniTreadmill = mini;
}

Ref<VazuzIroZazez> BuildHubCharacter(World& world, const ItemCatalogue& items, Ref<Floor> floor, float x) {
  ObjectRef o = world.CreateObject("Zadoziz");
  o->SetTag("Player");
  o->SetPosition({x, kFloorTop + kStandHeight});
  auto sprite = o->AddComponent<Sprite>();
  sprite->picture = "zadoziz/run_0";
  sprite->sortingLayer = kLayer;
  sprite->sortingOrder = 8;
  auto anim = o->AddComponent<Animator>();
  auto outfits = o->AddComponent<OutfitManager>();
  FillOutfits(*outfits, items);
  outfits->CheckCurrOutfit();
  anim->SetSet(outfits->GetCurrRunAnim());
  auto z = o->AddComponent<VazuzIroZazez>();
  z->anim = anim;
  z->outfitManager = outfits;
  z->afterImage = effects::AfterImage(7);
  z->sprite = sprite;
  z->floor = floor;
  z->floorSurface = kStandHeight;
  z->kunai = KunaiTemplate(items);
  BuildHubPet(world, items, *z);
  z->smokeEffect = effects::Smoke();
  z->selfArrow = BuildAimArrow(world, o);
  GiveTouchControls(*z, BuildTouchControls(world));
  ObjectRef aura = SpriteObject(world, "Running Aura", "frontend/aura", {0.0f, 0.0f}, kLayer, 7, o);
  aura->SetActive(false);
  z->runningAura = aura;
  // Jogging he glows lower and calmer, the glow hugging his smaller bounce.
  ObjectRef jogAura = SpriteObject(world, "Jogging Aura", "frontend/aura", {0.0f, -0.15f}, kLayer, 7, o);
  jogAura->SetLocalScale({0.85f, 0.85f});
  if (auto glow = jogAura->GetComponent<Sprite>()) glow->color = Color{1.0f, 1.0f, 1.0f, 0.7f};
  jogAura->SetActive(false);
  z->joggingAura = jogAura;
  z->jumpDust = effects::JumpRing(7, Color::White(), 0.8f);
  z->landParticles = effects::LandPuff(7, Color::Hex(0xE8CFA2));
  z->targetPos = x;
  floor->player = o;
  return z;
}

// A titled panel with a content area for what fills it and a close button.
ObjectRef BuildPanel(World& world, ObjectRef canvas, const std::string& name, const std::string& title,
                     std::function<void()> close) {
  ObjectRef screen = UiFill(world, name, canvas);
  Image(screen, "ui/white", Color{0.08f, 0.05f, 0.12f, 0.55f});
  ObjectRef panel = UiObject(world, "Panel", screen, {0.5f, 0.5f}, {0.0f, 0.0f}, {1400.0f, 860.0f});
  Image(panel, "ui/panel");
  ObjectRef head = UiObject(world, "Title", panel, {0.5f, 1.0f}, {0.0f, -90.0f}, {1100.0f, 110.0f});
  Label(head, title, 80.0f);
  ObjectRef content = UiObject(world, "Content", panel, {0.5f, 0.5f}, {0.0f, -50.0f}, {1240.0f, 620.0f});
  (void)content;
  MakeButton(world, "Close", panel, {0.0f, 1.0f}, {40.0f, -40.0f}, {120.0f, 120.0f}, "ui/button_round", "ui/icon_quit",
             "", std::move(close));
  screen->SetActive(false);
  return screen;
}

Ref<Button> ZoomIn(World& world, ObjectRef parent, const std::string& name, Vec2 at, std::function<void()> onClick) {
  auto b = MakeButton(world, name, parent, {0.0f, 0.0f}, {0.0f, 0.0f}, {150.0f, 150.0f}, "ui/button_round",
                      "ui/icon_next", "", std::move(onClick));
  b->gameObject().AddComponent<WorldAnchor>()->worldPoint = at;
  if (ObjectRef icon = b->gameObject().child(0)) icon->SetLocalRotation(-90.0f);
  return b;
}

// The shop, the wardrobe, the daily missions board, the prize wheel and the television. Returns the
// buttons of the gift screens that cover the hub while they show (the wheel's spin and close, the reward's
// close), for Enter to press before anything under them.
std::vector<Ref<Button>> BuildShopAndGifts(World& world, const Furniture& f, const ItemCatalogue& items, Ref<StartMenu> menu,
                       Ref<VazuzIroZazez> zadoziz, ObjectRef panels, Ref<UiText> coinLabel,
                       std::function<void()> closeMissions) {
  Localization& words = Localization::Get(world);
  auto content = [](ObjectRef screen) { return screen->child(0)->FindChild("Content"); };
  ObjectRef rewards = BuildCanvas(world, "Reward Canvas", 30);  // over the coin counter
  Ref<PurchaseScreen> reward = BuildPurchaseScreen(world, rewards);
  Ref<ShopMannequin> look = DressFigure(world, zadoziz->object(), items, kLayer, 9, reward);
  look->character = zadoziz;
  // He keeps his own pet on its treadmill: the figure's stand-in pet goes.
  if (look->pet) world.Destroy(look->pet->object());
  look->pet = {};
  // The zoomed shop leaves a narrow strip beside the panels: the demonstrations keep close to him.
  look->previewOffset = {-0.4f, 2.7f};
  look->weaponPreview->throwTo = {1.5f, 0.1f};
  // He stands left of the shop's panel and right of the wardrobe's: the panels make room for him and
  // the demonstrations above him.
  auto shift = [](ObjectRef screen, float x) {
    if (auto rt = screen->child(0)->GetComponent<RectTransform>()) rt->SetAnchoredPosition(rt->anchoredPosition() + Vec2{x, 0.0f});
  };
  shift(menu->donutShopMenu, 230.0f);
  shift(menu->inventoryMenu, -230.0f);
  BuildShopPanel(world, content(menu->donutShopMenu), items, reward, coinLabel);
  BuildInventoryPanel(world, content(menu->inventoryMenu), items);
  menu->missionsMenu = BuildPanel(world, panels, "Missions Panel", words.Translate("daily-missions"),
                                  std::move(closeMissions));
  BuildMissionsBoard(world, content(menu->missionsMenu));
  // The board hangs on the dojo's wall; its button opens the missions.
  SpriteObject(world, "Missions Board", "shop/board", f.missionsBoard, kLayer, -9)->SetLocalScale({0.32f, 0.32f});
  Ref<StartMenu> m = menu;
  ObjectRef zooms = menu->zoomInButtons;
  ZoomIn(world, zooms, "Missions Zoom In", f.missionsBoard + Vec2{0.0f, 1.6f}, [m] {
    if (m && !m->OpenPanel()) m->ToggleMissionsMenu();
  });
  ObjectRef gifts = BuildCanvas(world, "Gift Canvas", 27);  // over the coin counter too
  Ref<RouletteScreen> wheel = BuildRoulette(world, gifts, reward);
  wheel->startMenu = menu;
  // The television gift stands on the shop's shelf, under the panels like the zoom-ins.
  Ref<TVCanvas> tv = BuildTelevision(world, menu->gameObject().parent(), {0.0f, 0.0f}, {0.0f, 0.0f}, 150.0f, reward);
  tv->gameObject().AddComponent<WorldAnchor>()->worldPoint = f.giftTv;
  tv->startMenu = menu;
  auto button = [](ObjectRef o) { return o ? o->GetComponent<Button>() : Ref<Button>{}; };
  return {button(wheel->spinButton), button(wheel->closeButton), button(reward->exitButton)};
}

}  // namespace

void BuildHubScene(World& world, const LevelCatalogue& levels, const ItemCatalogue& items) {
  Localization& words = Localization::Get(world);
  int outfit = keys::ItemOffset(keys::Get(world.prefs(), keys::kCurrentOutfit), ItemCatalogue::kFirstOutfit,
                                items.outfits().size());
  if (outfit < 0) outfit = 0;
  Furniture f;

  ObjectRef door = BuildScreenDoor(world);
  Ref<Transition> kept = world.FindComponentWithTag<Transition>("Screendoor");
  const bool toShop = kept && kept->GetShop();
  // Back from a story level, the map opens again where the player left it.
  const int cameFrom = kept ? kept->previousScene : 0;
  const bool toMap = !toShop && kept && kept->nextScene == 1 && cameFrom >= 2 && world.HasScene(cameFrom);
  (void)door;

  std::vector<ObjectRef> outlines;
  Ref<Floor> floor = BuildRooms(world, f, outlines);
  const float startX = toShop ? kShopX : kDojoX;
  Ref<StartCamera> cam = BuildHubCamera(world, f, toShop ? -34.0f : kDojoX);
  Ref<VazuzIroZazez> zadoziz = BuildHubCharacter(world, items, floor, startX);
  zadoziz->startCamera = cam;
  BuildDarorovAttack(world);

  ObjectRef canvas = BuildCanvas(world, "Hub Canvas", 10);
  ObjectRef menuObject = world.CreateObject("Start Menu", canvas);
  auto menu = menuObject->AddComponent<StartMenu>();
  menu->zadoziz = zadoziz;
  zadoziz->startMenu = menu;
  cam->startMenu = menu;
  Ref<StartMenu> m = menu;
  Ref<StartCamera> c = cam;
  Ref<VazuzIroZazez> z = zadoziz;

  // Coin counter.
  // The coin counter sits above the panels: the shop shows it.
  ObjectRef coinCanvas = BuildCanvas(world, "Coin Canvas", 25);
  ObjectRef coins = UiObject(world, "Donut Counter", coinCanvas, {1.0f, 1.0f}, {-230.0f, -80.0f}, {400.0f, 100.0f});
  coins->SetTag("DonutCounter");
  ObjectRef coinIcon = UiObject(world, "Coin", coins, {0.0f, 0.5f}, {50.0f, 0.0f}, {88.0f, 88.0f});
  Image(coinIcon, "ui/coin")->raycastTarget = false;
  ObjectRef coinText = UiObject(world, "Coins", coins, {0.0f, 0.5f}, {240.0f, 0.0f}, {260.0f, 90.0f});
  char buf[16];
  std::snprintf(buf, sizeof buf, "%05d", keys::Get(world.prefs(), keys::kTotalCoins));
  Ref<UiText> coinLabel = Label(coinText, buf, 64.0f, HorizontalAlign::Left);
  menu->coinBG = coins;

  // Location buttons along the bottom; each one's label is its first child.
  ObjectRef locations = UiObject(world, "Location Buttons", canvas, {0.5f, 1.0f}, {-120.0f, -90.0f}, {1100.0f, 130.0f});
  auto loc = [&](const char* name, const char* term, float x, int where) {
    return MakeButton(world, name, locations, {0.5f, 0.5f}, {x, 0.0f}, {330.0f, 120.0f}, "ui/button", "",
                      words.Translate(term), [z, where] {
                        if (z) z->ButtonSetTargetPos(where);
                      });
  };
  menu->shopLocation = loc("Shop Location", "shop", -360.0f, 0);
  menu->dojoLocation = loc("Dojo Location", "dojo", 0.0f, 1);
  menu->vaultLocation = loc("Vault Location", "vault", 360.0f, 2);
  menu->locationButtons = locations;
  locations->SetActive(false);

  // The story map button: the way to play.
  auto mapButton = MakeButton(world, "Story Map Button", canvas, {1.0f, 0.0f}, {-290.0f, 100.0f}, {520.0f, 140.0f},
                              "ui/button", "ui/icon_play", words.Translate("story-map"), [m] {
                                if (m) m->ToggleLevelSelection();
                              });
  menu->controlButtons = {mapButton->object()};
  mapButton->gameObject().SetActive(false);

  // Zoom-ins on the furniture.
  ObjectRef zooms = UiObject(world, "Zoom Ins", canvas, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  menu->zoomInButtons = zooms;
  menu->shopZoomIn = ZoomIn(world, zooms, "Shop Zoom In", f.shopCounter + Vec2{0.0f, 2.6f}, [c] {
    if (c) c->SetLocation("shopZoomIn");
  });
  menu->inventoryZoomIn = ZoomIn(world, zooms, "Inventory Zoom In", f.divider + Vec2{0.0f, 2.6f}, [c] {
    if (c) c->SetLocation("dividerZoomIn");
  });
  // The dojo's television drops in; its zoom-in switches it off and opens the story map.
  ObjectRef tvObject = SpriteObject(world, "Television", "frontend/tv", f.tv + Vec2{0.0f, 9.0f}, kLayer, -10);
  auto tvAnim = tvObject->AddComponent<Animator>();
  tvAnim->SetSet("frontend/tv");
  outlines.push_back(Outline(world, tvObject, "frontend/tv"));
  menu->outlines = outlines;
  auto tvMove = tvObject->AddComponent<MoveToPos>();
  tvMove->targetLocalPos = f.tv;
  tvMove->moveSpeed = 24.0f;
  ObjectRef tvSequence = world.CreateObject("Open Level Selection");
  tvSequence->SetActive(false);
  auto opener = tvSequence->AddComponent<OpenLevelSelection>();
  opener->tv = tvAnim;
  opener->tvMove = tvMove;
  opener->startMenu = menu;
  opener->zadoziz = zadoziz;
  ZoomIn(world, zooms, "Television Zoom In", f.tv + Vec2{0.0f, 2.3f}, [tvSequence, m] {
    if (tvSequence && !tvSequence->activeSelf() && m && !m->OpenPanel()) tvSequence->SetActive(true);
  });
  ZoomIn(world, zooms, "Credits Zoom In", f.desk + Vec2{-1.2f, 2.0f}, [c] {
    if (c) c->SetLocation("creditsZoomIn");
  });
  menu->deskButton = ZoomIn(world, zooms, "Desk Zoom In", f.desk + Vec2{1.4f, 2.0f}, [c] {
    if (c) c->SetLocation("desktopZoomIn");
  });
  menu->deskIcon = menu->deskButton->gameObject().GetComponent<UiImage>();
  zooms->SetActive(false);

  // Panels. The shop and inventory are filled by their own components under "Content".
  ObjectRef panels = BuildCanvas(world, "Panel Canvas", 20);
  // Closing a zoomed-in panel (its button, Escape or B) zooms back out to the location it belongs to.
  auto zoomOut = [c](const char* location) {
    if (!c) return;
    c->SetLocation(location);
    c->SetMove(true);
  };
  auto back = [m, zoomOut](const char* location) {
    return [m, zoomOut, location] {
      if (m) m->Back();
      zoomOut(location);
    };
  };
  menu->donutShopMenu = BuildPanel(world, panels, "Shop Panel", words.Translate("shop"), back("shop"));
  menu->inventoryMenu = BuildPanel(world, panels, "Inventory Panel", words.Translate("inventory"), back("doughjo"));
  menu->creditsMenu = BuildPanel(world, panels, "Credits Panel", words.Translate("credits"), back("vault"));
  ObjectRef creditsText = UiObject(world, "Credits Text", menu->creditsMenu->child(0)->child(1), {0.5f, 0.5f},
                                   {0.0f, 0.0f}, {1200.0f, 500.0f});
  Label(creditsText, words.Translate("credits-text"), 48.0f, HorizontalAlign::Center, kOutline)->outline = false;
  BuildResetConfirmation(world, panels, menu->creditsMenu, menu);
  menu->achievementsList = BuildPanel(world, panels, "Achievements Panel", words.Translate("achievements"),
                                      back("vault"));
  std::vector<Ref<Button>> giftButtons =
      BuildShopAndGifts(world, f, items, menu, zadoziz, panels, coinLabel, back("doughjo"));

  Ref<LevelSelection> selection = BuildStoryMap(world, panels, levels, items, outfit);
  menu->levelSelection = selection->object();
  zadoziz->levelSelection = selection->object();
  selection->backButton = MakeButton(world, "Back", selection->object(), {0.0f, 1.0f}, {110.0f, -100.0f},
                                     {130.0f, 130.0f}, "ui/button_round", "ui/icon_home", "", [m] {
                                       if (m) m->ToggleLevelSelection();
                                     });

  // Picking a story level walks the travel map to it first.
  Ref<Map> travel = BuildTravelMap(world, panels);
  ObjectRef travelPanel = travel->gameObject().parent();
  const LevelCatalogue* catalogue = &levels;
  selection->onRun = [travel, travelPanel, catalogue](int scene) {
    const LevelInfo* level = catalogue->ByBuild(scene);
    const int next = level ? level->levelIndex - 1 : -1;
    if (!travel || next < 0 || next >= static_cast<int>(travel->levelSpots->childCount())) return false;
    travel->SetNextLevel(next);
    travelPanel->SetActive(true);
    return true;
  };
  auto nav = BuildMenuNavigator(world, [m, travelPanel, zoomOut] {
    if (travelPanel && travelPanel->activeSelf()) {
      travelPanel->SetActive(false);
      return true;
    }
    if (!m) return false;
    ObjectRef open = m->OpenPanel();
    if (!m->Back()) return false;
    if (open == m->donutShopMenu)
      zoomOut("shop");
    else if (open == m->inventoryMenu)
      zoomOut("doughjo");
    else if (open == m->creditsMenu || open == m->achievementsList)
      zoomOut("vault");
    return true;
  });
  // On the travel map Enter plays as soon as the figure has arrived; in the hub it opens the map. On the
  // story map Enter plays the node the figure stands on, while the arrows start from the nodes.
  // A gift screen over the hub (the wheel that opens by itself, its reward) takes Enter first.
  nav->defaultButtons = giftButtons;
  nav->defaultButtons.push_back(travel->skipButton->GetComponent<Button>());
  nav->defaultButtons.push_back(mapButton);
  nav->enterButtons = {selection->runButton};
  // Picking a node by keys hands the focus on to the run button once the figure stands there.
  Ref<MenuNavigator> n = nav;
  selection->onArrived = [n, selection] {
    if (n && n->focused() && selection && selection->runButton && selection->runButton->interactable)
      n->Focus(selection->runButton);
  };

  world.trace().Emit("hub", {{"shop", toShop}, {"map", toMap}});
  menu->openLevelSelection = toMap;
}

}  // namespace zz
