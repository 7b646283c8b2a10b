#pragma once
// A throwaway sound player: copies a sound slot's source onto its own object, plays it once (pitched
// by how many of its kind still sound) and removes the object when the sound is over.
#include <vector>

#include "engine/audio/audio_source.h"

namespace zz {

class AutoDestroySound : public Component {
 public:
  int maxExplosions = 0;
  bool muted = false;
  float pitchModifier = 1.0f;
  float delay = 0.0f;  // extra seconds the object outlives its sound
  std::vector<float> pitches;
  int pitchTier = 0;
  int maxTier = 0;
  float pitchStep = 0.0f;
  int audioIndex = 0;
  Ref<AudioSource> selectedSound;  // the player made on this object
  bool ignoreMax = false;

  void Play(Ref<AudioSource> selected);
  // Sound slot of the options manager; sound effects switched off play muted.
  void Play(int index);
  // Rises one pitch step per "Donut Sound" still playing, up to maxTier steps.
  void SetPitch(Ref<AudioSource> selected, float delaySeconds);
  void SetPitch(int index, float delaySeconds);
  void VariancePlay(Ref<AudioSource> selected, float pitchRange, bool ignoreMaxSounds);
  void VariancePlay(int index, float pitchRange, bool ignoreMaxSounds);

 private:
  void TakePitchTier(float delaySeconds);
  void Vary(float pitchRange, bool ignoreMaxSounds);
};

}  // namespace zz
