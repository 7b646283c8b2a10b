/*
 * Times the unfolding from OnEnable, so each new activation restarts the count, then Update
 * switches the arm on and this object off.
 */
#include "game/bosses/propeller_extend.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace zz {

void PropellerExtend::OnEnable() {
  extendCounter = 0.0f;
  extendTime = delay;
  if (auto a = gameObject().GetComponent<Animator>()) {
    a->Play("PropellerExtend", true);
    // Asked for after Play, so the length belongs to the state just started.
    extendTime = a->StateLength() + delay;
  }
}

void PropellerExtend::Update() {
  extendCounter += time().deltaTime();
  if (extendCounter < extendTime) return;
  if (arm) arm->SetActive(true);
  gameObject().SetActive(false);
}

}  // namespace zz
