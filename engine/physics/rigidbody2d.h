#pragma once
// A physics body. It follows its object: moving the object (SetPosition, SetRotation, a moving
// parent) between steps teleports the body, keeping its velocity; after each step the object's world
// position and rotation are written from the body (dynamic and kinematic bodies). The body exists
// while the component is live: it is made on enable and gone on disable, so an object that is
// deactivated and activated again starts at rest. Shapes on the object and on children without a body
// of their own belong to it.
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

class b2Body;

namespace zz {

enum class BodyType { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
 public:
  BodyType bodyType() const { return bodyType_; }
  void SetBodyType(BodyType type);
  bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // Accumulated and applied during the next physics step: dv = force / mass * 0.02 s. Dynamic bodies
  // only; ignored while the body does not exist (inactive object).
  void AddForce(Vec2 force);
  // An instant change of momentum: dv = impulse / mass.
  void AddImpulse(Vec2 impulse);

  // Gravity is (0, -9.81) times this.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // 1 unless set; the shapes' sizes do not change it.
  float mass() const { return mass_; }
  void SetMass(float mass);
  // An unsimulated body stays where it is, touches nothing and reports no contacts.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);
  bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool on);
  // Drawing reads InterpolatedPosition; with interpolation off it is the pose of the last step.
  bool interpolate() const { return interpolate_; }
  void SetInterpolate(bool on) { interpolate_ = on; }

  // The body's pose as of the last step (or the object's pose while there is no body).
  Vec2 position() const;
  float rotation() const;
  // Between the last two steps by the frame's interpolation share, for drawing in slow motion. A
  // teleport since the last step shows at once.
  Vec2 InterpolatedPosition() const;
  float InterpolatedRotation() const;

  bool hasBody() const { return bodySlot_ != UINT32_MAX; }

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  b2Body* Body() const;  // owned by the PhysicsWorld; never kept
  bool CheckFinite(Vec2 v, const char* what) const;

  uint32_t bodySlot_ = UINT32_MAX;  // record in the PhysicsWorld while live
  BodyType bodyType_ = BodyType::Dynamic;
  Vec2 initialVelocity_;  // set before the body exists
  float initialAngularVelocity_ = 0.0f;
  float gravityScale_ = 1.0f;
  float mass_ = 1.0f;
  bool simulated_ = true;
  bool fixedRotation_ = false;
  bool interpolate_ = true;
};

}  // namespace zz
