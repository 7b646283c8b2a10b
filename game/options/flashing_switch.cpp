/*
 * Toggle flips the stored value, saves it and redraws the icon; no copy is held here, so Reduced
 * reads the preference store on each call.
 */
#include "game/options/flashing_switch.h"

#include "engine/scene/world.h"
#include "game/run/preference_keys.h"

namespace zz {

bool FlashingSwitch::Reduced(const PreferenceStore& store) { return keys::Get(store, keys::kReduceFlashing) == 1; }

void FlashingSwitch::Toggle() {
  keys::Set(prefs(), keys::kReduceFlashing, Reduced(prefs()) ? 0 : 1);
  prefs().Save();
  ShowState();
}

void FlashingSwitch::ShowState() {
  if (image) image->picture = Reduced(prefs()) ? reducedPicture : normalPicture;
}

}  // namespace zz
