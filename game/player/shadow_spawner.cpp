/*
 * Spawns one shadow at start and couples it to its own object; without a prefab, or with a shadow
 * already there, nothing happens.
 */
#include "game/player/shadow_spawner.h"

#include "engine/scene/world.h"
#include "game/player/shadow.h"

namespace zz {

void ShadowSpawner::Start() {
  if (!shadowPre || shadow_) return;
  shadow_ = world().Spawn(shadowPre, gameObject().position(), 0.0f, object());
  if (!shadow_) return;
  if (auto s = shadow_->GetComponent<Shadow>()) {
    s->parentTrans = object();
    // setScale wants each maximum first, hence y before x.
    s->setScale(shadowXScale.y, shadowXScale.x, shadowYScale.y, shadowYScale.x, shadowOffsets.x, shadowOffsets.y);
    s->maxHeight = shadowMaxHeight;
  }
}

}  // namespace zz
