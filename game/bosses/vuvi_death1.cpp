/*
 * Runs a short cutscene off the boss's explosion clock: each frame BossDeath's counter becomes a
 * fraction that slides the building towards buildingTargetPos and sets off the player's jump and
 * the change of floor. Start puts the player into the cutscene and OnDisable lets him out.
 */
#include "game/bosses/vuvi_death1.h"

#include "engine/scene/world.h"
#include "game/bosses/boss_death.h"
#include "game/player/raz_eveza.h"
#include "game/run/game_manager.h"

namespace zz {

void VuviDeath1::Start() {
  if (!zadoziz) zadoziz = world().FindWithTag("Player");
  if (zadoziz)
    if (auto raz = zadoziz->GetComponent<RazEveza>()) raz->SetCutscene(true, 4.0f, false);
  if (!floor_) floor_ = world().FindWithTag("Floor");
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  if (!building) building = world().FindWithTag("Building");
  if (building) buildingOgPos = building->position();
  if (!bossDeath) bossDeath = gameObject().GetComponent<BossDeath>();
  if (bossDeath) explodingTime = bossDeath->explodingTime;
}

void VuviDeath1::Update() {
  if (bossDeath) explodingCounter = bossDeath->explodingCounter;
  float t = Progress(explodingCounter, explodingTime);
  if (building) building->SetPosition(Lerp(buildingOgPos, buildingTargetPos, t));
  // The else keeps the order even on a long frame: if t goes from 0.4 to 0.7 at once, the jump
  // comes now and the floor changes a frame later.
  if (t >= jumpPercent && !jumped) {
    Jump();
  } else if (t >= floorPercent && floor_ && floor_->activeSelf()) {
    ActivateFloor();
  }
}

void VuviDeath1::Jump() {
  jumped = true;
  if (zadoziz)
    if (auto raz = zadoziz->GetComponent<RazEveza>()) raz->CutsceneJump();
}

void VuviDeath1::ActivateFloor() {
  if (zadoziz)
    if (auto raz = zadoziz->GetComponent<RazEveza>()) {
      raz->levelType = 0;
      raz->waterLevelType = -1;
      raz->UpdateLevelType();
    }
  // Hiding the old floor is also what keeps Update from calling this again.
  if (floor_) floor_->SetActive(false);
  if (building)
    if (ObjectRef roof = building->child(0)) roof->SetActive(true);
}

void VuviDeath1::OnDisable() {
  if (zadoziz)
    if (auto raz = zadoziz->GetComponent<RazEveza>()) raz->SetCutscene(false, 4.0f, false);
}

}  // namespace zz
