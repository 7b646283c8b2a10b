/*
 * Runs two movements that Update advances side by side: the figure walking over nodes and the map
 * sliding to currentZone. SetTargetIndex clears runScene_ and sets the target; Move then steps
 * currentIndex towards it and readies the run button on arrival, while MoveNormalMap slides until
 * atLoc is set. Start fills the node lists first, because selectButtons, levelButtons and levelPos
 * share one index per node and the later steps read them. The buffet flag stops the figure, hides
 * the arrows and keeps the run button shown.
 */
#include "game/frontend/level_selection.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/frontend/anchored.h"
#include "game/frontend/level_button.h"
#include "game/frontend/vazuz_iro_zazez.h"
#include "game/run/preference_keys.h"
#include "game/run/transition.h"
#include "game/social/social_ports.h"

namespace zz {

using frontend::Place;
using frontend::PlaceOf;
using frontend::Show;

namespace {
void ShowButton(const Ref<Button>& b, bool on) {
  if (b) b->gameObject().SetActive(on);
}
}  // namespace

// The ranges follow the zone tables, so the node lies in the zone returned with it. Values 37 to
// 42 shift down by 5, so 40 opens zone 7 at node 35, and 43 shares node 37 with 42. Anything else,
// such as 33 to 36 or a negative value, gives zone -1.
LevelSelection::Opening LevelSelection::ForLastLevel(int v) {
  if (v >= 0 && v <= 6) return {0, v};
  if (v >= 7 && v <= 12) return {1, v};
  if (v >= 13 && v <= 18) return {2, v};
  if (v >= 19 && v <= 22) return {3, v};
  if (v >= 23 && v <= 26) return {4, v};
  if (v >= 27 && v <= 30) return {5, v};
  if (v == 31) return {6, 31};
  if (v == 32) return {7, 32};
  if (v >= 37 && v <= 42) return {7, v - 5};
  if (v == 43) return {7, 37};
  return {-1, 0};
}

int LevelSelection::EnemyGroup(int h) {
  if (h <= 6) return 0;
  if (h <= 12) return 1;
  if (h <= 18) return 2;
  if (h <= 31) return 3;
  if (h <= 38) return 4;
  return 0;
}

// Zone 0 has its track whether open or not; zones 1 to 7 play theirs only when open, so zone 2
// gives 5 when open and -1 when locked.
int LevelSelection::ZoneMusic(int zone, bool open) {
  static constexpr int kTracks[kZones] = {1, 2, 5, 1, 2, 5, 9, 11};
  if (zone == 0) return 1;
  if (zone >= 1 && zone < kZones) return open ? kTracks[zone] : -1;
  if (zone == 8 || zone == 9) return -1;
  return 1;
}

// The store is asked by the button's levelIndex, not by the node number. A node out of range or
// without a LevelButton counts as closed.
bool LevelSelection::NodeOpen(int node) const {
  if (node < 0 || node >= static_cast<int>(levelButtons.size()) || !levelButtons[static_cast<size_t>(node)])
    return false;
  return prefs().GetInt(keys::Cleared(levelButtons[static_cast<size_t>(node)]->levelIndex), keys::kClearedDefault) != 0;
}

bool LevelSelection::InZone(int node, int zone) const {
  if (zone < 0 || zone >= static_cast<int>(zoneFirstLevelIndices.size()) ||
      zone >= static_cast<int>(zoneLastLevelIndices.size()))
    return false;
  return node >= zoneFirstLevelIndices[static_cast<size_t>(zone)] && node <= zoneLastLevelIndices[static_cast<size_t>(zone)];
}

// Store keys count zones from one, so zone 0 reads ZoneUnlocked(1). This reads the store at each
// call, while zonesUnlocked keeps what LoadZones saw.
bool LevelSelection::ZoneOpen(int zone) const {
  return zone >= 0 && zone < kZones && prefs().GetInt(keys::ZoneUnlocked(zone + 1), keys::kZoneUnlockedDefault) != 0;
}

// Init writes the flags of the first zone and levels before LoadZones and LoadButtons read them,
// and LoadLastIndex comes last because it clamps to the positions LoadButtons collected.
void LevelSelection::Start() {
  Init();
  LoadZones();
  LoadButtons();
  CheckZone(true);
  LoadLastIndex();
}

void LevelSelection::Init() {
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
  if (!transition) transition = world().FindComponentWithTag<Transition>("Screendoor");
  if (!donutCounter) donutCounter = world().FindWithTag("DonutCounter");
  if (!figureAnim && zadozizSelect) figureAnim = zadozizSelect->GetComponent<Animator>();
  if (!leaderboards) leaderboards = world().FindComponentWithTag<LeaderboardControl>("Leaderboard Manager");
  CheckLoggedIn();
  prefs().SetInt(keys::ZoneUnlocked(1), 1);
  prefs().SetInt(keys::Cleared(0), 1);
  prefs().SetInt(keys::Cleared(1), 1);
  prefs().Save();
}

void LevelSelection::LoadZones() {
  zonesUnlocked[0] = true;
  for (int z = 1; z < kZones; ++z) {
    zonesUnlocked[static_cast<size_t>(z)] = prefs().GetInt(keys::ZoneUnlocked(z + 1), 0) == 1;
    Show(zoneLocks[static_cast<size_t>(z)], !zonesUnlocked[static_cast<size_t>(z)]);
  }
}

void LevelSelection::LoadButtons() {
  selectButtons.clear();
  levelButtons.clear();
  levelPos.clear();
  if (!buttonsContainer) return;
  int highest = 0;
  const auto& nodes = buttonsContainer->children();
  for (size_t i = 0; i < nodes.size(); ++i) {
    ObjectRef node = nodes[i];
    auto lb = node ? node->GetComponent<LevelButton>() : Ref<LevelButton>{};
    Ref<Button> select = lb ? lb->levelButton : Ref<Button>{};
    // Null entries are pushed too, so the three lists keep the child's index even where a child
    // has no LevelButton. NodeOpen below already needs this node's entry.
    selectButtons.push_back(select);
    levelButtons.push_back(lb);
    levelPos.push_back(PlaceOf(node));
    if (lb) {
      lb->levelSelection = SelfAs<LevelSelection>();
      lb->SetButtonIndex(static_cast<int>(i));
    }
    if (NodeOpen(static_cast<int>(i))) {
      // Ends as the last open node, not a count: with nodes 0, 1 and 5 open it is 5.
      highest = static_cast<int>(i);
      if (select) select->interactable = true;
    } else {
      if (select) select->interactable = false;
      if (levelLock && locksContainer) {
        ObjectRef lock = world().Spawn(levelLock, locksContainer);
        Place(lock, PlaceOf(node));
      }
    }
  }
  loaded_ = true;
  ChooseEnemy(highest);
}

const std::string& LevelSelection::EnemySet(int h) const {
  const std::string* sets[] = {&mapTruck, &mapSub, &mapBarb, &mapVuvi, &mapKing};
  return *sets[EnemyGroup(h)];
}

// The boss art follows from h, the furthest open node, and the king flag. With h at 24 the first
// grey boss is gone and the other two still show, while the first four broken bosses are shown.
void LevelSelection::ChooseEnemy(int h) {
  if (keys::Get(prefs(), keys::kVuviDefeat) != 0) prefs().SetInt(keys::ZoneUnlocked(8), 1);
  const bool kingBeaten = keys::Get(prefs(), keys::kKingDefeat) != 0;
  if (enemy && h >= 0 && h < static_cast<int>(levelPos.size())) {
    // Vuvi hovers over the grey rematches' zones, clear of the grey boss waiting on its node.
    const bool vuvi = EnemyGroup(h) == 3;
    Place(enemy, levelPos[static_cast<size_t>(h)] + (vuvi ? greyOffset : enemyOffset) + nodeOffset);
    if (auto a = enemy->GetComponent<Animator>(); a && !EnemySet(h).empty()) a->SetSet(EnemySet(h));
    if (auto img = enemy->GetComponent<UiImage>()) img->color = kingBeaten ? Color{1, 1, 1, 0} : Color::White();
  }
  const bool alive[3] = {h < 23, h < 27, h <= 30};
  for (size_t i = 0; i < aliveGreyBosses.size(); ++i) Show(aliveGreyBosses[i], alive[i]);
  const bool shown[8] = {h > 6, h > 12, h > 18, h > 22, h > 26, h > 30, h >= 32, kingBeaten};
  for (size_t i = 0; i < brokenBosses.size(); ++i) Show(brokenBosses[i], shown[i]);
}

// Callers may step currentZone past either end; the clamp brings it back. Clearing atLoc makes
// MoveNormalMap slide again. With resetPos an open zone sends the figure to its first node, while
// a locked zone leaves his target alone.
void LevelSelection::CheckZone(bool resetPos) {
  const int last = std::max(0, static_cast<int>(zoneFirstLevelIndices.size()) - 1);
  currentZone = std::clamp(currentZone, 0, last);
  atLoc = false;
  const bool open = ZoneOpen(currentZone);
  if (runButton) runButton->interactable = open;
  ZoneArrowCheck();
  if (open && resetPos && !zoneFirstLevelIndices.empty())
    SetTargetIndex(zoneFirstLevelIndices[static_cast<size_t>(currentZone)]);
}

void LevelSelection::LoadLastIndex() {
  lastIndex = keys::Get(prefs(), keys::kLastLevel);
  Opening at = ForLastLevel(lastIndex);
  buffet = at.zone < 0;
  if (!buffet) {
    currentZone = at.zone;
    lastIndex = std::clamp(at.node, 0, std::max(0, static_cast<int>(levelPos.size()) - 1));
  } else {
    lastIndex = 0;
  }
  // This aims the figure at the zone's first node; the story branch below then overrules it with
  // the remembered node and places map and figure there without a walk.
  CheckZone(true);
  if (buffet) {
    SwitchToBuffet();
  } else {
    SwitchToNorm();
    PlaceMap(ZonePos());
    // Set before SetRunButton, which judges currentIndex. That call also fills runScene_, and a
    // scene of 0 or more keeps Move from reporting the opening position as an arrival.
    currentIndex = nextIndex = targetIndex = lastIndex;
    if (!levelButtons.empty() && levelButtons[static_cast<size_t>(lastIndex)])
      SetRunButton(levelButtons[static_cast<size_t>(lastIndex)]->sceneIndex);
    if (!levelPos.empty()) {
      targetPos = levelPos[static_cast<size_t>(lastIndex)] + nodeOffset;
      PlaceFigure(targetPos);
    }
    moving = false;
  }
  CheckBGM();
}

// A runScene_ of -1 tells Move that an arrival is still to be reported, even if the target is the
// node he stands on. The old click action goes at once, so the run button cannot start the
// previous node's scene during the walk.
void LevelSelection::SetTargetIndex(int index) {
  if (levelPos.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(levelPos.size()) - 1);
  if (figureAnim) figureAnim->Play(walkState);
  runScene_ = -1;
  if (runButton) runButton->onClick.RemoveAllListeners();
  moving = index != targetIndex;
  targetIndex = index;
  ChooseNextDestination();
  ToggleButtons(false);
}

// Goes one node at a time: from 3 to 6 the next stop is 4, so he follows the path rather than
// cutting across.
void LevelSelection::ChooseNextDestination() {
  if (levelPos.empty()) return;
  if (currentIndex < targetIndex)
    nextIndex = currentIndex + 1;
  else if (currentIndex > targetIndex)
    nextIndex = currentIndex - 1;
  else
    nextIndex = currentIndex;
  targetPos = levelPos[static_cast<size_t>(nextIndex)] + nodeOffset;
}

void LevelSelection::Update() {
  const float dt = time().deltaTime();
  if (!buffet) Move(dt);
  if (!atLoc) MoveNormalMap(dt);
}

void LevelSelection::Move(float dt) {
  if (levelPos.empty() || !zadozizSelect) return;
  // The exact comparison needs MoveTowards to land on targetPos itself. Reaching a stop brings
  // currentIndex up to it and picks the next one.
  if (FigurePos() == targetPos) {
    currentIndex = nextIndex;
    ChooseNextDestination();
  }
  // Hidden in smoke he crosses the map at once.
  PlaceFigure(disappeared ? targetPos : MoveTowards(FigurePos(), targetPos, moveSpeed * dt));
  Vec2 s = zadozizSelect->localScale();
  zadozizSelect->SetLocalScale({targetIndex < currentIndex ? -std::abs(s.x) : std::abs(s.x), s.y});
  // Once SetRunButton has stored a scene, the runScene_ test keeps this from repeating. It comes
  // before ToggleButtons, which outside the buffet shows the run button only if it is
  // interactable.
  if (currentIndex == targetIndex && FigurePos() == targetPos && runScene_ < 0) {
    auto lb = levelButtons[static_cast<size_t>(currentIndex)];
    if (lb) SetRunButton(lb->sceneIndex);
    if (figureAnim) figureAnim->Play("Celebrate");
    ToggleButtons(true);
    if (onArrived) onArrived();
  }
}

// With the default values zone 2 lies at x -3840, and sliding by one zone takes about half a
// second, with the story map's buttons hidden. When the map stops they return only if the figure
// already stands on his target; otherwise Move brings them back.
void LevelSelection::MoveNormalMap(float dt) {
  if (MapPos().x == ZonePos().x) {
    atLoc = true;
    if (moving && disappeared) Disappear(false);
    ToggleButtons(currentIndex == targetIndex);
    return;
  }
  PlaceMap(MoveTowards(MapPos(), ZonePos(), scrollSpeed * dt));
  ToggleButtons(false);
  if (moving && !disappeared) {
    // He leaves the zone he stood in: he vanishes in smoke and turns up where the map stops.
    if (!InZone(currentIndex, currentZone)) Disappear(true);
  }
  CheckBGM();
}

// Only the image is switched off: the figure stays active, so Move can go on placing him. Smoke
// rises both where he leaves and where he comes back.
void LevelSelection::Disappear(bool disappear) {
  if (zadozizSelect) {
    if (auto img = zadozizSelect->GetComponent<UiImage>()) img->SetEnabled(!disappear);
    if (smokeUI && normalMap && !buffet) Place(world().Spawn(smokeUI, normalMap), PlaceOf(zadozizSelect));
  }
  if (runButton && runButton->interactable && options) options->PlaySound(kSmokeSound, false, 0.0f);
  disappeared = disappear;
}

void LevelSelection::SetRunButton(int scene) {
  runScene_ = scene;
  if (runButton) {
    runButton->onClick.RemoveAllListeners();
    Ref<LevelSelection> me = SelfAs<LevelSelection>();
    runButton->onClick.AddListener([me, scene] {
      if (me) me->OpenScene(scene);
    });
    // Playable only on an open node of an open zone.
    runButton->interactable =
        buffet || (ZoneOpen(currentZone) && NodeOpen(currentIndex) && InZone(currentIndex, currentZone));
  }
}

void LevelSelection::RunButtonEnable(bool enable) {
  if (runButton) runButton->interactable = enable;
}

void LevelSelection::OpenScene(int scene) {
  world().trace().Emit("map-run", {{"scene", scene}});
  if (onRun && onRun(scene)) return;
  if (transition)
    transition->NextScene(scene);
  else
    world().LoadScene(scene);
}

void LevelSelection::MoveLeft() {
  --currentZone;
  CheckZone(true);
  bgmChecked = false;
}

void LevelSelection::MoveRight() {
  ++currentZone;
  CheckZone(true);
  bgmChecked = false;
}

void LevelSelection::ZoneArrowCheck() {
  const int zones = static_cast<int>(zoneFirstLevelIndices.size());
  if (currentZone == 0)
    ToggleArrows(false, zones > 1);
  else if (currentZone + 1 >= zones)
    ToggleArrows(true, false);
  else
    ToggleArrows(true, true);
}

// An arrow that is off turns transparent and hides its children but is not deactivated here;
// ToggleButtons governs whether its object is active.
void LevelSelection::ToggleArrows(bool leftOn, bool rightOn) {
  auto set = [](const Ref<Button>& b, bool on) {
    if (!b) return;
    b->interactable = on;
    if (auto img = b->gameObject().GetComponent<UiImage>()) img->color = on ? Color::White() : Color{1, 1, 1, 0};
    for (const ObjectRef& c : b->gameObject().children()) Show(c, on);
  };
  set(leftButton, leftOn && !buffet);
  set(rightButton, rightOn && !buffet);
}

void LevelSelection::ToggleButtons(bool active) {
  ShowButton(backButton, active);
  ShowButton(storyButton, active);
  ShowButton(buffetButton, active);
  ShowButton(leftButton, active && !buffet);
  ShowButton(rightButton, active && !buffet);
  // In the buffet the run button stays shown even when active is false.
  if (runButton)
    ShowButton(runButton, (runButton->interactable && active && currentZone < kZones) || buffet);
}

// bgmChecked holds SetFade to one call until something such as a zone change clears it. The bound
// test keeps a zone past the end from indexing zonesUnlocked.
void LevelSelection::CheckBGM() {
  if (bgmChecked) return;
  int track = buffet ? 1 : ZoneMusic(currentZone, currentZone < kZones && zonesUnlocked[static_cast<size_t>(currentZone)]);
  if (options) options->SetFade(track, false, false);
  bgmChecked = true;
}

void LevelSelection::SwitchToBuffet() {
  buffet = true;
  Show(normalMap, false);
  Show(buffetMap, true);
  if (buffetButton) buffetButton->interactable = false;
  if (storyButton) storyButton->interactable = true;
  SetRunButton(buffetSceneIndex);
  // SetRunButton makes the button interactable whenever buffet is set, so this test must follow
  // it.
  if (runButton) runButton->interactable = world().HasScene(buffetSceneIndex);
  ToggleArrows(false, false);
  ToggleButtons(true);
  bgmChecked = false;
  CheckBGM();
}

void LevelSelection::SwitchToNorm() {
  // The buffet map arrives with the buffet mode; until then its switch stays off.
  if (buffetButton) buffetButton->interactable = world().HasScene(buffetSceneIndex);
  // Cleared before ZoneArrowCheck, since ToggleArrows keeps the arrows off while buffet is set.
  // CheckZone(false) at the end refreshes the zone but keeps the figure's target.
  buffet = false;
  Show(buffetMap, false);
  if (storyButton) storyButton->interactable = false;
  if (!loaded_) LoadButtons();
  Show(normalMap, true);
  ZoneArrowCheck();
  bgmChecked = false;
  CheckBGM();
  CheckZone(false);
}

void LevelSelection::OnEnable() {
  // The figure wears what the hub's Zadoziz wears now: the wardrobe may have changed it since the start.
  if (auto hub = world().FindComponentWithTag<VazuzIroZazez>("Player")) outfitIndex = hub->GetOutfitIndex();
  if (figureAnim && !zadozizOutfits.empty()) {
    size_t o = outfitIndex >= 0 && outfitIndex < static_cast<int>(zadozizOutfits.size()) ? static_cast<size_t>(outfitIndex) : 0;
    figureAnim->SetSet(zadozizOutfits[o]);
    figureAnim->Play("Celebrate");
  }
  Show(donutCounter, false);
  bgmChecked = false;
  // Before Start has run, zonesUnlocked is not filled and later zones would pass for locked;
  // LoadLastIndex picks the track then.
  if (started()) CheckBGM();
}

void LevelSelection::CheckLoggedIn() {
  if (leaderboardsButton) {
    leaderboardsButton->interactable = loggedIn;
    Ref<LevelSelection> self = SelfAs<LevelSelection>();
    // The click action is replaced, never stacked, however often the state is refreshed.
    leaderboardsButton->onClick.RemoveAllListeners();
    leaderboardsButton->onClick.AddListener([self] {
      if (self) self->ShowLeaderboards();
    });
  }
  if (leaderboardsImage) leaderboardsImage->color = loggedIn ? loggedInColor : loggedOffColor;
}

// Checks the sign-in again at the click; the trace is written either way, with shown false when
// nothing opened.
void LevelSelection::ShowLeaderboards() {
  const bool shown = loggedIn && leaderboards;
  if (shown) leaderboards->ShowLeaderboards();
  world().trace().Emit("leaderboards", {{"shown", shown}});
}

void LevelSelection::OnDisable() { Show(donutCounter, true); }

Vec2 LevelSelection::FigurePos() const { return PlaceOf(zadozizSelect); }
void LevelSelection::PlaceFigure(Vec2 p) { Place(zadozizSelect, p); }
Vec2 LevelSelection::MapPos() const { return PlaceOf(normalMap); }
void LevelSelection::PlaceMap(Vec2 p) { Place(normalMap, p); }

}  // namespace zz
