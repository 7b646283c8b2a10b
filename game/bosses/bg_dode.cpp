/*
 * Slides the object from startPos to endPos over bgTime seconds, then destroys it, or sooner if
 * its boss goes.
 */
#include "game/bosses/bg_dode.h"

#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace zz {

void BGDode::Start() {
  if (grey)
    if (ObjectRef first = gameObject().child(0)) first->SetActive(false);
}

void BGDode::Update() {
  bgCounter += time().deltaTime();
  gameObject().SetPosition(Lerp(startPos, endPos, Progress(bgCounter, bgTime)));
  // A boss reference that has no world does not count as a lost boss.
  if (bgCounter >= bgTime || (boss.world() && !boss)) world().Destroy(object());
}

}  // namespace zz
