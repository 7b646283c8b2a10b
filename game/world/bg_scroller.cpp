#include "game/world/bg_scroller.h"

#include <cmath>

#include "engine/scene/world.h"
#include "game/camera/main_camera.h"

namespace zz {

void BG_Scroller::Restart(float startTime) {
  restartTime = startTime;
  restartCounter = 0.0f;
  restart = true;
  scrollSpeed = startTime > 0.0f ? 0.0f : ogSpeed;
  if (startTime <= 0.0f) restart = false;
}

float BG_Scroller::MaxCameraChange() const {
  float range = maxCameraChange;
  // The run's camera rig knows its own range; asked each time, so its start order does not matter.
  if (mainCamera)
    if (Ref<MainCamera> rig = mainCamera->GetComponent<MainCamera>()) range = rig->GetMaxYChange();
  return downParallax ? -range : range;
}

float BG_Scroller::ParallaxShare() const {
  float range = MaxCameraChange();
  if (!mainCamera || range == 0.0f || !std::isfinite(range)) return 0.0f;
  return Clamp01((mainCamera->localPosition().y - cameraBasePos) / range);
}

void BG_Scroller::Start() {
  startPosition = gameObject().localPosition();
  if (!mainCamera) mainCamera = world().FindWithTag("MainCamera");
  if (!mainCamera) return;
  // The rig starts off its resting place for the pan-in; without one, the camera rests where it is.
  Ref<MainCamera> rig = mainCamera->GetComponent<MainCamera>();
  cameraBasePos = rig ? rig->restHeight : mainCamera->localPosition().y;
}

void BG_Scroller::Update() {
  float dt = time().deltaTime();
  if (restart && restartCounter < restartTime) {
    restartCounter += dt;
    scrollSpeed = ogSpeed * Clamp01(Progress(restartCounter, restartTime));
    if (restartCounter >= restartTime) restart = false;
  }

  GameObject& o = gameObject();
  Vec2 p = o.localPosition();
  // Carry the overshoot past the tile edge over, so the jump back is seamless at any frame time.
  if (tileSizeZ > 0.0f && p.x <= startPosition.x - tileSizeZ) {
    p.x = startPosition.x + std::fmod(p.x - startPosition.x, tileSizeZ);
    p.y = startPosition.y;
  }
  p.x -= scrollSpeed * dt;
  if (verticalParallax) p.y = Lerp(startPosition.y, startPosition.y + verticalChange, ParallaxShare());
  o.SetLocalPosition(p);
}

}  // namespace zz
