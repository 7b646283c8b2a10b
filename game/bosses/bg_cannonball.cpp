/*
 * Carries a shell from where it starts to targetPos while scaling it up, one progress value
 * driving both, and detonates it on arrival. Losing boss ends it early, and gone_ lets only the
 * first ending run.
 */
#include "game/bosses/bg_cannonball.h"

#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/effects/flash_action.h"
#include "game/enemies/explode.h"

namespace zz {

void BGCannonball::Start() {
  if (!flashAction) flashAction = gameObject().GetComponent<FlashAction>();
  ogPos = gameObject().position();
  gameObject().SetLocalScale(minScale);
}

void BGCannonball::Update() {
  if (gone_) return;
  if (!boss) {
    gone_ = true;
    ExplodeOrRemove(gameObject(), false);
    return;
  }
  travelCounter += time().deltaTime();
  float t = Progress(travelCounter, travelTime);
  gameObject().SetPosition(Lerp(ogPos, targetPos, t));
  gameObject().SetLocalScale(Lerp(minScale, maxScale, t));
  // With the default 2 s flight and 1 s warning, the blink starts 1 s in.
  if (!warned_ && travelTime - travelCounter <= warningTime) {
    warned_ = true;
    if (flashAction) flashAction->StartFlash();
  }
  if (t >= 1.0f) Explode();
}

void BGCannonball::Explode() {
  if (gone_) return;
  gone_ = true;
  ExplodeOrRemove(gameObject(), true);
}

}  // namespace zz
