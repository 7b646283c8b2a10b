/*
 * Moves a simple enemy sideways each frame, with an optional sine bob around the height it had at
 * Start. The signed speed is worked out once from the level speed, and gameOverSpeed replaces it
 * for as long as the game manager reports a game over.
 */
#include "game/enemies/enemy_runner.h"

#include <cmath>

#include "engine/scene/world.h"
#include "game/run/game_manager.h"
#include "game/world/setting.h"

namespace zz {

namespace {
constexpr float kTwoPi = 6.2831853f;
}

void EnemyRunner::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  if (!setting) setting = world().FindComponentWithTag<Setting>("Setting");
  // Read once: one that starts during the ball-mode speed-up keeps that pace.
  speed = -(setting ? setting->speed() : 0.0f) * speedFactor;
  baseY_ = gameObject().position().y;
}

void EnemyRunner::Update() {
  float dt = time().deltaTime();
  GameObject& o = gameObject();
  float vx = gameManager && gameManager->GetGameOver() ? gameOverSpeed : speed;
  Vec2 p = o.position();
  p.x += vx * dt;
  if (bobHeight != 0.0f) {
    // Phase counts turns, not radians, and wraps below 1 so precision holds; at bobRate 2, a 0.1 s
    // frame adds 0.2 of a turn.
    phase_ = std::fmod(phase_ + bobRate * dt, 1.0f);
    p.y = baseY_ + bobHeight * std::sin(phase_ * kTwoPi);
  }
  o.SetPosition(p);
}

}  // namespace zz
