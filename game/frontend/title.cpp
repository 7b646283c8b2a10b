/*
 * Runs the title screen on spawn timers. Start looks for the screen door, draws a random rate for
 * the flying, left and right lanes and fills each once; Update then counts the lanes up and calls
 * their spawn methods. These hand objects to Launch, which queues them in movers_, and Update
 * moves that list and destroys what leaves the area. A departing runner brings back the peekaboo
 * figure, while zadozizCounter gates the next crossing. TapToStart picks the scene and leaves.
 */
#include "game/frontend/title.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "game/run/preference_keys.h"
#include "game/run/transition.h"

namespace zz {

int Title::StartScene(const PreferenceStore& prefs) {
  return keys::Get(prefs, keys::kTutorial1Done) != 0 ? kHubScene : kFirstLevelScene;
}

float Title::DrawRate(float og) {
  // With a range of 0.5, an og of 2.0 draws between 1.5 and 2.5 seconds; the floor matters when
  // the range comes near og or exceeds it.
  return std::max(kMinSpawnRate, og + random().Range(-spawnRateRange, spawnRateRange));
}

void Title::Start() {
  if (ObjectRef holder = world().FindWithTag("Transition"))
    if (ObjectRef door = holder->child(0)) transition_ = door->GetComponent<Transition>();
  rightSpawnRate = DrawRate(ogSpawnRate);
  leftSpawnRate = DrawRate(ogSpawnRate);
  flySpawnRate = DrawRate(ogFlySpawnRate);
  FlySpawn();
  LeftSpawn();
  RightSpawn();
}

void Title::Update() {
  const float dt = time().deltaTime();
  // Stops counting once due; the runner then waits for the next side lane to fire, left being
  // tested first.
  if (zadozizCounter < zadozizTime) zadozizCounter += dt;
  flySpawnCounter += dt;
  leftSpawnCounter += dt;
  rightSpawnCounter += dt;
  if (flySpawnCounter >= flySpawnRate) {
    FlySpawn();
    flySpawnCounter = 0.0f;
    flySpawnRate = DrawRate(ogFlySpawnRate);
  }
  if (leftSpawnCounter >= leftSpawnRate) {
    LeftSpawn();
    leftSpawnCounter = 0.0f;
    leftSpawnRate = DrawRate(ogSpawnRate);
  }
  if (rightSpawnCounter >= rightSpawnRate) {
    RightSpawn();
    rightSpawnCounter = 0.0f;
    rightSpawnRate = DrawRate(ogSpawnRate);
  }

  const Vec2 centre = gameObject().position();
  bool peek = false;
  // An object on the border stays: with a half width of 14, x 14.0 is kept and 14.1 goes. Entries
  // whose object is already gone are dropped without raising peek.
  std::erase_if(movers_, [&](Mover& m) {
    if (!m.object) return true;
    Vec2 p = m.object->position() + m.velocity * dt;
    m.object->SetPosition(p);
    Vec2 d = p - centre;
    if (std::abs(d.x) <= areaHalfSize.x && std::abs(d.y) <= areaHalfSize.y) return false;
    world().Destroy(m.object);
    if (m.zadoziz) peek = true;
    return true;
  });
  if (peek) Peakaboo();
}

void Title::Launch(ObjectRef o, Vec2 v, bool zadoziz) {
  if (!o) return;
  movers_.push_back({o, v, zadoziz});
}

void Title::FlySpawn() {
  if (flyObjects.empty()) return;
  const Prefab& p = flyObjects[static_cast<size_t>(random().Range(0, static_cast<int>(flyObjects.size())))];
  Vec2 at = p.pose.position + Vec2{0.0f, random().Range(-1.5f, 1.5f)};
  Launch(world().Spawn(p, at), velocity, false);
}

void Title::SideSpawn(const Prefab& runner, const std::vector<Prefab>& objects, Vec2 v) {
  // This class never resets currentZadoziz, so a second runner depends on the ref reading empty
  // once the object is destroyed. An empty runner prefab falls through to an ordinary snack.
  if (zadozizCounter >= zadozizTime && !currentZadoziz && runner) {
    currentZadoziz = world().Spawn(runner, runner.pose.position);
    if (zadozizPeekaboo)
      if (auto anim = zadozizPeekaboo->GetComponent<Animator>()) anim->Play("Disappear");
    zadozizCounter = 0.0f;
    zadozizTime = random().Range(minZadoziz, maxZadoziz);
    Launch(currentZadoziz, v, true);
    world().trace().Emit("title-runner");
    return;
  }
  if (objects.empty()) return;
  const Prefab& p = objects[static_cast<size_t>(random().Range(0, static_cast<int>(objects.size())))];
  Launch(world().Spawn(p, p.pose.position), v, false);
}

void Title::LeftSpawn() { SideSpawn(leftZadoziz, leftTitleObjects, velocity); }
void Title::RightSpawn() { SideSpawn(rightZadoziz, rightTitleObjects, {-velocity.x, 0.0f}); }

void Title::Peakaboo() {
  if (!zadozizPeekaboo) return;
  zadozizPeekaboo->SetActive(true);
  if (auto anim = zadozizPeekaboo->GetComponent<Animator>()) anim->Play("Appear", true);
  world().trace().Emit("peekaboo");
}

void Title::TapToStart() {
  if (startButton) {
    if (!startButton->interactable) return;
    // Disabled before the scene change begins, so a second tap returns above.
    startButton->interactable = false;
  }
  int scene = StartScene(prefs());
  world().trace().Emit("start", {{"scene", scene}});
  if (transition_)
    transition_->NextScene(scene);
  else
    world().LoadScene(scene);
}

}  // namespace zz
