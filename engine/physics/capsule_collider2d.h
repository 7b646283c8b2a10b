#pragma once
// A capsule: a rectangle with a half circle on each end, along the chosen axis. `size` is the whole
// outline (width x height); the ends' radius is half the short side. When the long side is not longer
// than the short one, the capsule is a plain circle of that radius.
#include "engine/physics/collider2d.h"

namespace zz {

enum class CapsuleDirection { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  // Both sides must be above 0; anything else is refused with a warning.
  void SetSize(Vec2 size);
  CapsuleDirection direction() const { return direction_; }
  void SetDirection(CapsuleDirection direction);

  void BuildPieces(Vec2 scale, std::vector<ShapePiece>& out) const override;

 private:
  Vec2 size_{0.5f, 1.0f};
  CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

}  // namespace zz
