/*
 * Finds the camera and rectangle on first need, then pins both anchors to zero so the projected
 * screen position can serve directly as the offset.
 */
#include "game/frontend/world_anchor.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace zz {

void WorldAnchor::LateUpdate() {
  if (!camera_) camera_ = Camera::Main(world());
  if (!rt_) rt_ = gameObject().GetComponent<RectTransform>();
  const auto& cam = camera_;
  const auto& rt = rt_;
  if (!cam || !rt) return;
  rt->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rt->SetAnchoredPosition(cam->WorldToScreen(worldPoint));
}

}  // namespace zz
