/*
 * Each enabling makes one blade and draws a random wait, during which the blade is carried along.
 * Shoot then enables the blade's own component and lets go of it, so one blade is sent per
 * enabling.
 */
#include "game/bosses/propeller_arm.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/bosses/pizza_cutter.h"
#include "game/run/game_manager.h"

namespace zz {

void PropellerArm::OnEnable() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
  shot = false;
  shootCounter = 0.0f;
  shootTime = random().Range(shootMin, shootMax);
  if (!blade) return;
  currBlade = world().Spawn(blade, gameObject().position(), 0.0f);
  if (!currBlade) return;
  if (auto cutter = currBlade->GetComponent<PizzaCutter>()) {
    // The blade destroys itself in its first update if it has no boss.
    cutter->boss = object();
    cutter->arm = object();
    // Kept off so that the pull-back does not begin before Shoot.
    cutter->SetEnabled(false);
  }
}

void PropellerArm::Update() {
  if (shot) return;
  // The blade is spawned on its own and not as a child, so its position is copied every frame.
  if (currBlade) currBlade->SetPosition(gameObject().position());
  shootCounter += time().deltaTime();
  if (shootCounter >= shootTime) Shoot();
}

void PropellerArm::Shoot() {
  if (gameManager) gameManager->PlaySound(kShootSound, true);
  // The arm's picture may sit on the arm above its hand.
  if (auto a = gameObject().GetComponentInParent<Animator>()) a->Play("Propeller Arm", true);
  if (currBlade)
    if (auto cutter = currBlade->GetComponent<PizzaCutter>()) cutter->SetEnabled(true);
  // Ends the carrying and tells OnDisable to leave the blade alone.
  shot = true;
}

void PropellerArm::OnDisable() {
  // A blade still held goes with the arm; one already sent rolls on.
  if (!shot && currBlade) world().Destroy(currBlade);
  currBlade = {};
}

}  // namespace zz
