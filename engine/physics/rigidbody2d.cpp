/*
 * Keeps the settings in component fields and passes live motion to the Box2D body that
 * PhysicsWorld holds. Enabling registers the component there and disabling unregisters it; in
 * between, methods look the body up afresh through Body(). Type, mass, simulation and rotation
 * lock are stored first, then pushed by ApplySettings, while velocities, forces and gravity scale
 * go straight to the body. Without a body, velocities wait in the initial fields and forces are
 * dropped.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"

namespace zz {

void Rigidbody2D::OnEnable() { PhysicsWorld::Get(world()).RegisterBody(*this); }

void Rigidbody2D::OnDisable() {
  // Find may return null, so disabling also works when there is no PhysicsWorld.
  if (PhysicsWorld* physics = PhysicsWorld::Find(world())) physics->UnregisterBody(*this);
}

b2Body* Rigidbody2D::Body() const {
  if (bodySlot_ == UINT32_MAX) return nullptr;
  const PhysicsWorld* physics = PhysicsWorld::Find(world());
  return physics ? physics->BodyOf(*this) : nullptr;
}

// One bad component refuses the whole vector: (3, NaN) changes nothing, since callers return
// before touching the body.
bool Rigidbody2D::CheckFinite(Vec2 v, const char* what) const {
  if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
  world().log().Warning(std::string(what) + " refused on '" + gameObject().name() + "': it is not a finite vector");
  return false;
}

void Rigidbody2D::SetBodyType(BodyType type) {
  if (type == bodyType_) return;
  // Stored before ApplySettings, which receives only the component and so needs the new value in
  // place.
  bodyType_ = type;
  if (hasBody()) PhysicsWorld::Get(world()).ApplySettings(*this);
}

Vec2 Rigidbody2D::velocity() const {
  if (const b2Body* b = Body()) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
  return initialVelocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (!CheckFinite(velocity, "velocity")) return;
  // A live body takes the value alone; initialVelocity_ keeps what it held.
  if (b2Body* b = Body())
    b->SetLinearVelocity({velocity.x, velocity.y});
  else
    initialVelocity_ = velocity;
}

float Rigidbody2D::angularVelocity() const {
  // Box2D works in radians, this class in degrees: 3.14 rad/s reads as about 180.
  if (const b2Body* b = Body()) return b->GetAngularVelocity() * kRadToDeg;
  return initialAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) {
    world().log().Warning("angular velocity refused on '" + gameObject().name() + "': it is not finite");
    return;
  }
  if (b2Body* b = Body())
    b->SetAngularVelocity(degreesPerSecond * kDegToRad);
  else
    initialAngularVelocity_ = degreesPerSecond;
}

void Rigidbody2D::AddForce(Vec2 force) {
  if (!CheckFinite(force, "force")) return;
  // Box2D sums forces until its next step and clears them after it.
  if (b2Body* b = Body()) b->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (!CheckFinite(impulse, "impulse")) return;
  // The true wakes a sleeping body, which would otherwise ignore the impulse.
  if (b2Body* b = Body()) b->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) {
    world().log().Warning("gravity scale refused on '" + gameObject().name() + "': it is not finite");
    return;
  }
  gravityScale_ = scale;
  if (b2Body* b = Body()) {
    b->SetGravityScale(scale);
    // Box2D does not wake a body when its gravity scale changes, so a sleeping one would stay put
    // under the new scale.
    b->SetAwake(true);
  }
}

void Rigidbody2D::SetMass(float mass) {
  // NaN passes a plain "<= 0" test, as comparisons with it are false, hence isfinite as well.
  if (!std::isfinite(mass) || mass <= 0.0f) {
    world().log().Warning("mass " + std::to_string(mass) + " refused on '" + gameObject().name() +
                          "': it must be a finite number above 0; it stays " + std::to_string(mass_));
    return;
  }
  mass_ = mass;
  if (hasBody()) PhysicsWorld::Get(world()).ApplySettings(*this);
}

void Rigidbody2D::SetSimulated(bool on) {
  if (on == simulated_) return;
  simulated_ = on;
  if (hasBody()) PhysicsWorld::Get(world()).ApplySettings(*this);
}

void Rigidbody2D::SetFixedRotation(bool on) {
  if (on == fixedRotation_) return;
  fixedRotation_ = on;
  if (hasBody()) PhysicsWorld::Get(world()).ApplySettings(*this);
}

Vec2 Rigidbody2D::position() const {
  if (const b2Body* b = Body()) return {b->GetPosition().x, b->GetPosition().y};
  return gameObject().position();
}

float Rigidbody2D::rotation() const {
  if (const b2Body* b = Body()) return b->GetAngle() * kRadToDeg;
  return gameObject().rotation();
}

Vec2 Rigidbody2D::InterpolatedPosition() const {
  // Goes to PhysicsWorld without asking for a body first; the object's own position serves only
  // when there is no PhysicsWorld.
  if (const PhysicsWorld* physics = PhysicsWorld::Find(world())) return physics->InterpolatedPositionOf(*this);
  return gameObject().position();
}

float Rigidbody2D::InterpolatedRotation() const {
  if (const PhysicsWorld* physics = PhysicsWorld::Find(world())) return physics->InterpolatedRotationOf(*this);
  return gameObject().rotation();
}

}  // namespace zz
