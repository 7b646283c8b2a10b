/*
 * Keeps a hit count alive while a countdown runs. IncCombo raises the count and refills the
 * countdown, Update drains it, and EndCombo zeroes both when time runs out or when a caller, such
 * as a missed kunai, asks for it.
 */
#include "game/player/hit_effect_combo.h"

#include "engine/scene/world.h"
#include "game/run/game_manager.h"
#include "game/effects/text_flash.h"
#include "game/effects/white_flash.h"

namespace zz {

void HitEffectCombo::Start() {
  if (!gameManager) gameManager = world().FindComponentWithTag<GameManager>("Game Manager");
}

void HitEffectCombo::ShowCount() {
  if (!comboText) return;
  comboText->text = std::string("x").append(std::to_string(comboCount));
  if (auto flash = comboText->gameObject().GetComponent<TextFlash>()) flash->Flash();
}

void HitEffectCombo::IncCombo() {
  pause_ = false;
  comboCounter = comboTime;
  ++comboCount;
  ShowCount();
  if (comboTimer) {
    comboTimer->fillAmount = 1.0f;
    if (auto white = comboTimer->gameObject().GetComponent<WhiteFlash>()) white->SelfFlashWhite();
  }
}

void HitEffectCombo::EndCombo() {
  comboCounter = 0.0f;
  comboCount = 0;
  ShowCount();
  if (comboTimer) comboTimer->fillAmount = 1.0f;
}

void HitEffectCombo::Update() {
  if (comboCounter <= 0.0f || pause_) return;
  // The pause outlasts the transition: the next IncCombo or SetPause(false) lifts it.
  if (gameManager && gameManager->GetBuffetTransition()) {
    pause_ = true;
    return;
  }
  comboCounter -= time().deltaTime();
  // The lower bound keeps a comboTime of zero from dividing by zero.
  if (comboTimer) comboTimer->fillAmount = Clamp01(comboCounter / std::max(comboTime, 1e-6f));
  if (comboCounter <= 0.0f) EndCombo();
}

}  // namespace zz
