/*
 * Runs the shield's timer and its look. StartShield fills the meter and the counter and switches
 * the object on; Update runs them down and, when the meter reports the end, tells the player, who
 * is left to take the shield off.
 */
#include "game/player/shield.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/effects/fade_away.h"
#include "game/player/raz_eveza.h"
#include "game/run/game_manager.h"

namespace zz {

// With three rows, tier 5 reads row 2 and tier -1 reads row 0; an empty list gives 0 instead of an
// invalid index.
float Shield::TierTime(const std::vector<float>& times, int tier) {
  if (times.empty()) return 0.0f;
  return times[static_cast<size_t>(std::clamp(tier, 0, static_cast<int>(times.size()) - 1))];
}

void Shield::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
}

void Shield::StartShield(bool backUp, bool superShield) {
  const float duration = superShield ? superShieldTime : TierTime(shieldTime, currTier);
  shieldMeter.Show(duration, backUp);
  shieldCounter = duration;
  pause_ = false;
  if (auto fade = gameObject().GetComponent<FadeAway>()) fade->ResetColor();
  if (auto s = gameObject().GetComponent<Sprite>()) s->visible = true;
  gameObject().SetActive(true);
}

void Shield::EndShield() {
  shieldMeter.Hide();
  shieldCounter = 0.0f;
  gameObject().SetActive(false);
}

// Hides the sprite but leaves the object active and the remaining time untouched, so the shield
// resumes where it stopped.
void Shield::PauseShield(bool pause) {
  pause_ = pause;
  if (auto s = gameObject().GetComponent<Sprite>()) s->visible = !pause;
}

void Shield::Update() {
  if (pause_ || (gameManager && gameManager->GetBuffetTransition())) return;
  if (shieldMeter.RunDown(shieldCounter, time().deltaTime()) && player) player->ToggleShield(false, true, false);
}

}  // namespace zz
