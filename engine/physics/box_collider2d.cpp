/*
 * Stores a rectangle's size and hands it to the physics world as a single scaled box piece.
 */
#include "engine/physics/box_collider2d.h"

#include <cmath>

namespace zz {

void BoxCollider2D::SetSize(Vec2 size) {
  if (!CheckPositive(size.x, "box width") || !CheckPositive(size.y, "box height") || size == size_) return;
  size_ = size;
  MarkChanged();
}

void BoxCollider2D::BuildPieces(Vec2 scale, std::vector<ShapePiece>& out) const {
  ShapePiece box;
  box.kind = ShapePiece::Kind::Box;
  box.center = Vec2::Scale(offset(), scale);
  // A mirrored object has a negative scale: width 2 at scale -3 gives a half extent of 3.
  box.halfExtents = {std::abs(size_.x * scale.x) * 0.5f, std::abs(size_.y * scale.y) * 0.5f};
  out.push_back(box);
}

}  // namespace zz
