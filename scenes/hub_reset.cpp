/*
 * Adds the way to a full reset in two steps: a button in the credits opens a question, and the
 * answer goes to the StartMenu. The question screen is built hidden and handed to the menu, which
 * the buttons ask to show it, hide it or run the reset.
 */
#include "scenes/hub_reset.h"

#include "engine/ui/localization.h"
#include "scenes/scene_kit.h"

namespace zz {

using namespace kit;

void BuildResetConfirmation(World& world, ObjectRef canvas, ObjectRef credits, Ref<StartMenu> menu) {
  // With any of the three missing, nothing is built and the menu's resetConfirmation is left as it
  // was.
  if (!canvas || !credits || !menu) return;
  Localization& words = Localization::Get(world);
  ObjectRef creditsPanel = credits->FindChild("Panel");
  // Without a child named "Panel", the button hangs from the foot of the credits object itself.
  MakeButton(world, "Reset Button", creditsPanel ? creditsPanel : credits, {0.5f, 0.0f}, {0.0f, 105.0f},
             {380.0f, 110.0f}, "ui/button", "", words.Translate("reset-game"), [menu] {
               if (menu) menu->ToggleResetConfirmation(true);
             });

  // Over everything on the panels' canvas; only a plain "Yes" erases.
  ObjectRef screen = UiFill(world, "Reset Confirmation", canvas);
  Image(screen, "ui/white", Color{0.08f, 0.05f, 0.12f, 0.7f});
  ObjectRef panel = UiObject(world, "Panel", screen, {0.5f, 0.5f}, {0.0f, 0.0f}, {940.0f, 520.0f});
  Image(panel, "ui/panel");
  ObjectRef question = UiObject(world, "Question", panel, {0.5f, 0.5f}, {0.0f, 70.0f}, {800.0f, 220.0f});
  Label(question, words.Translate("reset-question"), 54.0f, HorizontalAlign::Center, kOutline)->outline = false;
  // Centres 400 apart and widths of 320 leave a gap of 80 between the two answers.
  MakeButton(world, "Yes", panel, {0.5f, 0.0f}, {-200.0f, 110.0f}, {320.0f, 120.0f}, "ui/button", "",
             words.Translate("yes"), [menu] {
               if (menu) menu->ResetGame();
             });
  MakeButton(world, "No", panel, {0.5f, 0.0f}, {200.0f, 110.0f}, {320.0f, 120.0f}, "ui/button", "",
             words.Translate("no"), [menu] {
               if (menu) menu->ToggleResetConfirmation(false);
             });
  screen->SetActive(false);
  menu->resetConfirmation = screen;
}

}  // namespace zz
