/*
 * Flies the ball along the direction its rotation gives, through its rigid body if it has one and
 * by hand otherwise. The floor or a kunai sets it off through SafeExplode.
 */
#include "game/enemies/cannon_ball.h"

#include <cmath>

#include "engine/physics/rigidbody2d.h"
#include "engine/scene/world.h"
#include "game/enemies/explode.h"
#include "game/player/kunai.h"

namespace zz {

namespace {
// Turns an angle into a unit vector that points left at zero: 0 degrees gives (-1, 0) and 90 gives
// (0, -1).
Vec2 Left(float degrees) {
  float r = degrees * 3.14159265f / 180.0f;
  return {-std::cos(r), -std::sin(r)};
}
}  // namespace

void CannonBall::SafeExplode() {
  if (auto boom = gameObject().GetComponent<zz::Explode>()) boom->SafeBoom();
}

void CannonBall::Explode() {
  if (auto boom = gameObject().GetComponent<zz::Explode>()) boom->Boom();
}

void CannonBall::Start() {
  // Set once, so turning the ball later does not bend its course.
  if (auto body = gameObject().GetComponent<Rigidbody2D>()) body->SetVelocity(Left(gameObject().rotation()) * speed);
}

void CannonBall::Update() {
  // Physics already moves a ball with a body, and moving it here as well would add to its speed.
  if (gameObject().GetComponent<Rigidbody2D>()) return;
  gameObject().Translate(Left(gameObject().rotation()) * (speed * time().deltaTime()));
}

void CannonBall::OnTriggerEnter(const Contact& contact) {
  if (!contact.other) return;
  if (contact.other->CompareTag("Floor")) {
    SafeExplode();
  } else if (contact.other->CompareTag("Kunai")) {
    if (auto kunai = contact.other->GetComponent<Kunai>()) kunai->HitSomething();
    SafeExplode();
  }
}

void CannonBall::OnTriggerExit(const Contact& contact) {
  // A ball that leaves the Game Manager's trigger is removed without exploding.
  if (contact.other && contact.other->CompareTag("Game Manager")) world().Destroy(object());
}

}  // namespace zz
