/*
 * Decides whether the wheel opens and guides its screen until it closes. Start, StartCheck and
 * CheckActive all lead to Check, which holds the hub when the wheel is due, waits, and then either
 * runs OpenWindow or lets go. Roulette calls TurnOffScreen once its reward is paid.
 */
#include "game/shop/roulette_screen.h"

#include "engine/scene/world.h"
#include "game/run/preference_keys.h"
#include "game/run/transition.h"
#include "game/shop/gift_timer.h"
#include "game/shop/roulette.h"

namespace zz {

void RouletteScreen::Start() {
  if (!startMenu) startMenu = world().FindComponentWithTag<HubMenuControl>("Start Menu");
  if (rouletteButton) rouletteButton->interactable = false;
  CheckActive(0.5f);
}

bool RouletteScreen::Ready() {
  return GiftReady(keys::Get(prefs(), keys::kLastRoulette), world().clock().NowTicks(), rouletteCooldownMinutes) &&
         keys::Get(prefs(), keys::kTutorial1Done) != 0;
}

bool RouletteScreen::AnyCutscene() const {
  for (const ObjectRef& c : cutscenes)
    if (c && c->activeInHierarchy()) return true;
  return false;
}

void RouletteScreen::StartCheck(float delay) {
  world().log().Info("Start Check");
  CheckActive(delay);
}

void RouletteScreen::CheckActive(float delay) { StartSequence(Check(delay)); }

Sequence RouletteScreen::Check(float delay) {
  // Decided before the wait, so the hub is already held during the delay.
  ready = Ready();
  if (ready && startMenu) startMenu->ActivateCutscene();
  co_await WaitSeconds{delay};
  if (AnyCutscene()) cutsceneActive = true;
  auto door = world().FindComponentWithTag<Transition>("Screendoor");
  // Without a transition object in the scene the wheel does not open.
  if (ready && !cutsceneActive && door && !door->GetShop()) {
    StartSequence(OpenWindow());
    // The cooldown starts when the window opens, not at the spin, so closing the wheel unspun uses
    // up the turn.
    keys::Set(prefs(), keys::kLastRoulette, MomentText(world().clock().NowTicks()));
    prefs().Save();
    co_return;
  }
  // Not shown this time. The check lets go of the hub unless a story scene holds it, and
  // "LastRoulette" stays as it was, so a later check opens the wheel.
  ready = false;
  // TurnOffScreen would also end the hub's cutscene state, so during a story scene just the
  // container is hidden.
  if (!cutsceneActive)
    TurnOffScreen();
  else if (rouletteContainer)
    rouletteContainer->SetActive(false);
}

Sequence RouletteScreen::OpenWindow() {
  ready = false;
  // Check has normally done this already; the test avoids activating it twice.
  if (startMenu && !startMenu->GetCutscene()) startMenu->ActivateCutscene();
  if (bg) bg->SetActive(true);
  if (rouletteContainer) rouletteContainer->SetActive(true);
  co_await WaitSeconds{windowDelay};
  if (rouletteWindow) rouletteWindow->SetActive(true);
  if (spinButton) spinButton->SetActive(true);
  if (closeButton) closeButton->SetActive(true);
}

void RouletteScreen::PressSpinButton() {
  // Both buttons go, so the wheel can be neither spun again nor closed from here while it slows
  // down.
  if (spinButton) spinButton->SetActive(false);
  if (closeButton) closeButton->SetActive(false);
  if (roulette) roulette->Stop();
}

void RouletteScreen::TurnOffScreen() {
  if (startMenu) startMenu->DeactivateCutscene();
  if (rouletteContainer) rouletteContainer->SetActive(false);
}

}  // namespace zz
