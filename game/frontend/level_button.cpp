/*
 * Puts the level's name on its sign and connects its select button to the selection panel.
 */
#include "game/frontend/level_button.h"

#include "engine/scene/world.h"
#include "game/frontend/level_selection.h"

namespace zz {

void LevelButton::Awake() {
  if (signText) signText->text = levelName;
}

void LevelButton::SetButtonIndex(int index) {
  buttonIndex = index;
  if (!levelButton) return;
  // Cleared first so that setting the index again leaves one handler, not two with different
  // targets.
  levelButton->onClick.RemoveAllListeners();
  // Copied into the handler, which therefore doesn't depend on this component.
  Ref<LevelSelection> panel = levelSelection;
  levelButton->onClick.AddListener([panel, index] {
    if (panel) panel->SetTargetIndex(index);
  });
}

}  // namespace zz
