#pragma once
// The base of every collision shape.
//
// A shape belongs to the nearest live Rigidbody2D on its own object or an ancestor; with no body
// anywhere above it, it gets a static body of its own that follows its object (move the object and
// the shape moves). The object's scale multiplies the size. Changing size, offset, trigger flag,
// material or filter bits rebuilds the shape before the next step or query; the pairs it is in carry
// on (a pair that still overlaps after a resize gets stay, not exit and enter). Disabling the shape
// ends its pairs, enabling it starts them afresh (see PhysicsWorld for who hears what).
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class Rigidbody2D;

// One convex piece of a shape, in its object's frame with the object's scale already applied.
struct ShapePiece {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 center;
  Vec2 halfExtents;     // boxes
  float radius = 0.0f;  // circles
};

class Collider2D : public Component {
 public:
  static constexpr uint16_t kDefaultCategory = 0x0001;
  static constexpr uint16_t kAllLayers = 0xFFFF;

  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  // A trigger reports overlaps (OnTrigger...) and never pushes anything.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  float friction() const { return friction_; }
  void SetFriction(float friction);
  // Restitution: 0 stops dead, 1 bounces back fully.
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // Two shapes meet when each one's category is in the other's mask.
  uint16_t categoryBits() const { return categoryBits_; }
  void SetCategoryBits(uint16_t bits);
  uint16_t maskBits() const { return maskBits_; }
  void SetMaskBits(uint16_t bits);

  // The live body this shape belongs to; empty when it has a static body of its own.
  Ref<Rigidbody2D> attachedRigidbody() const;

  // The pieces this shape is made of for the given object scale.
  virtual void BuildPieces(Vec2 scale, std::vector<ShapePiece>& out) const = 0;

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy(RemoveReason reason) final;

 protected:
  // Geometry changed: the shape is rebuilt before the next step or query.
  void MarkChanged();
  // True for a finite number above zero; otherwise logs why `what` was refused.
  bool CheckPositive(float value, const char* what) const;
  bool CheckFinite(Vec2 value, const char* what) const;

 private:
  friend class PhysicsWorld;
  uint32_t shapeSlot_ = UINT32_MAX;  // record in the PhysicsWorld while enabled
  Vec2 offset_;
  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  uint16_t categoryBits_ = kDefaultCategory;
  uint16_t maskBits_ = kAllLayers;
};

}  // namespace zz
