#pragma once
// A rectangle, centred on the object plus the offset, turning with the object.
#include "engine/physics/collider2d.h"

namespace zz {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  // Both sides must be above 0; anything else is refused with a warning.
  void SetSize(Vec2 size);

  void BuildPieces(Vec2 scale, std::vector<ShapePiece>& out) const override;

 private:
  Vec2 size_{1.0f, 1.0f};
};

}  // namespace zz
