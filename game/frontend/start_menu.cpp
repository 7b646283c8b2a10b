/*
 * Keeps the hub's panels, dialogues, buttons and outlines in step. The panel toggles go through
 * TogglePanel, which refuses while a dialogue or another panel shows; only when it succeeds do
 * they hide or restore the buttons, the outlines and, except for the level selection, the
 * character's activity. While the cutscene flag is set, buttons and outlines are not brought back.
 * Whether a panel is open is read from its object's own active flag, so hiding one directly, as
 * CloseShop and CloseAll do, skips the button and outline changes.
 */
#include "game/frontend/start_menu.h"

#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/ui_text.h"
#include "game/frontend/anchored.h"
#include "game/frontend/vazuz_iro_zazez.h"
#include "game/options/options.h"
#include "game/run/preference_keys.h"
#include "game/run/stat_manager.h"
#include "game/run/transition.h"

namespace zz {

using frontend::Show;

void StartMenu::Start() {
  CheckLoggedIn();
  time().SetTimeScale(1.0f);
  if (!transition) transition = world().FindComponentWithTag<Transition>("Screendoor");
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
  realOptions_ = world().FindComponentWithTag<Options>("Options Manager");
  if (!coinBG) coinBG = world().FindWithTag("DonutCounter");
  tutorialDone = keys::Get(prefs(), keys::kTutorial2Done) == 1;
  ToggleOutlines(true);
  // Comes after ToggleOutlines(true), since opening the map has to hide the outlines again.
  if (openLevelSelection) ToggleLevelSelection();
}

void StartMenu::OnEnable() {
  // Before Start has run, the objects that the outlines need may not be found yet, and Start shows
  // them itself; this serves later returns to the hub.
  if (started()) ToggleOutlines(true);
}

std::array<ObjectRef, 6> StartMenu::Panels() const {
  return {levelSelection, creditsMenu, donutShopMenu, inventoryMenu, missionsMenu, achievementsList};
}

ObjectRef StartMenu::OpenPanel() const {
  for (const ObjectRef& p : Panels())
    if (Shows(p)) return p;
  return {};
}

bool StartMenu::CheckDialogue() const {
  for (const ObjectRef& d : dialogues)
    if (d && d->activeInHierarchy()) return true;
  return false;
}

bool StartMenu::TogglePanel(ObjectRef panel) {
  if (!panel || CheckDialogue()) return false;
  // A panel counts as open by its own flag, even under a hidden parent. The requested panel is
  // left out of the check, so a second call can close it.
  for (const ObjectRef& p : Panels())
    if (p != panel && Shows(p)) return false;
  const bool open = !panel->activeSelf();
  panel->SetActive(open);
  world().trace().Emit("panel", {{"name", panel->name()}, {"open", open}});
  return true;
}

void StartMenu::SetCharacterActive(bool on) {
  if (zadoziz) zadoziz->active = on;
}

void StartMenu::ToggleCharacterPanel(ObjectRef panel, const Ref<Button>& zoomIn) {
  // A refusal has to end here, or the buttons and the character would change for a panel that did
  // not switch.
  if (!TogglePanel(panel)) return;
  const bool open = Shows(panel);
  if (zoomIn) zoomIn->interactable = !open;
  SetCharacterActive(!open);
  if (open) {
    DeactivateLocationButtons(true);
  } else {
    if (panel == donutShopMenu && transition) transition->shop = false;
    // Has to follow the closing in TogglePanel, since ActivateLocationButtons returns while it
    // finds one of its listed panels open.
    ActivateLocationButtons();
  }
  ToggleOutlines(!open);
}

void StartMenu::ToggleDonutShopMenu() { ToggleCharacterPanel(donutShopMenu, shopZoomIn); }
void StartMenu::ToggleInventoryMenu() { ToggleCharacterPanel(inventoryMenu, inventoryZoomIn); }
void StartMenu::ToggleMissionsMenu() { ToggleCharacterPanel(missionsMenu, {}); }
void StartMenu::ToggleCredits() { ToggleCharacterPanel(creditsMenu, {}); }
void StartMenu::ToggleAchievementsList() { ToggleCharacterPanel(achievementsList, {}); }

void StartMenu::ToggleLevelSelection() {
  if (!TogglePanel(levelSelection)) return;
  const bool open = Shows(levelSelection);
  if (open) {
    DeactivateLocationButtons(true);
  } else {
    if (options) options->SetFade(0, false, false);
    ActivateLocationButtons();
  }
  ToggleOutlines(!open);
}

void StartMenu::ToggleDialogue(int dialogueIndex) {
  if (dialogueIndex < 0 || dialogueIndex >= static_cast<int>(dialogues.size())) return;
  // The other half of the rule in TogglePanel: a dialogue does not switch while a panel is open.
  if (OpenPanel()) return;
  ObjectRef d = dialogues[static_cast<size_t>(dialogueIndex)];
  if (d) d->SetActive(!d->activeSelf());
}

void StartMenu::CloseShop() { Show(donutShopMenu, false); }

void StartMenu::CloseAll() {
  for (const ObjectRef& p : {levelSelection, creditsMenu, donutShopMenu, inventoryMenu, missionsMenu}) Show(p, false);
}

bool StartMenu::Back() {
  // The confirmation is closed first and alone, which leaves an open panel for the next call.
  if (Shows(resetConfirmation)) {
    ToggleResetConfirmation(false);
    return true;
  }
  // Panels are closed through their toggles and not just hidden, so the buttons and outlines come
  // back too.
  if (Shows(donutShopMenu)) {
    ToggleDonutShopMenu();
  } else if (Shows(inventoryMenu)) {
    ToggleInventoryMenu();
  } else if (Shows(missionsMenu)) {
    ToggleMissionsMenu();
  } else if (Shows(creditsMenu)) {
    ToggleCredits();
  } else if (Shows(achievementsList)) {
    ToggleAchievementsList();
  } else if (Shows(levelSelection)) {
    ToggleLevelSelection();
  } else {
    return false;
  }
  return true;
}

void StartMenu::MarkLocation(const Ref<Button>& current) {
  for (const Ref<Button>& b : {shopLocation, dojoLocation, vaultLocation}) {
    if (!b) continue;
    // The chosen button takes the highlight colour and stops taking presses, while the others are
    // reset, so one call is enough to move the mark.
    const bool chosen = b == current;
    b->interactable = !chosen;
    Color c = chosen ? chosenColor : Color::White();
    if (auto g = b->gameObject().GetComponent<UiGraphic>()) g->color = c;
    if (ObjectRef label = b->gameObject().child(0))
      if (auto t = label->GetComponent<UiText>()) t->color = c;
  }
}

void StartMenu::ActivateLocationButtons() {
  if (Shows(donutShopMenu) || Shows(inventoryMenu) || Shows(achievementsList) || Shows(levelSelection) ||
      Shows(creditsMenu) || cutscene)
    return;
  // When the buttons are already showing, this return also skips the call to ActivateZoomIn below.
  if (!locationButtons || locationButtons->activeSelf()) return;
  locationButtons->SetActive(true);
  for (const Ref<Button>& b : {shopLocation, dojoLocation, vaultLocation})
    if (b) {
      // Switched off and on again once the parent is active, so that a button whose own flag was
      // already on still goes through a change of state.
      b->gameObject().SetActive(false);
      b->gameObject().SetActive(true);
    }
  for (const ObjectRef& c : controlButtons) Show(c, true);
  ActivateZoomIn();
}

void StartMenu::DeactivateLocationButtons(bool deactivateZoom) {
  Show(locationButtons, false);
  for (const ObjectRef& c : controlButtons) Show(c, false);
  if (deactivateZoom) DeactivateZoomIn();
}

void StartMenu::ActivateZoomIn() {
  if (cutscene) return;
  Show(zoomInButtons, true);
  if (zoomInButtons)
    for (const ObjectRef& c : zoomInButtons->children())
      if (auto b = c ? c->GetComponent<Button>() : Ref<Button>{}) b->interactable = true;
  for (const ObjectRef& b : dialogueBubbles) Show(b, true);
  // The loop above makes every zoom-in button pressable, so the desk's sign-in state has to be
  // applied again after it.
  CheckLoggedIn();
}

void StartMenu::DeactivateZoomIn() {
  if (zoomInButtons)
    for (const ObjectRef& c : zoomInButtons->children())
      if (auto b = c ? c->GetComponent<Button>() : Ref<Button>{}) b->interactable = false;
  Show(zoomInButtons, false);
  for (const ObjectRef& b : dialogueBubbles) Show(b, false);
}

void StartMenu::InteractLocationsButton(bool can) {
  for (const Ref<Button>& b : {shopLocation, dojoLocation, vaultLocation})
    if (b) b->interactable = can;
}

void StartMenu::ToggleOutlines(bool on) {
  const bool show = on && !cutscene;
  for (const ObjectRef& o : outlines) Show(o, show);
  // The coin counter and the option buttons stay up in the shop although the outlines are off. The
  // shop's flag is read here, so a caller has to switch the panel before calling this.
  const bool counters = show || Shows(donutShopMenu);
  Show(coinBG, counters);
  if (realOptions_) realOptions_->ToggleButtons(counters);
}

void StartMenu::ActivateCutscene() {
  cutscene = true;
  for (const ObjectRef& o : outlines) Show(o, false);
  DeactivateZoomIn();
  DeactivateLocationButtons(true);
  if (zadoziz) zadoziz->TurnOff();
  world().log().Info("Activate Cutscene!");
}

void StartMenu::DeactivateCutscene() {
  // Cleared first, because ActivateLocationButtons and ActivateZoomIn both return at once while it
  // is set.
  cutscene = false;
  for (const ObjectRef& o : outlines) Show(o, true);
  ActivateLocationButtons();
  ActivateZoomIn();
  if (zadoziz) zadoziz->TurnOn();
}

bool StartMenu::ButtonsActive() const {
  if (cutscene || OpenPanel() || CheckDialogue()) return false;
  return tutorialDone;
}

void StartMenu::CheckLoggedIn() {
  if (deskOutline) deskOutline->SetActive(loggedIn);
  if (deskButton) deskButton->interactable = loggedIn;
  if (deskIcon) deskIcon->color = loggedIn ? loggedInColor : loggedOffColor;
}

void StartMenu::SeeFullCredits() {
  Show(creditsMenu, false);
  if (transition)
    transition->NextScene(kCreditsScene);
  else
    world().LoadScene(kCreditsScene);
}

void StartMenu::ToggleResetConfirmation(bool on) { Show(resetConfirmation, on); }

void StartMenu::ResetGame() {
  Show(resetConfirmation, false);
  auto stats = world().FindComponentWithTag<StatManager>(StatManager::kTag);
  // Without a statistics manager the reset stops here: the confirmation is already closed, but the
  // time scale and the credits panel stay as they were.
  if (!stats) {
    world().log().Warning("reset: no statistics manager in this scene, nothing was erased");
    return;
  }
  stats->ResetData();
  time().SetTimeScale(1.0f);
  Show(creditsMenu, false);
}

bool StartMenu::OpenUrl(const std::string& url) {
  // The address is checked before it is handed to the platform; for an accepted one the result is
  // whatever Open reports.
  if (!IsOpenableUrl(url)) {
    world().log().Warning("refused to open '" + url + "': only https addresses are opened");
    return false;
  }
  return world().urls().Open(url);
}

}  // namespace zz
