/*
 * Passes a source's calls to the world's AudioSystem, which keeps the playing state under the
 * component's id. Starting goes through AudioSystem::Get, while pausing, stopping and queries use
 * system() and do nothing, or report nothing playing, when the world has no audio system.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace zz {

AudioSystem* AudioSource::system() const { return world().GetSystem<AudioSystem>(); }

bool AudioSource::CanPlay() const {
  const GameObject& o = gameObject();
  // An enabled component is not enough: its object must be active in the hierarchy and not about
  // to be removed.
  return enabled() && o.activeInHierarchy() && !o.pendingRemoval();
}

void AudioSource::SetClip(std::string_view relativePath) { clip = AudioSystem::Get(world()).LoadClip(relativePath); }

void AudioSource::Play(float delaySeconds) { AudioSystem::Get(world()).Play(*this, delaySeconds); }

void AudioSource::PlayOneShot(float volumeScale) { AudioSystem::Get(world()).PlayOneShot(*this, volumeScale); }

void AudioSource::Pause() {
  if (auto* s = system()) s->SetPaused(id(), true);
}

void AudioSource::UnPause() {
  if (auto* s = system()) s->SetPaused(id(), false);
}

void AudioSource::Stop() {
  if (auto* s = system()) s->Stop(id());
}

bool AudioSource::isPlaying() const {
  auto* s = system();
  return s && s->IsPlaying(id());
}

bool AudioSource::isWaiting() const {
  auto* s = system();
  return s && s->IsWaiting(id());
}

bool AudioSource::isPaused() const {
  auto* s = system();
  return s && s->IsPaused(id());
}

int AudioSource::instanceCount() const {
  auto* s = system();
  return s ? s->InstanceCount(id()) : 0;
}

float AudioSource::playbackTime() const {
  auto* s = system();
  return s ? s->TimeOf(id()) : 0.0f;
}

float AudioSource::clipLength() const { return clip ? clip->length() : 0.0f; }

// Uses the rounded, clamped pitch: 3 s at pitch 1.5 last 2 s, and pitch 0 counts as 0.1, so this
// never divides by zero.
float AudioSource::length() const { return clipLength() / AudioClip::PitchOfKey(AudioClip::PitchKey(pitch)); }

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy(RemoveReason) { Stop(); }

}  // namespace zz

