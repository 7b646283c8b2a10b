#pragma once
// One sound slot or music track. Clip, pitch and loop apply from the next start; volume at once.
// A disabled source, or one on an inactive object, is silent: it cannot start, and switching it off
// stops it (a pending delayed start included).
#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_group.h"
#include "engine/scene/component.h"

namespace zz {

class AudioSystem;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate, 0.1..4
  bool loop = false;
  bool mute = false;
  AudioGroup group = AudioGroup::SoundEffects;
  bool playOnEnable = false;

  // Loads a clip under the content root through the world's audio system.
  void SetClip(std::string_view relativePath);

  // Starts from the beginning after `delaySeconds` of real time, replacing what Play started before.
  void Play(float delaySeconds = 0.0f);
  // An extra, non-looping instance that overlaps whatever else this source plays.
  void PlayOneShot(float volumeScale = 1.0f);
  // Holds every instance (and a pending delayed start) where it is.
  void Pause();
  void UnPause();
  // Ends every instance and cancels a pending delayed start.
  void Stop();

  // An instance is sounding (not waiting for its delay, not paused).
  bool isPlaying() const;
  // A delayed start has not come yet.
  bool isWaiting() const;
  bool isPaused() const;
  // Instances alive: waiting, playing or paused.
  int instanceCount() const;
  // Position of the instance Play started, in seconds of the clip.
  float playbackTime() const;
  // Seconds of the clip at pitch 1, and the seconds one pass takes at the current pitch.
  float clipLength() const;
  float length() const;
  // Enabled and on an active object that is not being removed.
  bool CanPlay() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy(RemoveReason) override;

 private:
  AudioSystem* system() const;
};

}  // namespace zz
