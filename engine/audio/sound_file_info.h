#pragma once
// Play length of a sound file read from its headers, without a device and without decoding it
// (the headless backend needs lengths to know when a sound ends).
#include <string>

namespace zz {

struct SoundFileInfo {
  double seconds = 0.0;
  int sampleRate = 0;
  int channels = 0;
};

// WAV (PCM, float, A-law, mu-law; compressed kinds through their sample count or by decoding) and Ogg
// (Vorbis, Opus). False with a reason when the file cannot be read or is neither.
bool ReadSoundFileInfo(const std::string& path, SoundFileInfo& info, std::string& error);

}  // namespace zz
