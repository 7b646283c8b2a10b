#pragma once
// Keeps an interface element over a point of the world as the hub camera pans and zooms: the
// zoom-in buttons sit on the furniture they open.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class Camera;
class RectTransform;

class WorldAnchor : public Component {
 public:
  Vec2 worldPoint;
  void LateUpdate() override;
  void OnEnable() override { LateUpdate(); }

 private:
  Ref<Camera> camera_;
  Ref<RectTransform> rt_;
};

}  // namespace zz
