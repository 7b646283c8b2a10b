// The story map: which nodes and zones are open, where it opens, the run button, the medals.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/frontend/level_button.h"
#include "game/frontend/level_ranks.h"
#include "game/frontend/level_select_shuriken.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/vazuz_iro_zazez.h"
#include "game/player/outfit_manager.h"
#include "game/social/social_ports.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

// Builds a small map by hand for each test. Tests write the store first and call Build after,
// because the map takes its open nodes, zone and start position from the store as it opens. Arrive
// then lets the figure finish walking before the run button is checked.
class StoryMapTest : public WorldFixture {
 protected:
  static constexpr int kNodes = 38;

  // A map of the shipped shape: 38 nodes 100 units apart, each playing scene node + 2.
  Ref<LevelSelection> Build() {
    ObjectRef panel = world.CreateObject("Level Selection");
    // Kept inactive while the parts are made and wired, so the map first becomes active, at the
    // end of Build, with its fields filled.
    panel->SetActive(false);
    auto sel = panel->AddComponent<LevelSelection>();
    sel->normalMap = world.CreateObject("Story Map", panel);
    sel->buttonsContainer = world.CreateObject("Nodes", sel->normalMap);
    sel->locksContainer = world.CreateObject("Locks", sel->normalMap);
    sel->levelLock.name = "Lock";
    // An empty builder is enough: the tests only count the lock objects under the container.
    sel->levelLock.build = [](GameObject&) {};
    ranks = sel->normalMap->AddComponent<LevelRanks>();
    ranks->normalLevels = sel->buttonsContainer;
    for (int i = 0; i < kNodes; ++i) {
      ObjectRef node = world.CreateObject("Node", sel->buttonsContainer);
      // The spacing makes positions easy to work out: node 19 stands at x = 1900, which the boss
      // art test relies on.
      node->SetLocalPosition({100.0f * static_cast<float>(i), 0.0f});
      auto lb = node->AddComponent<LevelButton>();
      lb->levelIndex = i;
      // Node 0 plays scene 2 and node 19 plays scene 21, the numbers the runScene checks expect.
      lb->sceneIndex = i + 2;
      lb->levelButton = world.CreateObject("Select", node)->AddComponent<Button>();
      ObjectRef medal = world.CreateObject("Medal", node);
      medal->AddComponent<Animator>();
      lb->levelSelectShuriken = medal->AddComponent<LevelSelectShuriken>();
    }
    // Starts at 1, so zone 0 has no lock object and zoneLocks[0] stays empty. Loops over the locks
    // must skip it too.
    for (int z = 1; z < LevelSelection::kZones; ++z) sel->zoneLocks[static_cast<size_t>(z)] = world.CreateObject("Zone Lock", panel);
    sel->zadozizSelect = world.CreateObject("Figure", sel->normalMap);
    sel->enemy = world.CreateObject("Boss", sel->normalMap);
    sel->enemy->AddComponent<UiImage>();
    sel->enemy->AddComponent<Animator>();
    sel->mapTruck = "frontend/map_truck";
    sel->mapSub = "frontend/map_sub";
    sel->mapBarb = "frontend/map_barb";
    sel->mapVuvi = "frontend/map_vuvi";
    sel->mapKing = "frontend/map_king";
    // The two offsets differ in both axes, so a boss placed with the wrong one is caught.
    sel->enemyOffset = {10.0f, 40.0f};
    sel->greyOffset = {20.0f, 150.0f};
    for (ObjectRef& b : sel->brokenBosses) b = world.CreateObject("Beaten Boss", panel);
    for (ObjectRef& b : sel->aliveGreyBosses) b = world.CreateObject("Grey Boss", panel);
    sel->runButton = world.CreateObject("Run", panel)->AddComponent<Button>();
    sel->leaderboardsButton = world.CreateObject("Leaderboards", panel)->AddComponent<Button>();
    sel->leaderboardsImage = sel->leaderboardsButton->gameObject().AddComponent<UiImage>();
    // Fast enough for the figure to cross the map within Arrive. A test that watches single steps
    // has to lower it after Build.
    sel->moveSpeed = 100000.0f;
    sel->scrollSpeed = 1.0e7f;
    sel->nodeOffset = {0.0f, 0.0f};
    panel->SetActive(true);
    Frames(2);
    return sel;
  }
  int Locks(const LevelSelection& sel) const { return static_cast<int>(sel.locksContainer->childCount()); }
  void Arrive() { Frames(80); }

  Ref<LevelRanks> ranks;
};

TEST_F(StoryMapTest, AFreshGameOpensOnTheFirstNodeWithOnlyLevelsZeroAndOneOpen) {
  auto sel = Build();
  EXPECT_EQ(world.prefs().GetInt("Zone1Unlocked"), 1);
  EXPECT_EQ(sel->currentZone, 0);
  EXPECT_EQ(sel->currentIndex, 0);
  EXPECT_TRUE(sel->selectButtons[0]->interactable);
  EXPECT_TRUE(sel->selectButtons[1]->interactable);
  for (int i = 2; i < kNodes; ++i) EXPECT_FALSE(sel->selectButtons[static_cast<size_t>(i)]->interactable) << i;
  // Nodes 0 and 1 need no key in the store, so 38 - 2 = 36 locks are expected.
  EXPECT_EQ(Locks(*sel), kNodes - 2);
  for (int z = 1; z < LevelSelection::kZones; ++z) EXPECT_TRUE(sel->zoneLocks[static_cast<size_t>(z)]->activeSelf()) << z;
  Arrive();
  EXPECT_TRUE(sel->runButton->interactable);
  EXPECT_EQ(sel->runScene(), 2);
}

TEST_F(StoryMapTest, LocksAndTheRunButtonFollowTheStore) {
  // Zone 3 open, zone 4 not: its lock shows and nothing there can be run.
  world.prefs().SetInt("Zone4Unlocked", 1);
  world.prefs().SetInt("Cleared:19", 1);
  world.prefs().SetInt("Cleared:25", 1);  // open, but in a closed zone: still the furthest open node
  world.prefs().SetInt("LastLevel", 19);
  auto sel = Build();
  // Store keys count zones from 1 and the code counts from 0: "Zone4Unlocked" opens zone 3, and
  // zone 4 would need a key of its own.
  EXPECT_FALSE(sel->zoneLocks[3]->activeSelf());
  EXPECT_TRUE(sel->zoneLocks[4]->activeSelf());
  EXPECT_TRUE(sel->ZoneOpen(3));
  EXPECT_FALSE(sel->ZoneOpen(4));
  EXPECT_EQ(sel->currentZone, 3);
  Arrive();
  EXPECT_EQ(sel->currentIndex, 19);
  EXPECT_TRUE(sel->runButton->interactable);
  EXPECT_EQ(sel->runScene(), 21);
  // One call goes from node 19 into zone 4, although a last level of 22 still maps to zone 3, so
  // the step is wider than one node.
  sel->MoveRight();
  Arrive();
  EXPECT_EQ(sel->currentZone, 4);
  EXPECT_FALSE(sel->runButton->interactable);
  // A closed zone gives -1 in place of a music index.
  EXPECT_EQ(LevelSelection::ZoneMusic(4, sel->zonesUnlocked[4]), -1);
}

TEST_F(StoryMapTest, TheRunButtonStaysDeadOnALockedNodeOfAnOpenZone) {
  world.prefs().SetInt("LastLevel", 4);  // the map opens on a node that was never cleared
  auto sel = Build();
  Arrive();
  EXPECT_EQ(sel->currentIndex, 4);
  // The last level decides where the map opens even if that node is locked, so the run button has
  // to check the node as well as its zone.
  EXPECT_FALSE(sel->NodeOpen(4));
  EXPECT_FALSE(sel->runButton->interactable);
  sel->SetTargetIndex(1);
  Arrive();
  EXPECT_EQ(sel->currentIndex, 1);
  EXPECT_TRUE(sel->runButton->interactable);
  EXPECT_EQ(sel->runScene(), 3);
}

TEST_F(StoryMapTest, TheFigureWalksEveryNodeInBetween) {
  world.prefs().SetInt("Cleared:5", 1);
  auto sel = Build();
  // Lowered only after Build: at 100000 units a second and 60 frames a second the figure would
  // pass about 16 nodes in one frame, and the steps could not be seen.
  sel->moveSpeed = 100.0f * 60.0f;  // one node a frame
  Arrive();
  sel->SetTargetIndex(5);
  EXPECT_TRUE(sel->moving);
  std::vector<int> seen;
  for (int f = 0; f < 30; ++f) {
    Frames(1);
    // Records an index only when it changes, so frames spent standing still do not matter, but a
    // skipped or repeated node breaks the expected list.
    if (seen.empty() || seen.back() != sel->currentIndex) seen.push_back(sel->currentIndex);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  sel->SetTargetIndex(5);  // the node he already targets
  EXPECT_FALSE(sel->moving);
}

TEST_F(StoryMapTest, LastLevelChoosesTheZoneAndNode) {
  struct Case {
    int last, zone, node;
  };
  // Up to 32 the node equals the last level. From 37 it is five lower: 37 gives 32 and 42 gives
  // 37, while 43 is held at 37, the last node. 35, 44 and negative values belong to no zone and
  // give -1.
  for (Case c : {Case{0, 0, 0}, Case{6, 0, 6}, Case{7, 1, 7}, Case{18, 2, 18}, Case{22, 3, 22}, Case{26, 4, 26},
                 Case{30, 5, 30}, Case{31, 6, 31}, Case{32, 7, 32}, Case{37, 7, 32}, Case{42, 7, 37}, Case{43, 7, 37},
                 Case{35, -1, 0}, Case{44, -1, 0}, Case{-3, -1, 0}}) {
    SCOPED_TRACE(c.last);
    auto at = LevelSelection::ForLastLevel(c.last);
    EXPECT_EQ(at.zone, c.zone);
    // With zone -1 the node is not compared, so the 0 in those rows is only a filler.
    if (c.zone >= 0) {
      EXPECT_EQ(at.node, c.node);
    }
  }
}

TEST_F(StoryMapTest, ABuffetLastLevelOpensTheBuffetSideWithoutCrashing) {
  // 35 is a value for which ForLastLevel gives zone -1, so the map must not use that zone as an
  // index.
  world.prefs().SetInt("LastLevel", 35);
  auto sel = Build();
  EXPECT_TRUE(sel->buffet);
  EXPECT_FALSE(sel->runButton->interactable);  // no buffet scene yet
}

// Counts the calls, so a listener added twice would show up as 2 instead of 1.
class FakeLeaderboards : public LeaderboardControl {
 public:
  int shown = 0;
  void ShowLeaderboards() override { ++shown; }
};

TEST_F(StoryMapTest, TheLeaderboardsButtonWorksOnlyWhileSignedInWithTheServiceThere) {
  struct Case {
    bool loggedIn, service;
    bool shown;
  };
  world.trace().CaptureInMemory();
  Ref<FakeLeaderboards> service;
  // Without a service first: once one is made, every later map finds it.
  for (Case c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.loggedIn << c.service);
    // Made once, on the last row. In the earlier rows the ref is empty and the count check below
    // is skipped.
    if (c.service && !service) {
      ObjectRef o = world.CreateObject("Leaderboards Service");
      o->SetTag("Leaderboard Manager");
      service = o->AddComponent<FakeLeaderboards>();
    }
    auto sel = Build();
    EXPECT_FALSE(sel->leaderboardsButton->interactable);  // nobody signs in yet
    EXPECT_FALSE(sel->leaderboardsImage->color == sel->loggedInColor);
    sel->loggedIn = c.loggedIn;
    sel->CheckLoggedIn();
    sel->CheckLoggedIn();  // refreshing twice must not stack the action
    EXPECT_EQ(sel->leaderboardsButton->interactable, c.loggedIn);
    EXPECT_EQ(sel->leaderboardsImage->color == sel->loggedInColor, c.loggedIn);
    sel->leaderboardsButton->onClick.Invoke();
    if (service) {
      EXPECT_EQ(service->shown, c.shown ? 1 : 0);
    }
    const std::string& t = world.trace().captured();
    // The captured trace keeps the records of earlier rows, so the search runs from the end. The
    // text is then cut just before the closing brace, leaving for example
    // "leaderboards","shown":true.
    const size_t last = t.rfind("\"leaderboards\"");
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(t.substr(last, t.find('}', last) - last), std::string("\"leaderboards\",\"shown\":") + (c.shown ? "true" : "false"));
    world.Destroy(sel->object());
  }
}

TEST_F(StoryMapTest, MedalsShowTheStoredRankAndNothingElse) {
  struct Case {
    int rank;  // -1: no key
    const char* state;
  };
  const Case cases[] = {{-1, nullptr}, {0, nullptr}, {1, "Bronze Select"}, {2, "Silver Select"},
                        {3, "Gold Select"}, {4, nullptr}, {-7, nullptr}};
  // The row number doubles as the level number in the key, so row 2 stores rank 1 under "Rank:2".
  // The -1 row writes nothing, which tests a missing key.
  for (size_t i = 0; i < std::size(cases); ++i)
    if (cases[i].rank != -1) world.prefs().SetInt("Rank:" + std::to_string(i), cases[i].rank);
  auto sel = Build();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].rank);
    auto medal = sel->levelButtons[i]->levelSelectShuriken;
    EXPECT_EQ(medal->gameObject().activeSelf(), cases[i].state != nullptr);
    if (cases[i].state) {
      EXPECT_EQ(medal->animState, cases[i].state);
    }
    // The static lookup must agree with the map: no state name for exactly those ranks whose medal
    // is hidden, including 4 and -7, which lie outside 1 to 3.
    const char* state = LevelRanks::MedalState(cases[i].rank);
    EXPECT_EQ(state == nullptr, cases[i].state == nullptr);
  }
}

TEST_F(StoryMapTest, BossArtStandsOnTheFurthestOpenNode) {
  struct Case {
    int highest;  // the last node opened by "Cleared:" (0 and 1 are always open)
    bool kingBeaten;
    const char* set;
    Vec2 at;  // node x 100 apart; Vuvi's zones use the grey offset
    // Short rows leave the remaining entries false, so {true, true} means that only the first two
    // bosses are beaten.
    bool beaten[8];
    bool greyAlive[3];
  };
  // Each position is 100 x highest plus an offset: 9 gives 900 + 10 = 910 at height 40, and 19
  // with the grey offset gives 1900 + 20 = 1920 at height 150.
  const Case cases[] = {
      {1, false, "frontend/map_truck", {110, 40}, {}, {true, true, true}},
      {6, false, "frontend/map_truck", {610, 40}, {}, {true, true, true}},
      {9, false, "frontend/map_sub", {910, 40}, {true}, {true, true, true}},
      {13, false, "frontend/map_barb", {1310, 40}, {true, true}, {true, true, true}},
      {19, false, "frontend/map_vuvi", {1920, 150}, {true, true, true}, {true, true, true}},
      {23, false, "frontend/map_vuvi", {2320, 150}, {true, true, true, true}, {false, true, true}},
      {30, false, "frontend/map_vuvi", {3020, 150}, {true, true, true, true, true}, {false, false, true}},
      {31, false, "frontend/map_vuvi", {3120, 150}, {true, true, true, true, true, true}, {false, false, false}},
      {37, true, "frontend/map_king", {3710, 40}, {true, true, true, true, true, true, true, true}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highest);
    // Rows share one world, so the keys of the row before must go, or its cleared level and
    // "KingDefeat" would still count.
    world.prefs().DeleteAll();
    world.prefs().SetInt("Cleared:" + std::to_string(c.highest), 1);
    if (c.kingBeaten) world.prefs().SetInt("KingDefeat", 1);
    auto sel = Build();
    EXPECT_EQ(sel->enemy->GetComponent<Animator>()->setName(), c.set);
    EXPECT_EQ(sel->enemy->localPosition(), c.at);
    // The king beaten: no boss left to show.
    EXPECT_FLOAT_EQ(sel->enemy->GetComponent<UiImage>()->color.a, c.kingBeaten ? 0.0f : 1.0f);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(sel->brokenBosses[i]->activeSelf(), c.beaten[i]) << "beaten " << i;
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(sel->aliveGreyBosses[i]->activeSelf(), c.greyAlive[i]) << "grey " << i;
    // Removes this row's map, and the frame after it runs before the next one is built.
    world.Destroy(sel->object());
    Frames(1);
  }
  struct Group {
    int highest, group;
  };
  // The pairs sit on the group edges: 6 is still group 0 and 7 starts group 1, 31 is still 3 and
  // 32 starts 4. 39, past the last node, falls back to 0.
  for (Group c : {Group{0, 0}, Group{6, 0}, Group{7, 1}, Group{13, 2}, Group{19, 3}, Group{31, 3}, Group{32, 4},
                  Group{39, 0}})
    EXPECT_EQ(LevelSelection::EnemyGroup(c.highest), c.group) << c.highest;
}

TEST_F(StoryMapTest, TheFigureWearsWhatTheHubsZadozizWearsWhenTheMapOpens) {
  ObjectRef hub = world.CreateObject("Zadoziz");
  hub->SetTag("Player");
  auto outfits = hub->AddComponent<OutfitManager>();
  // Both this list and the map's own are filled in the order of the shipped outfits, so one index
  // means the same outfit in each. Outfit 205 is expected at index 4.
  for (const OutfitItem& o : ShippedItems().outfits()) outfits->runningAnims.push_back(o.RunSet());
  auto z = hub->AddComponent<VazuzIroZazez>();
  z->outfitManager = outfits;
  auto sel = Build();
  // Filled after Build, so the first opening had neither outfits nor an animator to dress. Only
  // the reopening below can set the figure's look.
  for (const OutfitItem& o : ShippedItems().outfits()) sel->zadozizOutfits.push_back(o.RunSet());
  auto figure = sel->zadozizSelect->AddComponent<Animator>();
  sel->figureAnim = figure;
  // Equipped in the wardrobe while the hub runs, then the map opens again.
  world.prefs().SetInt("CurrentOutfit", 205);
  z->UpdateOutfit();
  // Switching the panel off and on stands for closing and reopening the map, which must pick up
  // the outfit chosen in between.
  sel->gameObject().SetActive(false);
  sel->gameObject().SetActive(true);
  EXPECT_EQ(figure->setName(), ShippedItems().outfits()[4].RunSet());
}

}  // namespace
}  // namespace zz::test
