/*
 * Provides the daily missions in two halves that do not call each other. BuildDailyMissions turns
 * a fixed table into mission objects under one tagged manager, and BuildMissionsBoard lays out a
 * row of empty widgets for each of the manager's slots. The board holds only references to its
 * widgets; no mission is put into them here.
 */
#include "scenes/missions_builder.h"

#include "scenes/scene_kit.h"

namespace zz {

namespace {

using namespace kit;

// A row's position in the table becomes its mission's index, so inserting or reordering rows
// changes which mission an index means.
struct MissionDef {
  MissionGoal goal;
  int target;
  const char* icon;
  const char* term;
};

// What the days draw from.
constexpr MissionDef kMissions[] = {
    {MissionGoal::Kills, 25, "ui/icon_mission_kills", "mission-kills"},
    {MissionGoal::Kills, 60, "ui/icon_mission_kills", "mission-kills"},
    {MissionGoal::Food, 30, "ui/icon_mission_food", "mission-food"},
    {MissionGoal::Food, 80, "ui/icon_mission_food", "mission-food"},
    {MissionGoal::Distance, 150, "ui/icon_mission_distance", "mission-distance"},
    {MissionGoal::Distance, 400, "ui/icon_mission_distance", "mission-distance"},
};

}  // namespace

void BuildDailyMissions(World& world) {
  // The tag marks an existing manager, so calling this again adds no second set of missions.
  if (world.FindWithTag("Daily Missions Manager")) return;
  world.Build([&] {
    ObjectRef o = world.CreateObject("Daily Missions Manager");
    o->SetTag("Daily Missions Manager");
    auto manager = o->AddComponent<DailyMissionsManager>();
    int index = 0;
    for (const MissionDef& def : kMissions) {
      ObjectRef m = world.CreateObject("Mission " + std::to_string(index), o);
      auto mission = m->AddComponent<DailyMission>();
      // The increment comes after the name was made, so "Mission 0" has index 0, matching its
      // position in the manager's list.
      mission->index = index++;
      mission->goal = def.goal;
      mission->targetProgress = def.target;
      mission->icon = def.icon;
      mission->term = def.term;
      manager->dailyMissions.push_back(mission);
    }
  });
}

Ref<MissionsBoard> BuildMissionsBoard(World& world, ObjectRef panel) {
  auto board = panel->AddComponent<MissionsBoard>();
  ObjectRef wood = UiObject(world, "Board", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 660.0f});
  Image(wood, "shop/board");
  for (int slot = 0; slot < DailyMissionsManager::kSlots; ++slot) {
    MissionsBoard::Row& row = board->rows[static_cast<size_t>(slot)];
    // Slots 0, 1 and 2 land at 160, 0 and -160; rows 130 tall leave 30 between them.
    float y = 160.0f - 160.0f * static_cast<float>(slot);
    row.root = UiObject(world, "Mission " + std::to_string(slot), wood, {0.5f, 0.5f}, {0.0f, y}, {760.0f, 130.0f});
    row.icon = Image(UiObject(world, "Icon", row.root, {0.0f, 0.5f}, {80.0f, 0.0f}, {96.0f, 96.0f}), "");
    row.task = Label(UiObject(world, "Task", row.root, {0.0f, 0.5f}, {430.0f, 30.0f}, {560.0f, 50.0f}), "", 34.0f,
                     HorizontalAlign::Left, kOutline);
    row.task->outline = false;
    ObjectRef bar = UiObject(world, "Bar", row.root, {0.0f, 0.5f}, {360.0f, -28.0f}, {400.0f, 40.0f});
    Image(bar, "shop/bar_bg");
    ObjectRef fill = UiFill(world, "Fill", bar);
    auto fillImage = Image(fill, "shop/bar_fill");
    fillImage->type = ImageType::Filled;
    row.bar = bar->AddComponent<Slider>();
    // The bar only shows progress and cannot be dragged.
    row.bar->interactable = false;
    row.bar->fillImage = fillImage;
    row.count = Label(UiObject(world, "Count", row.root, {0.0f, 0.5f}, {660.0f, -28.0f}, {180.0f, 44.0f}), "", 30.0f,
                      HorizontalAlign::Center, kOutline);
    row.count->outline = false;
    row.tick = UiObject(world, "Done", row.root, {1.0f, 0.5f}, {30.0f, 0.0f}, {80.0f, 80.0f});
    Image(row.tick, "shop/tick");
  }
  return board;
}

}  // namespace zz
