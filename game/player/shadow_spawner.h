#pragma once
// Gives an object (an enemy, a food truck) a shadow of its own on the floor below it.
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/prefab.h"

namespace zz {

class ShadowSpawner : public Component {
 public:
  Prefab shadowPre;
  Vec2 shadowXScale{0.2f, 0.8f};  // (min, max) width
  Vec2 shadowYScale{0.6f, 0.75f};  // (min, max) height
  Vec2 shadowOffsets{0.0f, 0.5f};
  float shadowMaxHeight = 1.0f;

  ObjectRef GetShadow() const { return shadow_; }

  void Start() override;

 private:
  ObjectRef shadow_;
};

}  // namespace zz
