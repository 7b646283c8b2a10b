/*
 * Converts between world units and logical screen pixels, and picks the camera to draw with. The
 * member conversions pass the object's position and the screen's size to the static ones, so both
 * share one formula. Cameras are registered while enabled, and Main searches only that list.
 */
#include "engine/render/camera.h"

#include "engine/scene/world.h"

namespace zz {

namespace {
// Zero, negative and NaN sizes all become 1e-4, so no division by the size meets zero.
float SafeSize(float orthographicSize) { return orthographicSize > 1e-4f ? orthographicSize : 1e-4f; }
}  // namespace

Vec2 Camera::WorldToScreen(Vec2 world, Vec2 cameraPosition, float orthographicSize, Vec2 screenSize) {
  float ppu = screenSize.y / (2.0f * SafeSize(orthographicSize));
  // A 1080-high screen at size 5.4 gives 100 pixels a unit, so a point one unit right of the
  // camera lands at x 1060 on a 1920-wide screen.
  return (world - cameraPosition) * ppu + screenSize * 0.5f;
}

Vec2 Camera::ScreenToWorld(Vec2 screen, Vec2 cameraPosition, float orthographicSize, Vec2 screenSize) {
  float upp = 2.0f * SafeSize(orthographicSize) / screenSize.y;
  return (screen - screenSize * 0.5f) * upp + cameraPosition;
}

Vec2 Camera::ScreenSize() const { return world().screen().size(); }

Vec2 Camera::WorldToScreen(Vec2 w) const {
  return WorldToScreen(w, gameObject().position(), orthographicSize, ScreenSize());
}

Vec2 Camera::ScreenToWorld(Vec2 s) const {
  return ScreenToWorld(s, gameObject().position(), orthographicSize, ScreenSize());
}

float Camera::PixelSize() const { return 2.0f * SafeSize(orthographicSize) / ScreenSize().y; }
float Camera::PixelsPerUnit() const { return ScreenSize().y / (2.0f * SafeSize(orthographicSize)); }

Vec2 Camera::ViewSize() const {
  Vec2 s = ScreenSize();
  float h = 2.0f * SafeSize(orthographicSize);
  return {h * s.x / s.y, h};
}

void Camera::OnEnable() { world().Register<Camera>(*this); }
void Camera::OnDisable() { world().Unregister<Camera>(*this); }

Ref<Camera> Camera::Main(World& world) {
  Ref<Camera> first;
  for (const Ref<Component>& r : world.Registered<Camera>()) {
    const Component* c = r.get();
    if (!c || c->gameObject().pendingRemoval()) continue;
    // A tagged camera wins even when untagged ones come before it.
    if (c->gameObject().CompareTag("MainCamera")) return Ref<Camera>(r.world(), r.id());
    if (!first) first = Ref<Camera>(r.world(), r.id());
  }
  return first;
}

}  // namespace zz
