/*
 * Plays a short scene in two stages. Start() sets the camera, floor and runner going, and Update()
 * then idles until DestinationReached() arms the closing wait, after which the object deactivates
 * itself. Most references are optional, and a missing one just skips its part.
 */
#include "game/frontend/check_it_out.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "game/frontend/start_camera.h"
#include "game/frontend/vazuz_iro_zazez.h"
#include "game/world/floor.h"

namespace zz {

void CheckItOut::Start() {
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
  // The arrival sound plays only while sushiVav exists and is still hidden.
  if (options && sushiVav && !sushiVav->activeSelf()) options->PlaySound(kArriveSound, false, 0.0f);
  if (options) options->SetFade(song, false, false);
  if (mainCamera) {
    mainCamera->SetTargetPos(cameraTarget, cameraSpeed, true);
    mainCamera->SetTargetScale(cameraZoom);
  }
  if (floor) floor->TogglePosition();
  if (zadoziz) {
    zadoziz->TurnOff();
    zadoziz->SetJogging(true);
    zadoziz->SetIsMoving(true);
    zadoziz->SetTargetPos(kVaultX);
  }
  world().trace().Emit("check-it-out");
}

void CheckItOut::DestinationReached() {
  // A repeated call would restart the wait and keep the scene open longer.
  if (destinationReached) return;
  destinationReached = true;
  // If sushiVav is already showing, the sound and the door animation are skipped, but the wait
  // below still runs.
  if (sushiVav && !sushiVav->activeSelf()) {
    sushiVav->SetActive(true);
    if (options) options->PlaySound(kShowSound, false, 0.0f);
    if (door)
      if (auto anim = door->GetComponent<Animator>()) anim->Play("Door Open");
  }
  wait = true;
  waitCounter = 0.0f;
}

void CheckItOut::Update() {
  if (!wait) return;
  waitCounter += time().deltaTime();
  if (waitCounter >= waitTime) gameObject().SetActive(false);
}

}  // namespace zz
