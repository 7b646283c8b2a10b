/*
 * Start launches the arrow once and physics carries it from there. MoveWithBG stays off in flight
 * and comes on when the arrow sticks in the floor, so the two never move it together.
 */
#include "game/bosses/arrow.h"

#include <cmath>

#include "engine/physics/rigidbody2d.h"
#include "engine/scene/world.h"
#include "game/player/kunai.h"
#include "game/run/game_manager.h"
#include "game/world/move_with_bg.h"

namespace zz {

void Arrow::Start() {
  if (auto body = gameObject().GetComponent<Rigidbody2D>()) body->SetVelocity(direction * speed);
  // The default direction (-1, 0) gives 180 degrees.
  gameObject().SetRotation(std::atan2(direction.y, direction.x) * kRadToDeg);
  if (auto move = gameObject().GetComponent<MoveWithBG>()) move->SetEnabled(false);
}

void Arrow::Update() {
  // An arrow whose boss was never set is destroyed here too, so set it before the first update.
  if (!boss) world().Destroy(object());
}

void Arrow::HitSomething() {
  if (slashEffect) world().Spawn(slashEffect, gameObject().position(), gameObject().rotation());
}

void Arrow::OnTriggerEnter(const Contact& contact) {
  if (!contact.other || stuck) return;
  GameObject& other = *contact.other;
  if (other.CompareTag("Kunai")) {
    if (auto kunai = other.GetComponent<Kunai>()) {
      // A kunai already removed does not stop the arrow.
      if (kunai->GetRemoved()) return;
      kunai->HitSomething();
    }
    HitSomething();
    world().Destroy(object());
  } else if (other.CompareTag("Floor")) {
    // From here on contacts are ignored, so a stuck arrow no longer uses up kunai.
    stuck = true;
    if (auto gm = world().FindComponentWithTag<GameManager>("Game Manager")) gm->PlaySound(kFloorSound, true);
    HitSomething();
    if (auto body = gameObject().GetComponent<Rigidbody2D>()) {
      body->SetGravityScale(0.0f);
      body->SetVelocity({0.0f, 0.0f});
    }
    if (auto move = gameObject().GetComponent<MoveWithBG>()) move->SetEnabled(true);
  }
}

}  // namespace zz
