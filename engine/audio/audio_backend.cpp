/*
 * Sets a clip's length from the sound file's info alone; when reading fails, the clip keeps the
 * length it had.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_file_info.h"

namespace zz {

bool NullAudioBackend::LoadClip(const std::string& fullPath, AudioClip& clip, std::string& error) {
  SoundFileInfo info;
  if (!ReadSoundFileInfo(fullPath, info, error)) return false;
  clip.SetLength(info.seconds);
  return true;
}

}  // namespace zz
