/*
 * Plays one sound from a throwaway object. The pitch calls set tier, delay or modifier first and
 * then call Play, which reads them, so that order matters. The index form finds the slot and the
 * mute setting through the options manager, then hands over to the form that copies the source and
 * schedules removal. If the options or the source are absent, the object is destroyed at once.
 */
#include "game/effects/auto_destroy_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "game/run/run_ports.h"

namespace zz {

namespace {

constexpr const char* kDonutSoundTag = "Donut Sound";

}  // namespace

void AutoDestroySound::Play(Ref<AudioSource> selected) {
  if (!selected) {
    world().Destroy(object());  // nothing to play: do not linger
    return;
  }
  Ref<AudioSource> source = gameObject().AddComponent<AudioSource>();
  source->group = selected->group;
  source->mute = selected->mute || muted;
  source->volume = selected->volume;
  source->clip = selected->clip;
  // With a step of 0.1, tier 2 and the other factors at 1, the pitch is 0.1 * 2 + 1 = 1.2; tier 0
  // adds nothing.
  source->pitch = pitchModifier * selected->pitch * (pitchStep * static_cast<float>(pitchTier) + 1.0f);
  selectedSound = source;
  source->Play();
  world().Destroy(object(), source->clipLength() + delay);
}

void AutoDestroySound::Play(int index) {
  audioIndex = index;
  ObjectRef manager = world().FindWithTag("Options Manager");
  Ref<OptionsControl> options = manager ? manager->GetComponent<OptionsControl>() : Ref<OptionsControl>{};
  if (!options) {
    world().Destroy(object());
    return;
  }
  muted = !options->sfxOn();
  Play(options->GetSound(index));
}

void AutoDestroySound::TakePitchTier(float delaySeconds) {
  delay = delaySeconds;
  GameObject& o = gameObject();
  int playing = world().CountWithTag(kDonutSoundTag);
  // A copy that already carries the tag must not count itself.
  if (o.CompareTag(kDonutSoundTag) && o.activeInHierarchy() && !o.pendingRemoval()) --playing;
  pitchTier = std::max(0, std::min(maxTier, playing));
  // Tagged only after the count, so this copy raises the pitch of the next one and not its own.
  o.SetTag(kDonutSoundTag);
}

void AutoDestroySound::SetPitch(Ref<AudioSource> selected, float delaySeconds) {
  TakePitchTier(delaySeconds);
  Play(selected);
}

void AutoDestroySound::SetPitch(int index, float delaySeconds) {
  TakePitchTier(delaySeconds);
  Play(index);
}

void AutoDestroySound::Vary(float pitchRange, bool ignoreMaxSounds) {
  ignoreMax = ignoreMaxSounds;
  float range = std::fabs(pitchRange);
  // The sign of the range does not matter: 0.1 or -0.1 moves a modifier of 1 to between 0.9 and
  // 1.1. Repeated calls add up.
  pitchModifier += random().Range(-range, range);
}

void AutoDestroySound::VariancePlay(Ref<AudioSource> selected, float pitchRange, bool ignoreMaxSounds) {
  Vary(pitchRange, ignoreMaxSounds);
  Play(selected);
}

void AutoDestroySound::VariancePlay(int index, float pitchRange, bool ignoreMaxSounds) {
  Vary(pitchRange, ignoreMaxSounds);
  Play(index);
}

}  // namespace zz
