#pragma once
// The long-lived options manager: built once per app run, before the first scene's own objects, and
// kept across every later load.
#include <vector>

#include "engine/audio/sound_bank.h"
#include "engine/scene/world.h"

namespace zz {

// Sound slots and music tracks the game addresses; the lists always reach this far so a slot or track
// the bank lacks is a silent source, not a missing one.
inline constexpr int kHighestSoundSlot = 134;
inline constexpr int kMusicTrackCount = 14;

// Builds "OptionsManager" (tag "Options Manager") and the difficulty holder unless they exist already.
// Child 0 holds one looping music source per track 0..13, child 1 one source per sound slot, in order;
// child 2 is the options canvas with the (hidden) sound, music and vibration switches.
// `sounds` and `music` are ascending by index, as the sound bank gives them.
ObjectRef BuildOptionsManager(World& world, const std::vector<BankEntry>& sounds, const std::vector<BankEntry>& music);

}  // namespace zz
