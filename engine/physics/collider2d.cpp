/*
 * Holds the settings that collision shapes share and passes them on to the PhysicsWorld. Enabling
 * registers the shape and disabling takes it out; in between, setters only flag its record through
 * MarkChanged, so several changes in a row cost one rebuild at the next sync.
 */
#include "engine/physics/collider2d.h"

#include <cmath>
#include <string>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/world.h"

namespace zz {

void Collider2D::SetOffset(Vec2 offset) {
  if (!CheckFinite(offset, "offset") || offset == offset_) return;
  offset_ = offset;
  MarkChanged();
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  MarkChanged();
}

void Collider2D::SetFriction(float friction) {
  // A refused value leaves the old one in place, so NaN and infinity do not reach the fixture
  // definition.
  if (!std::isfinite(friction) || friction < 0.0f) {
    world().log().Warning("friction " + std::to_string(friction) + " refused on '" + gameObject().name() +
                          "': it must be a finite number of 0 or more");
    return;
  }
  friction_ = friction;
  MarkChanged();
}

void Collider2D::SetBounciness(float bounciness) {
  if (!std::isfinite(bounciness) || bounciness < 0.0f) {
    world().log().Warning("bounciness " + std::to_string(bounciness) + " refused on '" + gameObject().name() +
                          "': it must be a finite number of 0 or more");
    return;
  }
  bounciness_ = bounciness;
  MarkChanged();
}

void Collider2D::SetCategoryBits(uint16_t bits) {
  if (bits == categoryBits_) return;
  categoryBits_ = bits;
  MarkChanged();
}

void Collider2D::SetMaskBits(uint16_t bits) {
  if (bits == maskBits_) return;
  maskBits_ = bits;
  MarkChanged();
}

// The nearest one wins, starting at the shape's own object. A Rigidbody2D that is disabled or has
// no body is passed over, so one higher up can take the shape.
Ref<Rigidbody2D> Collider2D::attachedRigidbody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent().get())
    for (const auto& r : o->components())
      if (Component* c = r.get(); c && world().componentTypes().Is<Rigidbody2D>(*c))
        if (auto* rb = static_cast<Rigidbody2D*>(c); rb->isActiveAndEnabled() && rb->hasBody()) return rb->SelfAs<Rigidbody2D>();
  return {};
}

void Collider2D::OnEnable() { PhysicsWorld::Get(world()).RegisterShape(*this); }

// Find returns null instead of adding the system, so a world without physics is not given one just
// to remove a shape.
void Collider2D::OnDisable() {
  if (PhysicsWorld* physics = PhysicsWorld::Find(world())) physics->UnregisterShape(*this);
}

// Ignored pairs are kept by id and survive disabling, so they are dropped here.
void Collider2D::OnDestroy(RemoveReason) {
  if (PhysicsWorld* physics = PhysicsWorld::Find(world())) physics->ForgetShape(id());
}

void Collider2D::MarkChanged() {
  if (shapeSlot_ == UINT32_MAX) return;  // built from the current values when enabled
  if (PhysicsWorld* physics = PhysicsWorld::Find(world())) physics->MarkShapeChanged(*this);
}

bool Collider2D::CheckPositive(float value, const char* what) const {
  if (std::isfinite(value) && value > 0.0f) return true;
  world().log().Warning(std::string(what) + " " + std::to_string(value) + " refused on '" + gameObject().name() +
                        "': it must be a finite number above 0; the shape keeps its size");
  return false;
}

bool Collider2D::CheckFinite(Vec2 value, const char* what) const {
  if (std::isfinite(value.x) && std::isfinite(value.y)) return true;
  world().log().Warning(std::string(what) + " refused on '" + gameObject().name() + "': it is not a finite vector");
  return false;
}

}  // namespace zz
