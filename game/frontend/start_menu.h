#pragma once
// The hub's menu: which panel is open (one at a time, none while a dialogue shows), the location and
// zoom-in buttons, the outlines around tappable things, the sign-in dependent desk, the cutscene
// state in which a story scene owns the hub, reset and web links.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/ui/button.h"
#include "game/run/run_ports.h"
#include "game/shop/shop_ports.h"

namespace zz {

class VazuzIroZazez;
class Transition;
class Options;

class StartMenu : public HubMenuControl {
 public:
  static constexpr int kCreditsScene = 33;

  Color chosenColor = Color::Hex(0xFFD23F);
  bool cutscene = false;
  ObjectRef achievementsList, coinBG, tutorial;
  std::vector<ObjectRef> outlines;
  std::vector<ObjectRef> controlButtons;
  ObjectRef zoomInButtons;  // its children are the zoom-in buttons
  std::vector<ObjectRef> dialogueBubbles;
  Ref<Button> shopLocation, dojoLocation, vaultLocation;  // each with its label as first child
  std::vector<ObjectRef> dialogues;
  ObjectRef levelSelection, creditsMenu, donutShopMenu, inventoryMenu, missionsMenu;
  Ref<Button> inventoryZoomIn, shopZoomIn;
  ObjectRef locationButtons, resetConfirmation;
  Ref<VazuzIroZazez> zadoziz;
  Ref<Transition> transition;
  Ref<OptionsControl> options;
  Color loggedInColor = Color::White();
  Color loggedOffColor = Color{0.55f, 0.55f, 0.6f, 1.0f};
  Ref<UiGraphic> deskIcon;
  ObjectRef deskOutline;
  Ref<Button> deskButton;
  bool loggedIn = false;  // no games service yet: always signed out
  bool tutorialDone = false;
  bool openLevelSelection = false;  // back from a story level: the map opens at once

  void ToggleLevelSelection();
  void ToggleDonutShopMenu();
  void ToggleInventoryMenu();
  void ToggleMissionsMenu();
  void ToggleCredits();
  void ToggleAchievementsList();
  void ToggleDialogue(int dialogueIndex);
  void CloseShop();
  void CloseAll();
  // Closes the topmost open thing (confirmation, then a panel); false when nothing was open.
  bool Back();

  void ToggleShopLocation() { MarkLocation(shopLocation); }
  void ToggleDojoLocation() { MarkLocation(dojoLocation); }
  void ToggleVaultLocation() { MarkLocation(vaultLocation); }

  void ActivateLocationButtons();
  void DeactivateLocationButtons(bool deactivateZoom);
  void ActivateZoomIn();
  void DeactivateZoomIn();
  void InteractLocationsButton(bool can);
  void ToggleOutlines(bool on);

  void ActivateCutscene() override;
  void DeactivateCutscene() override;
  bool GetCutscene() const override { return cutscene; }
  bool ButtonsActive() const;
  bool CheckDialogue() const;
  void CheckLoggedIn();

  void SeeFullCredits();
  void ToggleResetConfirmation(bool on);
  // The confirmed full reset: every saved thing but the language goes, back to the first scene.
  void ResetGame();
  // Only https addresses reach the browser; false when refused.
  bool OpenUrl(const std::string& url);

  // The panel open now, or empty.
  ObjectRef OpenPanel() const;

  void Start() override;
  void OnEnable() override;

 private:
  // By value and of a fixed size: looked at on every panel switch, so it allocates nothing.
  std::array<ObjectRef, 6> Panels() const;
  bool TogglePanel(ObjectRef panel);
  // The shop, inventory, credits and achievements: the character rests and the hub's buttons hide.
  void ToggleCharacterPanel(ObjectRef panel, const Ref<Button>& zoomIn);
  void SetCharacterActive(bool on);
  void MarkLocation(const Ref<Button>& current);
  static bool Shows(const ObjectRef& o) { return o && o->activeSelf(); }
  Ref<Options> realOptions_;
};

}  // namespace zz
