/*
 * Start sets off the whole scene at once: shake, smoke, box, sound, music cut and the player's
 * freeze. Update then just counts up to shakeTime and deactivates the object.
 */
#include "game/bosses/darorov_attack.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/camera/camera_shake.h"
#include "game/frontend/vazuz_iro_zazez.h"
#include "game/run/run_ports.h"

namespace zz {

void DarorovAttack::Start() {
  World& w = world();
  if (!options) options = w.FindComponentWithTag<OptionsControl>("Options Manager");
  if (!mainCamera)
    if (ObjectRef cam = w.FindWithTag("MainCamera")) mainCamera = cam->GetComponentInChildren<CameraShake>();
  if (!zadoziz) zadoziz = w.FindComponentWithTag<VazuzIroZazez>("Player");
  w.trace().Emit("darorov-attack", {{"on", true}});
  if (mainCamera) mainCamera->shake(shakeDuration, shakeAmount, decreaseFactor);
  if (smoke) smoke->SetActive(true);
  if (zirovirBox) zirovirBox->Play("Box Close", true);
  if (options) {
    options->PlaySound(kBoxCloseSound, false, 0.0f);
    options->SetFade(-1, true, false);  // cut, not faded
  }
  if (zadoziz) zadoziz->TurnOff();
}

void DarorovAttack::Update() {
  // shakeTime decides how long this object stays; the camera was given its own shakeDuration.
  shakeCounter += time().deltaTime();
  if (shakeCounter < shakeTime) return;
  world().trace().Emit("darorov-attack", {{"on", false}});
  // An inactive object gets no more updates, so the closing trace is emitted once. The music and
  // zadoziz are not restored here.
  gameObject().SetActive(false);
}

}  // namespace zz
