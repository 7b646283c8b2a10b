/*
 * Lights the television when its cooldown has passed and no cutscene is running, and pays out
 * coins when the reward is claimed. CheckActive starts a short sequence that makes this decision;
 * Start calls it, and so does each return of focus. ToggleTV keeps picture, animation, outline and
 * button in step with lit_. GetReward tests the cooldown again before it pays.
 */
#include "game/shop/tv_canvas.h"

#include "engine/scene/world.h"
#include "game/run/preference_keys.h"
#include "game/run/run_ports.h"
#include "game/shop/gift_timer.h"
#include "game/shop/purchase_screen.h"
#include "game/shop/shop_ledger.h"

namespace zz {

void TVCanvas::Awake() { ToggleTV(false); }

void TVCanvas::Start() {
  if (!zadoziz) zadoziz = world().FindComponentWithTag<HubLookControl>("Player");
  if (!startMenu) startMenu = world().FindComponentWithTag<HubMenuControl>("Start Menu");
  CheckActive();
}

void TVCanvas::OnApplicationFocus(bool focused) {
  if (focused && isActiveAndEnabled()) CheckActive();
}

void TVCanvas::CheckActive() { StartSequence(Check()); }

Sequence TVCanvas::Check() {
  // The short wait delays the test, so cutscene objects switched on just after the call are still
  // seen.
  co_await WaitSeconds{0.05f};
  ToggleTV(!CheckCutscenesActive() && CheckReady());
}

bool TVCanvas::CheckReady() {
  return GiftReady(keys::Get(prefs(), keys::kLastTVAd), world().clock().NowTicks(), tvCooldownMinutes);
}

bool TVCanvas::CheckCutscenesActive() const {
  for (const ObjectRef& c : cutscenes)
    if (c && c->activeInHierarchy()) return true;
  return false;
}

void TVCanvas::ToggleTV(bool on) {
  // The menu's cutscene state overrides the request, so even ToggleTV(true) leaves the set dark
  // while it lasts.
  if (startMenu && startMenu->GetCutscene()) on = false;
  lit_ = on;
  if (tvPicture) tvPicture->SetActive(on);
  if (tvAnim) tvAnim->SetBool("On", on);
  if (turnOnTVButt) turnOnTVButt->interactable = on;
  if (tvOutline) tvOutline->SetActive(on);
}

void TVCanvas::TurnOnScreen() {
  // Controls stop even if there is no screen to show; TurnOffScreen gives them back.
  if (zadoziz) zadoziz->SetControls(false);
  if (!tvScreen) return;
  tvScreen->SetAsLastSibling();  // over everything else on its canvas
  tvScreen->SetActive(true);
}

void TVCanvas::TurnOffScreen() {
  if (zadoziz) zadoziz->SetControls(true);
  if (tvScreen) tvScreen->SetActive(false);
}

bool TVCanvas::ClaimTVReward() { return GetReward(); }

bool TVCanvas::GetReward() {
  if (!CheckReady()) {
    TurnOffScreen();
    return false;
  }
  // Restarts the cooldown before anything is shown, so a second press fails CheckReady and pays
  // nothing.
  keys::Set(prefs(), keys::kLastTVAd, MomentText(world().clock().NowTicks()));
  ToggleTV(false);
  TurnOffScreen();
  if (purchaseScreen) {
    purchaseScreen->object()->SetActive(true);
    purchaseScreen->SetItem(rewardSprite, gold, "");  // counts up from the coins held before the gift
  }
  ShopLedger::GrantCoins(world(), "TV", gold);  // saves the moment with the coins
  if (auto stats = world().FindComponentWithTag<RunStatistics>("Stats Manager")) stats->ReloadCoins();
  return true;
}

}  // namespace zz
