/*
 * Each frame checks for a lost submarine, then drifts, then runs the fuse if Detonate has lit it.
 * The fuse ends in Explode, while a kunai, the ball or a lost submarine leads to SafeExplode; a
 * shared flag lets only the first of them act.
 */
#include "game/bosses/mine.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/enemies/explode.h"
#include "game/player/kunai.h"
#include "game/run/game_manager.h"
#include "game/run/run_ports.h"

namespace zz {

void Mine::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  if (!player) player = world().FindWithTag("Player");
  // Read once, so later changes of the scroll speed do not reach this mine; without a setting the
  // default stays.
  if (auto s = world().FindComponentWithTag<SceneryControl>("Setting")) xSpeed = s->speed();
  targetY = random().Range(minY, maxY);
}

void Mine::Update() {
  if (gone_) return;
  if (!boss) {
    SafeExplode();
    return;
  }
  float dt = time().deltaTime();
  if (gameManager && gameManager->GetGameOver()) gameOverSeen_ = true;
  // The flag is never cleared, so the mine stays put even after a revive, though a lit fuse burns
  // on.
  if (!gameOverSeen_) gameObject().Translate({-xSpeed * dt, 0.0f});
  if (gameObject().position().x < -25.0f) {
    world().Destroy(object());
    return;
  }
  if (!detonating) return;
  detonateCounter += dt;
  if (detonateCounter > detonateTime) Explode();
}

void Mine::Detonate() {
  // Entering the ring again must not restart the animation or lengthen the fuse.
  if (detonating) return;
  detonating = true;
  detonateTime = delay;
  if (auto a = gameObject().GetComponent<Animator>()) {
    a->Play("WaterMineExplode", true);
    // A clip of 0.5 seconds gives a fuse of 0.7; without an animator it is the delay alone.
    detonateTime = a->StateLength() + delay;
  }
}

void Mine::Explode() {
  if (gone_) return;
  gone_ = true;
  ExplodeOrRemove(gameObject(), true);
}

void Mine::SafeExplode() {
  if (gone_) return;
  gone_ = true;
  ExplodeOrRemove(gameObject(), false);
}

void Mine::OnTriggerEnter(const Contact& contact) {
  if (gone_ || !contact.other) return;
  GameObject& other = *contact.other;
  if (other.CompareTag("Kunai")) {
    if (auto k = other.GetComponent<Kunai>()) {
      if (k->GetRemoved()) return;
      k->HitSomething();
    }
    SafeExplode();
  } else if (other.CompareTag("Player")) {
    // A player who is not in ball mode sets off nothing by this touch.
    if (auto p = other.GetComponent<RunPlayerControl>(); p && p->InBallMode()) SafeExplode();
  }
}

}  // namespace zz
