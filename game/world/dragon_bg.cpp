/*
 * Alternates between a hidden wait, timed by a sequence, and a crossing, moved by Update; visible
 * tells which of the two is on. BeginWaiting opens each round, and a game over switches the whole
 * object off.
 */
#include "game/world/dragon_bg.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "game/world/bg_scroller.h"
#include "game/run/game_manager.h"

namespace zz {

void DragonBG::Start() {
  if (!sprite) sprite = gameObject().GetComponent<Sprite>();
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  BeginWaiting();
}

void DragonBG::OnEnable() {
  // Switched off while waiting (a buffet round swap) drops the wait; start a new one.
  if (started() && !visible) BeginWaiting();
}

void DragonBG::BeginWaiting() {
  // Drops a wait still pending, so two sequences never compete to reveal the dragon.
  StopAllSequences();
  StartSequence(SpawnSequence());
}

Sequence DragonBG::SpawnSequence() {
  visible = false;
  GameObject& o = gameObject();
  o.SetPosition({xRange.y, o.position().y});
  if (sprite) sprite->visible = false;
  // Sorted and floored at zero, so swapped or negative bounds still work: {14, -2} draws from 0 to
  // 14 seconds.
  float lo = std::max(0.0f, std::min(timeSpawnRange.x, timeSpawnRange.y));
  float hi = std::max(0.0f, std::max(timeSpawnRange.x, timeSpawnRange.y));
  spawnDelay = random().Range(lo, hi);
  co_await WaitSeconds{spawnDelay};
  if (sprite) sprite->visible = true;
  visible = true;
}

void DragonBG::Update() {
  if (gameManager && gameManager->GetGameOver()) {
    gameObject().SetActive(false);
    return;
  }
  if (!visible) return;
  // Without a layer the speed is 0 and the dragon stays where it entered.
  float speed = bgScroller ? bgScroller->GetScrollSpeed() : 0.0f;
  GameObject& o = gameObject();
  o.Translate({-speed * time().deltaTime(), 0.0f});
  if (o.position().x <= xRange.x) BeginWaiting();
}

}  // namespace zz
