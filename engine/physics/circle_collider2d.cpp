/*
 * Describes a circle as one piece; a circle piece has a single radius, so uneven scale cannot make
 * an ellipse.
 */
#include "engine/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

namespace zz {

void CircleCollider2D::SetRadius(float radius) {
  if (!CheckPositive(radius, "circle radius") || radius == radius_) return;
  radius_ = radius;
  MarkChanged();
}

void CircleCollider2D::BuildPieces(Vec2 scale, std::vector<ShapePiece>& out) const {
  ShapePiece circle;
  circle.kind = ShapePiece::Kind::Circle;
  circle.center = Vec2::Scale(offset(), scale);
  // Radius 0.5 at scale (2, -3) becomes 1.5.
  circle.radius = radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
  out.push_back(circle);
}

}  // namespace zz
