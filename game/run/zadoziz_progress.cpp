#include "game/run/zadoziz_progress.h"

#include "engine/anim/animator.h"
#include "engine/scene/world.h"
#include "game/player/outfit_manager.h"
#include "game/run/preference_keys.h"

namespace zz {

void ZadozizProgress::OnEnable() {
  ObjectRef figure = world().FindWithTag("DeadZadoziz");
  if (!figure) figure = world().FindWithTag("Player");
  if (!figure) return;
  auto anim = gameObject().GetComponent<Animator>();
  if (!anim) return;
  // The figure's own outfit (a shop preview or a scene may dress him apart from the save); the saved
  // one for a figure without an outfit manager.
  Ref<OutfitManager> worn = figure->GetComponent<OutfitManager>();
  if (!worn) worn = figure->GetComponentInChildren<OutfitManager>();
  int outfit = worn ? worn->GetOutfitIndex()
                    : keys::ItemOffset(keys::Get(prefs(), keys::kCurrentOutfit), keys::kOutfitBase, outfits.size());
  if (outfit < 0 || outfit >= static_cast<int>(outfits.size()) || !outfits[static_cast<size_t>(outfit)]) {
    // An outfit number the list lacks (a stale save, a new outfit) shows the plain outfit.
    outfit = 0;
  }
  if (!outfits.empty() && outfits[static_cast<size_t>(outfit)]) anim->SetSet(outfits[static_cast<size_t>(outfit)]);
}

}  // namespace zz
