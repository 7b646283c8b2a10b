/*
 * Stages the end of the fight: Start throws the body, puts away enemies, food and controls and
 * takes the player out of play, then the first touch of the floor leads to Land, which ends it
 * with a cutscene or a cleared level.
 */
#include "game/bosses/vuvi_death2.h"

#include "engine/physics/rigidbody2d.h"
#include "engine/scene/world.h"
#include "game/player/raz_eveza.h"
#include "game/run/game_manager.h"
#include "game/run/run_ports.h"

namespace zz {

void VuviDeath2::Start() {
  World& w = world();
  if (auto body = gameObject().GetComponent<Rigidbody2D>()) {
    // Stops any earlier motion first, so the throw is the same whatever speed the body had.
    body->SetVelocity({0.0f, 0.0f});
    body->AddForce(initialForce);
  }
  if (auto options = w.FindComponentWithTag<OptionsControl>("Options Manager")) options->SetFade(-1, false, false);
  if (ObjectRef em = w.FindWithTag("Enemy Manager")) {
    // Called before the manager is switched off, while its spawner is still active.
    if (auto spawner = em->GetComponent<EnemySpawnControl>()) spawner->ClearScreen();
    em->SetActive(false);
  }
  if (ObjectRef fm = w.FindWithTag("Food Manager")) fm->SetActive(false);
  if (ObjectRef controls = w.FindWithTag("GameControls")) controls->SetActive(false);
  if (!gameManager) gameManager = w.FindComponentWithTag<GameManager>("Game Manager");
  if (!setting) setting = w.FindWithTag("Setting");
  if (!player) player = w.FindWithTag("Player");
  if (player)
    if (auto raz = player->GetComponent<RazEveza>()) {
      raz->active = false;
      raz->SetCutscene(true, 4.0f, false);
    }
}

void VuviDeath2::OnCollisionEnter(const Contact& contact) { Land(contact); }
void VuviDeath2::OnTriggerEnter(const Contact& contact) { Land(contact); }

void VuviDeath2::Land(const Contact& contact) {
  if (landed_ || !contact.other || !contact.other->CompareTag("Floor")) return;
  // Both contact callbacks lead here, so this keeps the cutscene from being spawned twice.
  landed_ = true;
  if (gameManager) gameManager->PlaySound(kThudSound, true);
  if (cutscene) {
    world().Spawn(cutscene, gameObject().position(), 0.0f);
  } else if (gameManager) {
    // No closing cutscene yet: the level clears where the story would go on.
    gameManager->complete = true;
  }
  world().Destroy(object());
}

}  // namespace zz
