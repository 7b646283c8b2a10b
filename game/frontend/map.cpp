/*
 * Plays one trip per enabling: OnEnable resets the counters and places figure, markers and map for
 * currLevel, so currLevel must be set before the object is enabled. Update waits for delayTime,
 * then moves all three towards their targets and fades in fadeInObjs. Arrival is an exact match of
 * positions, which then shows the prompts. Positions come from levelPos, filled from the children
 * of levelSpots.
 */
#include "game/frontend/map.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_graphic.h"
#include "game/frontend/anchored.h"
#include "game/run/transition.h"

namespace zz {

using frontend::Place;
using frontend::PlaceOf;
using frontend::Show;

namespace {
void Tint(const ObjectRef& o, float alpha) {
  if (!o) return;
  for (auto& g : o->GetComponents<UiGraphic>()) g->color.a = alpha;
}
}  // namespace

Vec2 Map::AreaOf(int level) const {
  if (level <= 5) return darorov;
  if (level <= 11) return rovavov;
  if (level <= 17) return ravuzerurar;
  return vuviPos;
}

// The borders match those of AreaOf, so marker and map area change together: level 11 still gives
// 1, level 12 gives 2.
int Map::EnemyOf(int level) {
  if (level <= 5) return 0;
  if (level <= 11) return 1;
  if (level <= 17) return 2;
  return 3;
}

bool Map::MarkerLeaves(int level) { return level == 4 || level == 10 || level == 16 || level == 24; }
bool Map::MapPans(int level) { return level == 4 || level == 9 || level == 14; }

// Clamping lets callers ask for the spot before the first or after the last: at level 0, Spot(-1)
// gives the first one.
Vec2 Map::Spot(int i) const {
  if (levelPos.empty()) return {};
  return levelPos[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(levelPos.size()) - 1))];
}

void Map::SetLocations() {
  levelPos.clear();
  if (!levelSpots) return;
  for (const ObjectRef& c : levelSpots->children()) levelPos.push_back(PlaceOf(c));
}

void Map::Awake() { SetLocations(); }

void Map::Start() {
  if (!transition) transition = world().FindComponentWithTag<Transition>("Screendoor");
}

void Map::OnEnable() {
  if (levelPos.empty()) SetLocations();
  for (const ObjectRef& o : fadeInObjs) Tint(o, 0.0f);
  delayCounter = 0.0f;
  fadeCounter = 0.0f;
  fadeIn = true;
  mapMoveDone = false;
  moving = true;
  Show(skipButton, false);
  Show(continueText, false);
  Place(truck, Spot(1));
  Place(sub, Spot(5) + subOffset);
  Place(barb, Spot(10));
  CheckMapPos();
  // Must come before the last Place below, since it chooses the currEnemy that is moved to the
  // level's spot.
  CheckEnemy();
  Place(zadoziz, Spot(currLevel - 1));
  Place(currEnemy, Spot(currLevel) + (currEnemy == sub ? subOffset : Vec2{}));
  world().trace().Emit("travel", {{"level", currLevel}});
}

void Map::OnDisable() {
  moving = false;
  Show(skipButton, false);
  Show(continueText, false);
}

void Map::CheckMapPos() {
  if (currLevel < 0) {
    world().log().Warning("Map Bug");
    return;
  }
  targetPos = AreaOf(currLevel);
  // On most levels the map jumps straight to its area. On 4, 9 and 14 only targetPos is set, and
  // MoveMap slides it there.
  if (!MapPans(currLevel)) Place(object(), targetPos);
}

void Map::CheckEnemy() {
  const ObjectRef markers[4] = {truck, sub, barb, vuvi};
  const int mine = EnemyOf(std::max(currLevel, 0));
  for (int i = 0; i < 4; ++i) Show(markers[i], i == mine);
  currEnemy = markers[mine];
}

// At level 3 the marker heads for spot 4; at level 4 it stays on spot 4's height and runs 100 to
// the right by default. The sub adds its own offset to either.
Vec2 Map::MarkerTarget() const {
  Vec2 t = MarkerLeaves(currLevel) ? Spot(currLevel) + Vec2{runOff, 0.0f} : Spot(currLevel + 1);
  return currEnemy == sub ? t + subOffset : t;
}

bool Map::arrived() const { return zadoziz && PlaceOf(zadoziz) == Spot(currLevel); }

void Map::Update() {
  const float dt = time().deltaTime();
  if (delayCounter < delayTime) {
    delayCounter += dt;
  } else {
    if (moving) {
      Move(dt);
      MoveMap(dt);
    }
    if (fadeIn) FadeIn(dt);
  }
  if (!mapMoveDone) CheckMapPos();
}

void Map::Move(float dt) {
  Place(zadoziz, MoveTowards(PlaceOf(zadoziz), Spot(currLevel), moveSpeed * dt));
  Place(currEnemy, MoveTowards(PlaceOf(currEnemy), MarkerTarget(), moveSpeed * dt));
  if (arrived()) {
    Show(skipButton, true);
    Show(continueText, true);
  }
}

void Map::MoveMap(float dt) { Place(object(), MoveTowards(PlaceOf(object()), targetPos, mapSpeed * dt)); }

void Map::FadeIn(float dt) {
  const float t = Progress(fadeCounter, fadeTime);
  for (const ObjectRef& o : fadeInObjs) Tint(o, Clamp01(t));
  // The counter runs past fadeTime before fadeIn clears, so the last Tint is made with the fade
  // complete.
  if (fadeCounter <= fadeTime)
    fadeCounter += dt;
  else
    fadeIn = false;
}

void Map::MoveOn() {
  const int scene = SceneFor(currLevel);
  world().trace().Emit("travel-on", {{"scene", scene}});
  if (transition)
    transition->NextScene(scene);
  else
    world().LoadScene(scene);
}

// The spots are read again first, because the Spot calls below depend on them.
void Map::Reset() {
  SetLocations();
  Place(zadoziz, Spot(0));
  Place(truck, Spot(1));
  Place(sub, Spot(4) + Vec2{runOff, 0.0f});
  Place(barb, Spot(10));
  Place(object(), darorov);
  currLevel = 0;
}

}  // namespace zz
