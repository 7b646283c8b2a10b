#include "game/enemies/enemy_death.h"

#include "engine/scene/world.h"
#include "game/run/game_manager.h"
#include "game/world/setting.h"

namespace zz {

void EnemyDeath::Start() {
  ObjectRef g = world().FindWithTag("Game Manager");
  active = static_cast<bool>(g);
  if (!active) return;
  gameManager = g->GetComponent<GameManager>();
  if (!setting) setting = world().FindComponentWithTag<Setting>("Setting");
  rb_ = gameObject().GetComponent<Rigidbody2D>();
  Move(setting ? setting->speed() : 0.0f);
}

void EnemyDeath::Update() {
  if (!active) return;
  // The ground's own speed, not the level's: they keep still on it while it slows or stops.
  Move(setting ? setting->GetCurrSpeed() : 0.0f);
}

void EnemyDeath::Move(float speed) {
  xSpeed = -speed;
  if (rb_) {
    rb_->SetVelocity({xSpeed, 0.0f});
  } else {
    gameObject().Translate({xSpeed * time().deltaTime(), 0.0f});
  }
}

void EnemyDeath::OnTriggerExit(const Contact& contact) {
  if (contact.other && contact.other->CompareTag("Game Manager")) world().Destroy(object());
}

}  // namespace zz
