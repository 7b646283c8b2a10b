/*
 * Builds the travel map as a hidden panel holding one wide strip, with four areas laid out 1920
 * units apart. Areas, level spots and markers are all children of the strip, so shifting the strip
 * moves them together. The Map component sits on the strip and receives its stops, markers and
 * fade targets here. Both the panel's tap and the continue button end in its MoveOn, but the tap
 * counts only after arrival.
 */
#include "scenes/travel_map.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/ui/localization.h"
#include "scenes/scene_kit.h"

namespace zz {

namespace {

using namespace kit;

constexpr float kArea = 1920.0f;
// Eighteen spots fill the first three areas, six in each, and the other thirteen, 18 to 30, share
// the fourth.
constexpr int kSpots = 31;

// Position of a zero-based level on the strip. Level 7 is in area 1 at k 1, so x is 1920 - 750 +
// 300 = 1470. From 18 on the step shrinks to 140, so level 30 lands at 5760 + 840 = 6600, still
// inside the fourth area. The sine keeps y between -270 and -30.
Vec2 SpotAt(int level) {
  const float wave = -150.0f + 120.0f * std::sin(static_cast<float>(level) * 1.4f);
  if (level < 18) {
    const int area = level / 6, k = level % 6;
    return {kArea * static_cast<float>(area) - 750.0f + 300.0f * static_cast<float>(k), wave};
  }
  return {kArea * 3.0f - 840.0f + 140.0f * static_cast<float>(level - 18), wave};
}

}  // namespace

Ref<Map> BuildTravelMap(World& world, ObjectRef canvas) {
  Localization& words = Localization::Get(world);
  ObjectRef panel = UiFill(world, "Travel Map", canvas);
  Image(panel, "ui/white", Color::Hex(0x2B1D2E));
  ObjectRef strip = UiObject(world, "Map", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {kArea, 1080.0f});
  const char* grounds[4] = {"frontend/zone_0", "frontend/zone_1", "frontend/zone_2", "frontend/zone_6"};
  const char* names[4] = {"zone-0", "zone-1", "zone-2", "zone-6"};
  for (int a = 0; a < 4; ++a) {
    ObjectRef g = UiObject(world, "Area", strip, {0.5f, 0.5f}, {kArea * static_cast<float>(a), 0.0f}, {kArea, 1080.0f});
    Image(g, grounds[a])->raycastTarget = false;
    ObjectRef n = UiObject(world, "Name", g, {0.5f, 1.0f}, {0.0f, -90.0f}, {1200.0f, 110.0f});
    Label(n, words.Translate(names[a]), 80.0f);
  }
  ObjectRef spots = UiObject(world, "Level Spots", strip, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  // Spots are created in level order, so a spot's child index equals its level.
  for (int l = 0; l < kSpots; ++l) {
    ObjectRef s = UiObject(world, "Spot", spots, {0.5f, 0.5f}, SpotAt(l), {70.0f, 52.0f});
    Image(s, "frontend/stone")->raycastTarget = false;
  }
  auto map = strip->AddComponent<Map>();
  map->levelSpots = spots;
  // Strip positions, not area positions, hence the minus signs: area 2 lies at +3840, so the strip
  // must stand at -3840 to centre it.
  map->darorov = map->defaultPos = {0.0f, 0.0f};
  map->rovavov = {-kArea, 0.0f};
  map->ravuzerurar = {-2.0f * kArea, 0.0f};
  map->vuviPos = {-3.0f * kArea, 0.0f};
  // The bosses ahead play the story map's boss sets.
  auto marker = [&](const char* name, const char* picture, const char* set, Vec2 size) {
    ObjectRef m = UiObject(world, name, strip, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto img = Image(m, picture);
    img->raycastTarget = false;
    img->preserveAspect = true;
    // A null set means no Animator, which leaves the figure on its single still picture while the
    // four bosses get animated sets.
    if (set) m->AddComponent<Animator>()->SetSet(set);
    return m;
  };
  constexpr Vec2 kBoss{230.0f, 160.0f};
  map->truck = marker("Truck", "frontend/map_truck_0", "frontend/map_truck", kBoss);
  map->sub = marker("Submarine", "bosses/submarine", "frontend/map_sub", kBoss);
  map->barb = marker("Barbarian", "bosses/dode_run0", "frontend/map_barb", kBoss);
  map->vuvi = marker("Vuvi", "bosses/vuvi_fly_idle0", "frontend/map_vuvi", kBoss);
  map->zadoziz = marker("Zadoziz", "zadoziz/celebrate_0", nullptr, {140.0f, 140.0f});
  // The strip also holds the spots and the markers, so the name picks out the four grounds.
  // Renaming "Area" above would leave this list empty.
  for (const ObjectRef& child : strip->children())
    if (child->name() == "Area") map->fadeInObjs.push_back(child);
  map->runOff = 1400.0f;  // off the screen to the right
  map->moveSpeed = 420.0f;
  Ref<Map> m = map;
  // Once he has arrived, a tap anywhere goes on as well.
  panel->AddComponent<Button>()->onClick.AddListener([m] {
    // Without the arrival test, a stray tap during the walk would skip it. The continue button
    // below calls MoveOn without that test and so works at any time.
    if (m && m->arrived()) m->MoveOn();
  });
  auto go = MakeButton(world, "Continue", panel, {1.0f, 0.0f}, {-250.0f, 110.0f}, {380.0f, 140.0f}, "ui/button",
                       "ui/icon_play", words.Translate("play"), [m] {
                         if (m) m->MoveOn();
                       });
  map->skipButton = go->object();
  ObjectRef text = UiObject(world, "Continue Text", panel, {0.5f, 0.0f}, {0.0f, 110.0f}, {900.0f, 100.0f});
  Label(text, words.Translate("tap-to-continue"), 64.0f);
  map->continueText = text;
  // Hidden last, once everything under the panel is built and wired.
  panel->SetActive(false);
  return map;
}

}  // namespace zz
