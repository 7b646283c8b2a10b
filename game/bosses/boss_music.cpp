/*
 * Asks the options manager to fade to the chosen track; a negative track changes nothing.
 */
#include "game/bosses/boss_music.h"

#include "engine/scene/world.h"
#include "game/run/run_ports.h"

namespace zz {

void BossMusic::Start() {
  if (track < 0) return;
  if (auto options = world().FindComponentWithTag<OptionsControl>("Options Manager")) options->SetFade(track, false, false);
}

}  // namespace zz
