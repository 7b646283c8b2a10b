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
  int outfit = keys::Get(prefs(), keys::kCurrentOutfit) - keys::kOutfitBase;
  if (outfit < 0 || outfit >= static_cast<int>(outfits.size()) || !outfits[outfit]) {
    // An outfit number the list lacks (a stale save, a new outfit) shows the plain outfit.
    outfit = 0;
  }
  if (!outfits.empty() && outfits[outfit]) anim->SetSet(outfits[outfit]);
}

}  // namespace zz
