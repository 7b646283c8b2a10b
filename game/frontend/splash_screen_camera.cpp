/*
 * Runs the title's opening pan as a wait, a blend and a single finish, all driven from Update.
 * Start has to come first, since it records each layer's resting place as the end of its slide and
 * moves the layer to its offset start.
 */
#include "game/frontend/splash_screen_camera.h"

#include "engine/scene/world.h"
#include "game/frontend/title.h"

namespace zz {

void SplashScreenCamera::Start() {
  auto layers = Layers();
  for (size_t i = 0; i < layers.size(); ++i) {
    if (!layers[i]) continue;
    endPositions[i] = layers[i]->localPosition();
    startPositions[i] = endPositions[i] + Vec2{0.0f, yChanges[i]};
    layers[i]->SetLocalPosition(startPositions[i]);
  }
  gameObject().SetLocalPosition(startPos);
}

void SplashScreenCamera::Update() {
  // Both counters stand still while the title is hidden, so the wait or the pan resumes where it
  // stopped.
  if (finalLoc || (title && !title->activeInHierarchy())) return;
  const float dt = time().deltaTime();
  if (wait) {
    waitCounter += dt;
    if (waitCounter < waitTime) return;
    wait = false;
  }
  // A pan time of 0 or less arrives at once; the blend is clamped, so the end point is met exactly.
  float t = Progress(panCounter, panTime);
  gameObject().SetLocalPosition(t >= 1.0f ? endPos : Lerp(startPos, endPos, t));
  auto layers = Layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i]) layers[i]->SetLocalPosition(t >= 1.0f ? endPositions[i] : Lerp(startPositions[i], endPositions[i], t));
  // Added after the blend, so with a pan time above 0 the first panning frame still sits at the
  // start.
  panCounter += dt;
  if (t >= 1.0f) {
    finalLoc = true;
    if (titleScript) titleScript->Peakaboo();
    if (tapStart) tapStart->SetActive(true);
    world().trace().Emit("title-ready");
  }
}

}  // namespace zz
