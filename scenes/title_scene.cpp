/*
 * Fills an empty world with the splash and the title behind it, wiring objects together by
 * reference so that the game components can run them. The camera comes first, because the
 * backdrop, the title canvas, the tap prompt and the title script are all handed to it as they are
 * built. Snacks and runners are stored as templates on the title script, so none of them exists
 * when the build ends. The splash sits on a canvas of order 80 against the title's 10, and takes
 * its transition from the door built just before it.
 */
#include "scenes/title_scene.h"

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/localization.h"
#include "game/frontend/splash_screen.h"
#include "game/frontend/splash_screen_camera.h"
#include "game/frontend/title.h"
#include "game/frontend/title_bob.h"
#include "game/frontend/title_shuriken.h"
#include "game/run/preference_keys.h"
#include "game/run/transition.h"
#include "scenes/menu_navigation.h"
#include "scenes/scene_kit.h"
#include "scenes/screen_door.h"

namespace zz {

namespace {

using namespace kit;

constexpr int kWorldLayer = 0;
constexpr Vec2 kStartCam{0.0f, 3.2f};
// Distance from the centre at which snacks and runners start, on either side. The title's area is
// derived from it, so moving the lanes moves the bounds too.
constexpr float kLaneX = 13.0f;
constexpr float kGroundY = -1.05f;  // where runners' centres go on the title's street

// Returns a recipe, not an object: the build function runs later, once for each copy made. It
// captures the picture and scale by value, since both parameters are gone by then.
Prefab SnackTemplate(const std::string& picture, Vec2 at, float scale) {
  Prefab p;
  p.name = "Title Snack";
  p.pose.position = at;
  p.build = [picture, scale](GameObject& o) {
    o.SetTag("TitleObject");
    o.SetLocalScale({scale, scale});
    auto s = o.AddComponent<Sprite>();
    s->picture = picture;
    s->sortingOrder = 30;
  };
  return p;
}

// Left and right runners share one picture set; the right one is mirrored by flipX. The Sprite is
// added before the Animator, with a first picture to show until the set supplies frames.
Prefab RunnerTemplate(const std::string& set, Vec2 at, bool facingLeft) {
  Prefab p;
  p.name = "Title Zadoziz";
  p.pose.position = at;
  p.build = [set, facingLeft](GameObject& o) {
    o.SetTag("TitleZadoziz");
    auto s = o.AddComponent<Sprite>();
    s->picture = "zadoziz/run_0";
    s->sortingOrder = 32;
    s->flipX = facingLeft;
    o.AddComponent<Animator>()->SetSet(set);
  };
  return p;
}

// Builds from back to front, with sorting orders rising from -100 for the sky to -20 for the
// foreground, so everything here stays behind the snacks at 30 and the runners at 32. The camera
// receives three layers only; the sky and the stars are not handed to it.
void BuildLayers(World& world, SplashScreenCamera& cam) {
  ObjectRef sky = SpriteObject(world, "Sky", "world/street/sky", {0.0f, 1.0f}, kWorldLayer, -100);
  sky->SetLocalScale({1.0f, 1.4f});
  SpriteObject(world, "Stars", "world/street/stars", {0.0f, 3.5f}, kWorldLayer, -90);
  ObjectRef back = SpriteObject(world, "Background", "world/street/background", {0.0f, 0.9f}, kWorldLayer, -60);
  ObjectRef mid = SpriteObject(world, "Midground", "world/street/midground", {-3.0f, -0.1f}, kWorldLayer, -40);
  // The row of shops is a tile 24 units wide and seamless: a second tile to its right carries the row to
  // the right edge of a wide screen.
  SpriteObject(world, "Midground Right", "world/street/midground", {24.0f, 0.0f}, kWorldLayer, -40, mid);
  ObjectRef fore = SpriteObject(world, "Foreground", "world/street/foreground", {0.0f, -3.25f}, kWorldLayer, -20);
  // The midground passed here is the parent of the second shop tile, so whatever moves it moves
  // both tiles and the seam stays closed.
  cam.background = back;
  cam.midground = mid;
  cam.foreground = fore;
  cam.yChanges = {-2.5f, 1.5f, 3.0f};
}

}  // namespace

void BuildTitleScene(World& world, const ItemCatalogue& items) {
  Localization& words = Localization::Get(world);
  // Turns the saved outfit into an index into the outfit list. A negative result falls back to
  // outfit 0, so the list must hold at least one outfit for the lookup below.
  int outfit = keys::ItemOffset(keys::Get(world.prefs(), keys::kCurrentOutfit), ItemCatalogue::kFirstOutfit,
                                items.outfits().size());
  if (outfit < 0) outfit = 0;
  const std::string runSet = items.outfits()[static_cast<size_t>(outfit)].RunSet();

  ObjectRef camObject = world.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->AddComponent<Camera>()->backgroundColor = Color::Hex(0x3A2156);
  auto cam = camObject->AddComponent<SplashScreenCamera>();
  cam->startPos = kStartCam;
  cam->endPos = {0.0f, 0.5f};
  cam->panTime = 2.2f;
  cam->waitTime = 0.4f;
  BuildLayers(world, *cam);

  // The title and its picture (child 0, hidden during the splash).
  ObjectRef titleRoot = world.CreateObject("Title");
  titleRoot->SetTag("Title");
  // The canvas hangs under the title root and must be its first child. The camera gets the canvas
  // and not the root, so hiding the picture leaves the Title script's own object active.
  ObjectRef canvas = BuildCanvas(world, "Title Picture", 10);
  canvas->SetParent(titleRoot);
  cam->title = canvas;

  ObjectRef words3 = UiObject(world, "Title Words", canvas, {0.5f, 0.5f}, {0.0f, 300.0f}, {1400.0f, 260.0f});
  Label(words3, "ZADOZIZ", 230.0f, HorizontalAlign::Center, Color::Hex(0xFFD23F));
  words3->AddComponent<TitleBob>();
  ObjectRef ninja = UiObject(world, "Title Ninja", canvas, {0.5f, 0.5f}, {560.0f, 150.0f}, {300.0f, 300.0f});
  // Decoration gives up raycasts, so a tap on the ninja reaches the full-screen start button.
  Image(ninja, "zadoziz/celebrate_0")->raycastTarget = false;
  ninja->AddComponent<Animator>()->SetSet("zadoziz/plain");
  ninja->GetComponent<Animator>()->Play("Celebrate");
  auto bob = ninja->AddComponent<TitleBob>();
  bob->low = 0.85f;
  bob->high = 1.15f;

  ObjectRef shuriken = UiObject(world, "Title Shuriken", canvas, {0.5f, 0.5f}, {-760.0f, 290.0f}, {200.0f, 200.0f});
  Image(shuriken, "frontend/title_shuriken")->raycastTarget = false;
  shuriken->AddComponent<Animator>()->SetSet("frontend/title_shuriken");
  shuriken->AddComponent<TitleShuriken>()->pauseTime = 3.0f;
  shuriken->AddComponent<TitleBob>();

  ObjectRef tap = UiObject(world, "Tap To Start", canvas, {0.5f, 0.0f}, {0.0f, 170.0f}, {1200.0f, 120.0f});
  Label(tap, words.Translate("tap-to-start"), 84.0f);
  tap->AddComponent<TitleBob>()->low = 0.9f;
  // Starts inactive, and the camera holds the reference needed to show it.
  tap->SetActive(false);
  cam->tapStart = tap;

  // The whole screen is the start button; Enter presses it too.
  auto start = MakeButton(world, "Start Button", canvas, {0.5f, 0.5f}, {0.0f, 0.0f}, {1920.0f, 1080.0f}, "", "", "",
                          nullptr);
  // Alpha 0 makes the button's image invisible while the object remains a full-screen target. With
  // the transition set to None below, a press has no visual state to show over the title.
  start->gameObject().GetComponent<UiImage>()->color = Color{1, 1, 1, 0};
  start->gameObject().GetComponent<RectTransform>()->StretchToParent();
  start->transition = ButtonTransition::None;

  auto title = titleRoot->AddComponent<Title>();
  title->startButton = start;
  cam->titleScript = title;
  // The listener holds a Ref and tests it before the call, because the button and the title script
  // are separate objects and either may go first.
  start->onClick.AddListener([title] {
    if (title) title->TapToStart();
  });
  ObjectRef peek = SpriteObject(world, "Peekaboo Zadoziz", "frontend/empty", {6.2f, kGroundY}, kWorldLayer, 31);
  peek->AddComponent<Animator>()->SetSet("frontend/peekaboo");
  title->zadozizPeekaboo = peek;
  const char* snacks[] = {"food/donut", "food/donut_pink", "food/dumpling", "food/onigiri", "food/sushi", "food/noodles"};
  for (const char* s : snacks) {
    // Each of the six pictures yields three templates: a full-size one high on the left at y 2.4,
    // and two at 0.8 scale lower down, one for each side. The three lists therefore run in the
    // same picture order.
    title->flyObjects.push_back(SnackTemplate(s, {-kLaneX, 2.4f}, 1.0f));
    title->leftTitleObjects.push_back(SnackTemplate(s, {-kLaneX, 0.6f}, 0.8f));
    title->rightTitleObjects.push_back(SnackTemplate(s, {kLaneX, -0.2f}, 0.8f));
  }
  title->leftZadoziz = RunnerTemplate(runSet, {-kLaneX, kGroundY}, false);
  title->rightZadoziz = RunnerTemplate(runSet, {kLaneX, kGroundY}, true);
  title->velocity = {3.2f, 0.0f};
  title->ogSpawnRate = 2.6f;
  title->ogFlySpawnRate = 3.4f;
  title->spawnRateRange = 0.8f;
  title->minZadoziz = 5.0f;
  title->maxZadoziz = 9.0f;
  title->zadozizTime = 3.0f;
  // Half a unit wider than the lanes: objects start at x 13 or -13 and the bounds lie at 13.5 and
  // -13.5, so a new object begins inside the area.
  title->areaHalfSize = {kLaneX + 0.5f, 8.0f};

  // The splash: the makers' badge behind the door.
  ObjectRef door = BuildScreenDoor(world);
  ObjectRef splashCanvas = BuildCanvas(world, "Splash", 80);
  splashCanvas->SetTag("DummyDojo");
  ObjectRef bg = UiFill(world, "Logo Background", splashCanvas);
  Image(bg, "ui/white", Color::Hex(0xFFF4DC));
  ObjectRef names = UiObject(world, "Logo Names", splashCanvas, {0.5f, 0.5f}, {0.0f, 40.0f}, {1000.0f, 700.0f});
  ObjectRef badge = UiObject(world, "Badge", names, {0.5f, 0.5f}, {0.0f, 80.0f}, {400.0f, 400.0f});
  Image(badge, "frontend/badge")->raycastTarget = false;
  ObjectRef studio = UiObject(world, "Studio", names, {0.5f, 0.5f}, {0.0f, -230.0f}, {1000.0f, 120.0f});
  Label(studio, "Round Ninja Works", 80.0f, HorizontalAlign::Center, Color::Hex(0x3B2A40))->outline = false;
  auto splash = splashCanvas->AddComponent<SplashScreen>();
  // Needs the door to exist already, which is why BuildScreenDoor is called before the splash
  // canvas is made.
  splash->transition = door->GetComponent<Transition>();
  splash->logoBG = bg;
  splash->logoNames = names;
  // A lookup by tag at build time: it can find only an options object that is in the world by now.
  splash->optionsManager = world.FindComponentWithTag<OptionsControl>("Options Manager");

  auto nav = BuildMenuNavigator(world);
  // Menu navigation starts from the same button that covers the screen, so keys and taps lead to
  // one listener.
  nav->defaultButtons = {start};
}

}  // namespace zz
