/*
 * Runs the aura's time and keeps it on the player. StartMagnet fills counter and meter and
 * switches the object on, Update drains them, and EndMagnet clears both and switches it off.
 */
#include "game/player/magnet.h"

#include "engine/scene/world.h"
#include "game/player/raz_eveza.h"
#include "game/player/shield.h"
#include "game/run/game_manager.h"

namespace zz {

void Magnet::Awake() { area_ = gameObject().GetComponent<Collider2D>(); }

void Magnet::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
}

void Magnet::StartMagnet(bool backUp) {
  const float duration = Shield::TierTime(magnetTime, currTier);
  magnetMeter.Show(duration, backUp);
  magnetCounter = duration;
  gameObject().SetActive(true);
  PauseMagnet(false);
  // Placed at once, so the area does not start where it was last used.
  Follow();
}

void Magnet::EndMagnet() {
  magnetMeter.Hide();
  magnetCounter = 0.0f;
  gameObject().SetActive(false);
}

void Magnet::PauseMagnet(bool pause) {
  pause_ = pause;
  if (picture) picture->SetActive(!pause);
  if (area_) area_->SetEnabled(!pause);
}

void Magnet::Follow() {
  if (player) gameObject().SetPosition(player->gameObject().position());
}

void Magnet::Update() {
  // Comes before the pause check: a paused aura keeps following while its time stands still.
  Follow();
  if (pause_ || (gameManager && gameManager->GetBuffetTransition())) return;
  // Expiry is reported to the player instead of calling EndMagnet here.
  if (magnetMeter.RunDown(magnetCounter, time().deltaTime()) && player) player->ToggleMagnet(false);
}

}  // namespace zz
