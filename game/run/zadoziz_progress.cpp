#include "game/run/zadoziz_progress.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "game/run/preference_keys.h"

namespace zz {

void ZadozizProgress::OnEnable() {
  ObjectRef figure = world().FindWithTag("DeadZadoziz");
  if (!figure) figure = world().FindWithTag("Player");
  if (!figure) return;
  auto anim = gameObject().GetComponent<Animator>();
  if (!anim) return;
  int outfit = keys::ItemOffset(keys::Get(prefs(), keys::kCurrentOutfit), keys::kOutfitBase, outfits.size());
  if (outfit < 0 || !outfits[static_cast<size_t>(outfit)]) {
    // An outfit number the list lacks (a stale save, a new outfit) shows the plain outfit.
    outfit = 0;
  }
  if (!outfits.empty() && outfits[static_cast<size_t>(outfit)]) anim->SetSet(outfits[static_cast<size_t>(outfit)]);
}

}  // namespace zz
