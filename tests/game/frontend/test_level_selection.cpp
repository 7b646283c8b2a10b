// The story map: which nodes and zones are open, where it opens, the run button, the medals.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/frontend/level_button.h"
#include "game/frontend/level_ranks.h"
#include "game/frontend/level_select_shuriken.h"
#include "game/frontend/level_selection.h"
#include "game/social/social_ports.h"
#include "tests/game/test_world_fixture.h"

namespace zz::test {
namespace {

class StoryMapTest : public WorldFixture {
 protected:
  static constexpr int kNodes = 38;

  // A map of the shipped shape: 38 nodes 100 units apart, each playing scene node + 2.
  Ref<LevelSelection> Build() {
    ObjectRef panel = world.CreateObject("Level Selection");
    panel->SetActive(false);
    auto sel = panel->AddComponent<LevelSelection>();
    sel->normalMap = world.CreateObject("Story Map", panel);
    sel->buttonsContainer = world.CreateObject("Nodes", sel->normalMap);
    sel->locksContainer = world.CreateObject("Locks", sel->normalMap);
    sel->levelLock.name = "Lock";
    sel->levelLock.build = [](GameObject&) {};
    ranks = sel->normalMap->AddComponent<LevelRanks>();
    ranks->normalLevels = sel->buttonsContainer;
    for (int i = 0; i < kNodes; ++i) {
      ObjectRef node = world.CreateObject("Node", sel->buttonsContainer);
      node->SetLocalPosition({100.0f * static_cast<float>(i), 0.0f});
      auto lb = node->AddComponent<LevelButton>();
      lb->levelIndex = i;
      lb->sceneIndex = i + 2;
      lb->levelButton = world.CreateObject("Select", node)->AddComponent<Button>();
      ObjectRef medal = world.CreateObject("Medal", node);
      medal->AddComponent<Animator>();
      lb->levelSelectShuriken = medal->AddComponent<LevelSelectShuriken>();
    }
    for (int z = 1; z < LevelSelection::kZones; ++z) sel->zoneLocks[static_cast<size_t>(z)] = world.CreateObject("Zone Lock", panel);
    sel->zadozizSelect = world.CreateObject("Figure", sel->normalMap);
    sel->enemy = world.CreateObject("Boss", sel->normalMap);
    sel->enemy->AddComponent<UiImage>();
    sel->enemyPictures = {"truck", "sub", "barb", "vuvi", "king"};
    for (ObjectRef& b : sel->brokenBosses) b = world.CreateObject("Beaten Boss", panel);
    sel->runButton = world.CreateObject("Run", panel)->AddComponent<Button>();
    sel->leaderboardsButton = world.CreateObject("Leaderboards", panel)->AddComponent<Button>();
    sel->leaderboardsImage = sel->leaderboardsButton->gameObject().AddComponent<UiImage>();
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
  EXPECT_FALSE(sel->zoneLocks[3]->activeSelf());
  EXPECT_TRUE(sel->zoneLocks[4]->activeSelf());
  EXPECT_TRUE(sel->ZoneOpen(3));
  EXPECT_FALSE(sel->ZoneOpen(4));
  EXPECT_EQ(sel->currentZone, 3);
  Arrive();
  EXPECT_EQ(sel->currentIndex, 19);
  EXPECT_TRUE(sel->runButton->interactable);
  EXPECT_EQ(sel->runScene(), 21);
  sel->MoveRight();
  Arrive();
  EXPECT_EQ(sel->currentZone, 4);
  EXPECT_FALSE(sel->runButton->interactable);
  EXPECT_EQ(LevelSelection::ZoneMusic(4, sel->zonesUnlocked[4]), -1);
}

TEST_F(StoryMapTest, TheRunButtonStaysDeadOnALockedNodeOfAnOpenZone) {
  world.prefs().SetInt("LastLevel", 4);  // the map opens on a node that was never cleared
  auto sel = Build();
  Arrive();
  EXPECT_EQ(sel->currentIndex, 4);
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
  sel->moveSpeed = 100.0f * 60.0f;  // one node a frame
  Arrive();
  sel->SetTargetIndex(5);
  EXPECT_TRUE(sel->moving);
  std::vector<int> seen;
  for (int f = 0; f < 30; ++f) {
    Frames(1);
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
  for (Case c : {Case{0, 0, 0}, Case{6, 0, 6}, Case{7, 1, 7}, Case{18, 2, 18}, Case{22, 3, 22}, Case{26, 4, 26},
                 Case{30, 5, 30}, Case{31, 6, 31}, Case{32, 7, 32}, Case{37, 7, 32}, Case{42, 7, 37}, Case{43, 7, 37},
                 Case{35, -1, 0}, Case{44, -1, 0}, Case{-3, -1, 0}}) {
    SCOPED_TRACE(c.last);
    auto at = LevelSelection::ForLastLevel(c.last);
    EXPECT_EQ(at.zone, c.zone);
    if (c.zone >= 0) {
      EXPECT_EQ(at.node, c.node);
    }
  }
}

TEST_F(StoryMapTest, ABuffetLastLevelOpensTheBuffetSideWithoutCrashing) {
  world.prefs().SetInt("LastLevel", 35);
  auto sel = Build();
  EXPECT_TRUE(sel->buffet);
  EXPECT_FALSE(sel->runButton->interactable);  // no buffet scene yet
}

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
    const char* state = LevelRanks::MedalState(cases[i].rank);
    EXPECT_EQ(state == nullptr, cases[i].state == nullptr);
  }
}

TEST_F(StoryMapTest, BossArtStandsOnTheFurthestOpenNode) {
  struct Case {
    int highest, group;
  };
  for (Case c : {Case{0, 0}, Case{6, 0}, Case{7, 1}, Case{13, 2}, Case{19, 3}, Case{31, 3}, Case{32, 4}, Case{39, 0}})
    EXPECT_EQ(LevelSelection::EnemyGroup(c.highest), c.group) << c.highest;
  world.prefs().SetInt("Cleared:9", 1);
  world.prefs().SetInt("KingDefeat", 1);
  auto sel = Build();
  auto art = sel->enemy->GetComponent<UiImage>();
  EXPECT_EQ(art->picture, "sub");
  EXPECT_EQ(sel->enemy->localPosition(), (Vec2{900.0f, 40.0f}));
  EXPECT_FLOAT_EQ(art->color.a, 0.0f);  // the king beaten: no boss left to show
  EXPECT_TRUE(sel->brokenBosses[0]->activeSelf());
  EXPECT_FALSE(sel->brokenBosses[1]->activeSelf());
  EXPECT_TRUE(sel->brokenBosses[7]->activeSelf());
}

}  // namespace
}  // namespace zz::test
