/*
 * Shows one panel by index, where an index past the end hides them all, and hides the button row
 * during a cutscene.
 */
#include "game/shop/showcase_menu.h"

#include "engine/scene/game_object.h"

namespace zz {

void ShowcaseMenu::Show(size_t index) {
  for (size_t i = 0; i < panels.size(); ++i)
    if (panels[i]) panels[i]->SetActive(i == index);
}

void ShowcaseMenu::ActivateCutscene() {
  cutscene = true;
  if (buttonRow) buttonRow->SetActive(false);
}

void ShowcaseMenu::DeactivateCutscene() {
  cutscene = false;
  if (buttonRow) buttonRow->SetActive(true);
}

}  // namespace zz
