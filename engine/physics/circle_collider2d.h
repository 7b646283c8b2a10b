#pragma once
// A circle around the object plus the offset. A stretched object scales the radius by its larger axis.
#include "engine/physics/collider2d.h"

namespace zz {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  // Must be above 0; anything else is refused with a warning.
  void SetRadius(float radius);

  void BuildPieces(Vec2 scale, std::vector<ShapePiece>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace zz
