#pragma once

namespace zz {

// Each group has its own low-pass filter on the mixer ("musicFreq"/"musicRes", "soundFreq"/"soundRes").
enum class AudioGroup { Music, SoundEffects };
inline constexpr int kAudioGroupCount = 2;

inline constexpr int GroupIndex(AudioGroup g) { return g == AudioGroup::Music ? 0 : 1; }

}  // namespace zz
