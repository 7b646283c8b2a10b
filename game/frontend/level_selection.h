#pragma once
// The story map panel: eight zones side by side, each a path of level nodes. A tap on an open node
// walks the map figure there node by node; standing on an open node of an open zone, the run button
// plays that node's level through the screen door. The arrows scroll one zone at a time. Which nodes
// and zones are open comes from the store ("Cleared:" + level, "Zone" + n + "Unlocked"); "LastLevel"
// decides where the map opens.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/prefab.h"
#include "engine/ui/button.h"
#include "game/run/run_ports.h"

namespace zz {

class LevelButton;
class Transition;
class UiImage;
class LeaderboardControl;
class Animator;

class LevelSelection : public Component {
 public:
  static constexpr int kZones = 8;
  static constexpr int kSmokeSound = 55;

  int buffetSceneIndex = 45;
  int currentZone = 0;
  std::vector<int> zoneFirstLevelIndices{0, 7, 13, 19, 23, 27, 31, 32};
  std::vector<int> zoneLastLevelIndices{6, 12, 18, 22, 26, 30, 31, 37};
  float moveSpeed = 600.0f;    // canvas units per second
  float scrollSpeed = 4000.0f;
  float spaceBetweenZones = 1920.0f;
  Vec2 nodeOffset{0.0f, 70.0f};
  Vec2 enemyOffset{0.0f, 40.0f};
  Vec2 greyOffset{0.0f, 120.0f};  // where the boss art hovers in Vuvi's zones
  std::array<ObjectRef, 8> brokenBosses{};     // each beaten boss, beside its node
  std::array<ObjectRef, 3> aliveGreyBosses{};  // the grey rematches still to beat
  ObjectRef normalMap, buffetMap;
  Ref<Button> storyButton, buffetButton;
  bool buffet = false;
  int lastIndex = 0;
  ObjectRef locksContainer;
  Prefab levelLock;
  ObjectRef buttonsContainer;
  std::vector<Ref<Button>> selectButtons;
  std::vector<Ref<LevelButton>> levelButtons;
  std::vector<Vec2> levelPos;
  bool moving = false, disappeared = false, atLoc = false, bgmChecked = false;
  Ref<OptionsControl> options;
  Ref<Transition> transition;
  ObjectRef enemy;  // boss art on the furthest open node
  // Its animation set per group of nodes.
  std::string mapTruck, mapSub, mapBarb, mapVuvi, mapKing;
  Ref<Button> runButton;
  ObjectRef zadozizSelect;
  Ref<Animator> figureAnim;
  std::string walkState = "Ninja";
  std::vector<std::string> zadozizOutfits;  // animation set per outfit number
  int outfitIndex = 0;
  int currentIndex = 0, nextIndex = 0, targetIndex = 0;
  Vec2 targetPos;
  Ref<Button> leftButton, rightButton, backButton;
  // The leaderboards button: live only while signed in to the games service (none yet: signed out).
  Ref<Button> leaderboardsButton;
  Ref<UiImage> leaderboardsImage;
  Color loggedInColor = Color::White();
  Color loggedOffColor{0.55f, 0.55f, 0.6f, 1.0f};
  bool loggedIn = false;
  Ref<LeaderboardControl> leaderboards;  // tag "Leaderboard Manager"
  std::array<ObjectRef, 8> zoneLocks{};  // entry z: the lock overlay of zone z (0 has none)
  std::array<bool, 8> zonesUnlocked{};
  ObjectRef donutCounter;
  Prefab smokeUI;  // the puff the figure vanishes and reappears in
  // Called when the figure stands on the node he was sent to, with the run button live or not.
  std::function<void()> onArrived;
  // Given the scene the run button plays; true when it takes the player there itself (the travel map).
  std::function<bool(int scene)> onRun;

  // Zone and node the map opens on for a "LastLevel" value; zone -1 means the buffet map.
  struct Opening {
    int zone;
    int node;
  };
  static Opening ForLastLevel(int lastLevel);
  // Boss art group of the furthest open node: 0 truck, 1 submarine, 2 barbarian, 3 Vuvi, 4 king.
  static int EnemyGroup(int highestIndex);
  const std::string& EnemySet(int highestIndex) const;
  // Music of a zone on the map: -1 is silence.
  static int ZoneMusic(int zone, bool open);

  void SetTargetIndex(int index);
  // Refreshes the leaderboards button from the sign-in state.
  void CheckLoggedIn();
  // The button's action: the service's leaderboards, only while signed in and the service is there.
  void ShowLeaderboards();
  void MoveLeft();
  void MoveRight();
  void SwitchToBuffet();
  void SwitchToNorm();
  void RunButtonEnable(bool enable);
  void OpenScene(int scene);

  bool NodeOpen(int node) const;
  bool ZoneOpen(int zone) const;
  bool InZone(int node, int zone) const;
  int runScene() const { return runScene_; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Init();
  void LoadZones();
  void LoadButtons();
  void CheckZone(bool resetPos);
  void LoadLastIndex();
  void ChooseEnemy(int highestIndex);
  void Move(float dt);
  void MoveNormalMap(float dt);
  void ChooseNextDestination();
  void SetRunButton(int scene);
  void ZoneArrowCheck();
  void ToggleArrows(bool leftOn, bool rightOn);
  void ToggleButtons(bool active);
  void CheckBGM();
  void Disappear(bool disappear);
  Vec2 FigurePos() const;
  void PlaceFigure(Vec2 p);
  void PlaceMap(Vec2 p);
  Vec2 MapPos() const;
  Vec2 ZonePos() const { return {-spaceBetweenZones * static_cast<float>(currentZone), 0.0f}; }

  int runScene_ = -1;
  bool loaded_ = false;
};

}  // namespace zz
