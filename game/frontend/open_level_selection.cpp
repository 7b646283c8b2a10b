#include "game/frontend/open_level_selection.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "game/effects/move_to_pos.h"
#include "game/frontend/start_menu.h"
#include "game/frontend/vazuz_iro_zazez.h"

namespace zz {

float OpenLevelSelection::TvLength() const { return tv ? tv->StateLength() : 0.0f; }

void OpenLevelSelection::OnEnable() {
  // Every showing plays the sequence once; the object hides itself at the end.
  StartSequence(Delay());
}

Sequence OpenLevelSelection::Delay() {
  if (zadoziz) zadoziz->SetTargetLocation(1, false);
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
  if (tv) tv->Play("Off", true);
  if (options) options->SetFade(-1, false, false);
  world().trace().Emit("tv-off");
  co_await WaitSeconds{TvLength()};
  if (options) options->PlaySound(kSwitchOffSound, false, 0.0f);
  co_await WaitSeconds{TvLength()};
  if (tvMove) tvMove->reverse = true;
  if (options) options->PlaySound(kSlideSound, false, 0.0f);
  co_await WaitSeconds{delay};
  if (openLevelSelection) {
    if (startMenu) startMenu->ToggleLevelSelection();
  } else {
    if (bgFade1) bgFade1->SetActive(false);
    if (bgFade2) bgFade2->SetActive(true);
    if (options) options->SetFade(0, false, false);
  }
  // The set comes back for the next visit of the dojo.
  if (tvMove) tvMove->reverse = false;
  if (tv) tv->Play("On", true);
  gameObject().SetActive(false);
}

}  // namespace zz
