#pragma once
// What a contact call tells a component about the other side.
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

namespace zz {

struct Contact {
  ObjectRef other;          // the object that carries the other shape
  Ref<Component> otherShape;  // the other shape component
  ObjectRef otherBody;      // the object of the body the other shape belongs to (may equal `other`)
  Vec2 point;               // contact point (collisions only)
  Vec2 normal;              // from this side towards the other (collisions only)
};

}  // namespace zz
