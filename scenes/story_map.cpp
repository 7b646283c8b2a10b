/*
 * Builds the level selection as a strip of zones side by side and hands its parts to a
 * LevelSelection. Levels are first sorted into slots by node number and then placed by NodeSpot;
 * stones, beaten and grey bosses and level buttons take their places from that one list of spots.
 * Creation order is also drawing order, so the grounds come first and the fade cover last.
 * Controls hang on the panel, not on the map. The panel is left inactive for the caller to open.
 */
#include "scenes/story_map.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/ui/localization.h"
#include "game/effects/auto_destroy_animation.h"
#include "game/frontend/level_button.h"
#include "game/frontend/level_ranks.h"
#include "game/frontend/level_select_shuriken.h"
#include "game/frontend/zone.h"
#include "scenes/scene_kit.h"

namespace zz {

namespace {

using namespace kit;

// Zone z is centred at 1920 x z on the map, so zone 2 lies at 3840.
constexpr float kZoneWidth = 1920.0f;
constexpr int kZoneCount = LevelSelection::kZones;
constexpr Color kOpeningDark = Color::Hex(0x2B1D2E);
constexpr float kPathHalfWidth = 560.0f;  // the last node's boss keeps clear of the zone arrow
constexpr Vec2 kFigureOffset{0.0f, 95.0f};
// The boss stands behind and right of its node; in Vuvi's zones he hovers higher, clear of the grey boss.
constexpr Vec2 kBossSpot{120.0f, 50.0f};
constexpr Vec2 kVuviSpot{120.0f, 215.0f};
constexpr Vec2 kBossBox{250.0f, 170.0f};
constexpr Color kGreyBoss{0.72f, 0.72f, 0.8f, 1.0f};
constexpr Color kBeaten{0.82f, 0.8f, 0.85f, 1.0f};
constexpr Color kGreyBeaten{0.62f, 0.62f, 0.7f, 1.0f};

// Where node k of a zone with n nodes sits on that zone's ground: a path zigzagging across it, each node
// well above or below its neighbours so that their name signs never meet.
Vec2 NodeSpot(int zone, int k, int n) {
  // A zone with one node puts it in the middle, which also avoids dividing by n - 1 = 0. Sides
  // alternate and the swing stays between 0.7 and 1, so neighbours differ by at least 196 in
  // height. In zone 0 with five nodes, node 0 lands at (-560, -138) and node 1 at about (-280,
  // 98).
  float x = n <= 1 ? 0.0f : -kPathHalfWidth + 2.0f * kPathHalfWidth * static_cast<float>(k) / static_cast<float>(n - 1);
  float swing = 0.7f + 0.3f * std::abs(std::sin(static_cast<float>(k) * 1.3f + static_cast<float>(zone)));
  float side = (k + zone) % 2 == 0 ? -1.0f : 1.0f;
  return {kZoneWidth * static_cast<float>(zone) + x, n <= 1 ? -40.0f : -40.0f + side * 140.0f * swing};
}

Prefab LockTemplate() {
  Prefab p;
  p.name = "Level Lock";
  // Runs when a lock is made from the template, not here. The image ignores the pointer, so a lock
  // does not catch presses over its node.
  p.build = [](GameObject& o) {
    auto rt = o.AddComponent<RectTransform>();
    rt->SetSizeDelta({84.0f, 98.0f});
    auto img = o.AddComponent<UiImage>();
    img->picture = "frontend/lock";
    img->raycastTarget = false;
  };
  return p;
}

// A boss picture on the map: an animation set, or one picture, fitted into the boss box.
ObjectRef BossArt(World& world, const std::string& name, ObjectRef parent, Vec2 at, const std::string& set,
                  const std::string& picture, Color tint) {
  // With a set named, an Animator plays it over the picture; otherwise the picture stays still, as
  // for the beaten bosses.
  ObjectRef o = UiObject(world, name, parent, {0.5f, 0.5f}, at, kBossBox);
  auto img = Image(o, picture, tint);
  img->raycastTarget = false;
  img->preserveAspect = true;
  if (!set.empty()) o->AddComponent<Animator>()->SetSet(set);
  return o;
}

}  // namespace

Ref<LevelSelection> BuildStoryMap(World& world, ObjectRef canvas, const LevelCatalogue& levels,
                                  const ItemCatalogue& items, int outfit) {
  Localization& words = Localization::Get(world);
  ObjectRef panel = UiFill(world, "Level Selection", canvas);
  Image(panel, "ui/white", Color::Hex(0x2B1D2E));  // takes every press the map does not
  ObjectRef map = UiObject(world, "Story Map", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {kZoneWidth, 1080.0f});
  auto selection = panel->AddComponent<LevelSelection>();
  selection->normalMap = map;

  // Slot i holds the level whose node is i, whatever its place in the catalogue. Levels with a
  // node outside 0 to 37 are left off the map, and slots without a level stay null, which the
  // loops below test for.
  std::vector<const LevelInfo*> nodes(38, nullptr);
  std::array<int, kZoneCount> counts{};
  for (const LevelInfo& l : levels.levels())
    if (l.node >= 0 && l.node < static_cast<int>(nodes.size())) {
      nodes[static_cast<size_t>(l.node)] = &l;
      if (l.zone >= 0 && l.zone < kZoneCount) ++counts[static_cast<size_t>(l.zone)];
    }

  // Zone grounds, names and lock overlays.
  const char* zoneNames[kZoneCount] = {"zone-0", "zone-1", "zone-2", "zone-3", "zone-4", "zone-5", "zone-6", "zone-7"};
  for (int z = 0; z < kZoneCount; ++z) {
    float x = kZoneWidth * static_cast<float>(z);
    ObjectRef ground = UiObject(world, "Zone " + std::to_string(z), map, {0.5f, 0.5f}, {x, 0.0f}, {kZoneWidth, 1080.0f});
    Image(ground, "frontend/zone_" + std::to_string(z))->raycastTarget = false;
    ObjectRef name = UiObject(world, "Zone Name", ground, {0.5f, 1.0f}, {0.0f, -90.0f}, {1200.0f, 110.0f});
    Label(name, words.Translate(zoneNames[z]), 80.0f);
  }
  // Path stones between neighbouring nodes.
  ObjectRef path = UiObject(world, "Path", map, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  // seen gives a node's running number within its zone, counts the zone's total. The totals need a
  // pass of their own beforehand, because NodeSpot spreads the path by them.
  std::array<int, kZoneCount> seen{};
  std::vector<Vec2> spots(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    int z = nodes[i] ? nodes[i]->zone : 0;
    spots[i] = NodeSpot(z, seen[static_cast<size_t>(z)]++, counts[static_cast<size_t>(z)]);
  }
  for (size_t i = 1; i < spots.size(); ++i) {
    // No stones across a zone border or next to an empty slot.
    if (!nodes[i] || !nodes[i - 1] || nodes[i]->zone != nodes[i - 1]->zone) continue;
    for (int s = 1; s < 5; ++s) {
      // Four stones, at 20, 40, 60 and 80 percent of the way, so that none lies under a node:
      // between x -560 and -280 they fall at -504, -448, -392 and -336.
      Vec2 p = Lerp(spots[i - 1], spots[i], static_cast<float>(s) / 5.0f);
      ObjectRef stone = UiObject(world, "Stone", path, {0.5f, 0.5f}, p, {34.0f, 26.0f});
      Image(stone, "frontend/stone")->raycastTarget = false;
    }
  }

  // Bosses, behind the nodes: the one to beat on the furthest open node, each beaten one beside its
  // node, the grey rematches waiting on theirs.
  selection->mapTruck = "frontend/map_truck";
  selection->mapSub = "frontend/map_sub";
  selection->mapBarb = "frontend/map_barb";
  selection->mapVuvi = "frontend/map_vuvi";
  selection->mapKing = "frontend/map_king";
  selection->nodeOffset = kFigureOffset;
  // Measured from the figure's place, not the node's, hence the subtraction: (120, -45) for the
  // boss and (120, 120) for the higher spot. Adding the figure's (0, 95) gives the spots back.
  selection->enemyOffset = kBossSpot - kFigureOffset;
  selection->greyOffset = kVuviSpot - kFigureOffset;
  ObjectRef bosses = UiObject(world, "Bosses", map, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  auto bossNode = [&](size_t z) {
    // Reads the last node of zone z from the selection. An index outside the list, a negative one
    // included since the cast makes it huge, falls back to the bare offset.
    size_t node = static_cast<size_t>(selection->zoneLastLevelIndices[z]);
    return node < spots.size() ? spots[node] + kBossSpot : kBossSpot;
  };
  struct Beaten {
    const char* picture;
    Color tint;
  };
  // One row per beaten boss, in zone order. Rows 3 to 5 repeat the first three pictures in the
  // grey tint.
  const Beaten beaten[8] = {{"frontend/map_truck_beaten", kBeaten}, {"frontend/map_sub_beaten", kBeaten},
                            {"bosses/dode_passout", kBeaten},       {"frontend/map_truck_beaten", kGreyBeaten},
                            {"frontend/map_sub_beaten", kGreyBeaten}, {"bosses/dode_passout", kGreyBeaten},
                            {"frontend/map_vuvi_beaten", kBeaten},  {"frontend/map_king_beaten", kBeaten}};
  // Beaten boss i lies by the last node of zone i.
  for (size_t i = 0; i < selection->brokenBosses.size(); ++i)
    selection->brokenBosses[i] = BossArt(world, "Beaten Boss", bosses, bossNode(std::min<size_t>(i, kZoneCount - 1)),
                                         "", beaten[i].picture, beaten[i].tint);
  // Points at the names assigned above, so those lines must come first. Adding 3 in the loop puts
  // these bosses on zones 3, 4 and 5, matching the grey rows of the beaten table.
  const std::pair<const std::string*, const char*> grey[3] = {{&selection->mapTruck, "frontend/map_truck_0"},
                                                              {&selection->mapSub, "bosses/submarine"},
                                                              {&selection->mapBarb, "bosses/dode_run0"}};
  for (size_t i = 0; i < selection->aliveGreyBosses.size(); ++i)
    selection->aliveGreyBosses[i] = BossArt(world, "Grey Boss", bosses, bossNode(i + 3), *grey[i].first, grey[i].second, kGreyBoss);
  selection->enemy = BossArt(world, "Boss", bosses, {0.0f, 0.0f}, selection->mapTruck, "frontend/map_truck_0", Color::White());

  // Nodes, in node order: the map's children order is its node list.
  ObjectRef container = UiObject(world, "Nodes", map, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  auto ranks = map->AddComponent<LevelRanks>();
  ranks->normalLevels = container;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const LevelInfo* l = nodes[i];
    ObjectRef node = UiObject(world, "Node " + std::to_string(i), container, {0.5f, 0.5f}, spots[i], {120.0f, 120.0f});
    auto lb = node->AddComponent<LevelButton>();
    // A slot without a level still gets a node, so that child i remains node i; its number falls
    // back to i and its scene to -1.
    lb->levelIndex = l ? l->levelIndex : static_cast<int>(i);
    lb->sceneIndex = l ? l->buildIndex : -1;
    lb->levelName = l ? l->name : "";
    auto select = MakeButton(world, "Level " + std::to_string(lb->levelIndex), node, {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 120.0f}, "frontend/node", "",
                             std::to_string(lb->levelIndex), nullptr);
    lb->levelButton = select;
    ObjectRef sign = UiObject(world, "Sign", node, {0.5f, 0.5f}, {0.0f, -96.0f}, {360.0f, 56.0f});
    lb->signText = Label(sign, lb->levelName, 34.0f);
    ObjectRef medal = UiObject(world, "Medal", node, {0.5f, 0.5f}, {60.0f, -28.0f}, {64.0f, 64.0f});
    Image(medal, "ui/medal_bronze")->raycastTarget = false;
    medal->AddComponent<Animator>()->SetSet("frontend/medals");
    lb->levelSelectShuriken = medal->AddComponent<LevelSelectShuriken>();
  }
  selection->buttonsContainer = container;
  // Made after the nodes so that locks placed in it draw over them.
  selection->locksContainer = UiObject(world, "Locks", map, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  selection->levelLock = LockTemplate();

  // The figure.
  ObjectRef figure = UiObject(world, "Map Zadoziz", map, {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f});
  Image(figure, "zadoziz/celebrate_0")->raycastTarget = false;
  selection->zadozizSelect = figure;
  selection->figureAnim = figure->AddComponent<Animator>();
  for (const OutfitItem& o : items.outfits()) selection->zadozizOutfits.push_back(o.RunSet());
  // A position in the list just filled, which follows the catalogue's outfit order.
  selection->outfitIndex = outfit;
  selection->smokeUI.name = "Smoke";
  selection->smokeUI.build = [](GameObject& o) {
    o.AddComponent<RectTransform>()->SetSizeDelta({220.0f, 220.0f});
    auto img = o.AddComponent<UiImage>();
    img->picture = "world/common/smoke_0";
    img->raycastTarget = false;
    o.AddComponent<Animator>()->SetSet("effects/smoke");
    o.AddComponent<AutoDestroyAnimation>();
  };

  // Starts at 1: the first zone gets no lock, and zoneLocks[0] keeps its default. Coming after the
  // nodes and the figure, each overlay veils its whole zone.
  for (int z = 1; z < kZoneCount; ++z) {
    ObjectRef lock = UiObject(world, "Zone Lock", map, {0.5f, 0.5f}, {kZoneWidth * static_cast<float>(z), 0.0f},
                              {kZoneWidth, 1080.0f});
    Image(lock, "ui/white", Color{0.1f, 0.06f, 0.14f, 0.55f})->raycastTarget = false;
    ObjectRef icon = UiObject(world, "Icon", lock, {0.5f, 0.5f}, {0.0f, 40.0f}, {260.0f, 300.0f});
    Image(icon, "frontend/zone_lock")->raycastTarget = false;
    selection->zoneLocks[static_cast<size_t>(z)] = lock;
  }

  // Controls.
  Ref<LevelSelection> sel = selection;
  // Given no press handler here, as are the level and leaderboards buttons; the selection gets it
  // as a field.
  selection->runButton = MakeButton(world, "Run", panel, {1.0f, 0.0f}, {-250.0f, 110.0f}, {380.0f, 140.0f}, "ui/button",
                                    "ui/icon_play", words.Translate("play"), nullptr);
  selection->leftButton = MakeButton(world, "Left Arrow", panel, {0.0f, 0.5f}, {90.0f, 0.0f}, {130.0f, 130.0f},
                                     "ui/button_round", "ui/icon_next", "", [sel] {
                                       if (sel) sel->MoveLeft();
                                     });
  // Mirrors the "next" icon, so one picture serves both arrows.
  if (ObjectRef icon = selection->leftButton->gameObject().child(0)) icon->SetLocalScale({-1.0f, 1.0f});
  selection->rightButton = MakeButton(world, "Right Arrow", panel, {1.0f, 0.5f}, {-90.0f, 0.0f}, {130.0f, 130.0f},
                                      "ui/button_round", "ui/icon_next", "", [sel] {
                                        if (sel) sel->MoveRight();
                                      });
  selection->storyButton = MakeButton(world, "Story", panel, {0.0f, 0.0f}, {210.0f, 100.0f}, {300.0f, 100.0f},
                                      "ui/button", "", words.Translate("story"), [sel] {
                                        if (sel) sel->SwitchToNorm();
                                      });
  // The mode shown is the lit one: its switch is not pressable, yet it must not look switched off.
  selection->storyButton->disabledColor = Color::White();
  selection->buffetButton = MakeButton(world, "Buffet", panel, {0.0f, 0.0f}, {530.0f, 100.0f}, {300.0f, 100.0f},
                                       "ui/button", "", words.Translate("buffet"), [sel] {
                                         if (sel) sel->SwitchToBuffet();
                                       });
  selection->leaderboardsButton = MakeButton(world, "Leaderboards", panel, {1.0f, 1.0f}, {-110.0f, -100.0f},
                                             {130.0f, 130.0f}, "ui/button_round", "ui/icon_leaderboards", "", nullptr);
  if (ObjectRef icon = selection->leaderboardsButton->gameObject().child(0))
    selection->leaderboardsImage = icon->GetComponent<UiImage>();
  // The map comes up out of the dark each time it opens; the cover above everything takes no presses.
  ObjectRef cover = UiFill(world, "Fade", panel);
  // Made last so that it covers the controls as well as the map.
  Image(cover, "ui/white", kOpeningDark)->raycastTarget = false;
  auto zone = panel->AddComponent<Zone>();
  zone->fadeObjects = {cover};
  zone->startColor = kOpeningDark;
  // The same colour at zero alpha, so the fade changes opacity without shifting the hue.
  zone->endColor = {kOpeningDark.r, kOpeningDark.g, kOpeningDark.b, 0.0f};
  zone->fadeTime = 0.35f;
  panel->SetActive(false);
  return selection;
}

}  // namespace zz
