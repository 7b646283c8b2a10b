/*
 * Runs on unscaled time and disables itself when done, so activateObject is not switched on again
 * every frame.
 */
#include "game/effects/scale_over_time.h"

#include "engine/scene/world.h"

namespace zz {

void ScaleOverTime::Update() {
  scaleCounter += time().unscaledDeltaTime();
  gameObject().SetLocalScale(Lerp(ogScale, targetScale, Progress(scaleCounter, scaleTime)));
  if (scaleCounter < scaleTime) return;
  if (activateObject) activateObject->SetActive(true);
  SetEnabled(false);
}

}  // namespace zz
