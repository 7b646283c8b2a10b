/*
 * Describes a capsule to the physics world as a box between two circles, or as one circle when
 * there is hardly any straight side.
 */
#include "engine/physics/capsule_collider2d.h"

#include <cmath>

namespace zz {

void CapsuleCollider2D::SetSize(Vec2 size) {
  if (!CheckPositive(size.x, "capsule width") || !CheckPositive(size.y, "capsule height") || size == size_) return;
  size_ = size;
  MarkChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection direction) {
  if (direction == direction_) return;
  direction_ = direction;
  MarkChanged();
}

void CapsuleCollider2D::BuildPieces(Vec2 scale, std::vector<ShapePiece>& out) const {
  const Vec2 center = Vec2::Scale(offset(), scale);
  // Scaled before the radius is taken, so a stretched object keeps round ends.
  const Vec2 outline{std::abs(size_.x * scale.x), std::abs(size_.y * scale.y)};
  const bool vertical = direction_ == CapsuleDirection::Vertical;
  const float across = vertical ? outline.x : outline.y;
  const float along = vertical ? outline.y : outline.x;
  const float radius = across * 0.5f;
  // Half the distance between the two end circles' centres.
  const float halfSpan = (along - across) * 0.5f;

  // Size 0.5 x 1 upright at scale 1: radius 0.25 and halfSpan 0.25, so the circles sit 0.25 above
  // and below the centre.
  ShapePiece end;
  end.kind = ShapePiece::Kind::Circle;
  end.radius = radius;
  // Shorter than a hair's breadth of straight side: one circle does, and avoids a sliver of a box.
  constexpr float kMinSpan = 0.001f;
  // Also catches a negative halfSpan: an upright 2 x 1 outline gives -0.5 and becomes one circle
  // of radius 1.
  if (halfSpan <= kMinSpan) {
    end.center = center;
    out.push_back(end);
    return;
  }
  const Vec2 axis = vertical ? Vec2{0.0f, halfSpan} : Vec2{halfSpan, 0.0f};
  ShapePiece middle;
  middle.kind = ShapePiece::Kind::Box;
  middle.center = center;
  middle.halfExtents = vertical ? Vec2{radius, halfSpan} : Vec2{halfSpan, radius};
  out.push_back(middle);
  end.center = center + axis;
  out.push_back(end);
  end.center = center - axis;
  out.push_back(end);
}

}  // namespace zz
