#include "game/bosses/boss_death_flash.h"

#include "engine/scene/world.h"
#include "game/run/death_flash.h"

namespace zz {

void BossDeathFlash::Start() {
  auto flash = world().FindComponentWithTag<DeathFlash>(DeathFlash::kTag);
  ObjectRef player = world().FindWithTag("Player");
  // A scene without the flash (or a player already gone) simply has no freeze.
  if (!flash || !player || !player->activeInHierarchy()) return;
  flash->StartFlash(player, object(), true);
}

}  // namespace zz
