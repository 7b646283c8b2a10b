/*
 * Each physics step checks for a lost launcher, then for a game over, and only then pushes the
 * missile along its nose and turns it. Both explosions share one flag, so the first to come ends
 * the missile and later calls do nothing.
 */
#include "game/bosses/homing_missile.h"

#include <cmath>

#include "engine/physics/rigidbody2d.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/enemies/explode.h"
#include "game/player/kunai.h"
#include "game/run/game_manager.h"

namespace zz {

namespace {
// Turns `from` towards `to` (degrees) by share t along the shorter way round.
float LerpAngle(float from, float to, float t) {
  // From 350 to 10 degrees: -340 + 540 = 200, minus 180 gives +20, so it turns 20 degrees forward
  // instead of 340 back.
  float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  return from + d * Clamp01(t);
}
}  // namespace

void HomingMissile::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  force = random().Range(minForce, maxForce);
  rotationSpeed = random().Range(minRotationSpeed, maxRotationSpeed);
}

void HomingMissile::FixedUpdate() {
  if (gone_) return;
  if (!boss) {
    SafeExplode();
    return;
  }
  if (gameManager && gameManager->GetGameOver()) {
    Explode();
    return;
  }
  GameObject& o = gameObject();
  if (auto body = o.GetComponent<Rigidbody2D>()) {
    // Clearing the old speed first keeps the pushes from adding up and lets the flight follow the
    // nose at once, without drifting sideways in turns.
    body->SetVelocity({0.0f, 0.0f});
    body->AddForce(RotateVector({0.0f, 1.0f}, o.rotation()) * force);
  }
  Vec2 d = targetPos - o.position();
  // atan2 measures from the x axis, but the nose points up at rotation 0: a target straight above
  // gives 90 - 90 = 0.
  angle = std::atan2(d.y, d.x) * kRadToDeg - 90.0f;
  o.SetRotation(LerpAngle(o.rotation(), angle, rotationSpeed * time().deltaTime()));
}

void HomingMissile::Explode() {
  if (gone_) return;
  gone_ = true;
  ExplodeOrRemove(gameObject(), true);
}

void HomingMissile::SafeExplode() {
  if (gone_) return;
  gone_ = true;
  ExplodeOrRemove(gameObject(), false);
}

void HomingMissile::OnTriggerEnter(const Contact& contact) {
  if (!contact.other) return;
  if (contact.other->CompareTag("Kunai")) {
    if (auto kunai = contact.other->GetComponent<Kunai>()) {
      // A kunai already used up passes through without setting the missile off.
      if (kunai->GetRemoved()) return;
      kunai->HitSomething();
    }
    SafeExplode();
  } else if (contact.other->CompareTag("Floor")) {
    SafeExplode();
  }
}

void HomingMissile::OnTriggerStay(const Contact& contact) {
  if (contact.other && contact.other->CompareTag("Floor")) SafeExplode();
}

}  // namespace zz
