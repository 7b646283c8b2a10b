#include "engine/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_stream.h"
#include "engine/audio/synth_wav.h"
#include "engine/platform/log.h"

namespace zz {

std::unique_ptr<MixerBackend> MixerBackend::Open(Log& log, std::string& error) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The mixer is one per process; a second world stays on the null backend.
  if (Mix_QuerySpec(&rate, &format, &channels) != 0) {
    error = "the audio device is already open";
    return nullptr;
  }
  bool quitSdlAudio = false;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("cannot start SDL audio: ") + SDL_GetError();
      return nullptr;
    }
    quitSdlAudio = true;
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    log.Once(LogLevel::Warning, std::string("audio: no Ogg support (") + Mix_GetError() + "); only WAV sounds play");
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, MIX_DEFAULT_CHANNELS, 1024) != 0) {
    error = std::string("cannot open the audio device: ") + Mix_GetError();
    Mix_Quit();
    if (quitSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_QuerySpec(&rate, &format, &channels);
  if (format != AUDIO_S16SYS || channels <= 0 || channels > LowPassFilter::kMaxChannels || rate <= 0) {
    error = "the audio device opened in a format the mixer cannot filter";
    Mix_CloseAudio();
    Mix_Quit();
    if (quitSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<MixerBackend>(new MixerBackend(log, rate, channels, quitSdlAudio));
}

MixerBackend::MixerBackend(Log& log, int rate, int deviceChannels, bool quitSdlAudio)
    : log_(log), rate_(rate), deviceChannels_(deviceChannels), quitSdlAudio_(quitSdlAudio) {
  channels_.reserve(kChannels);
  for (int i = 0; i < kChannels; ++i) {
    auto c = std::make_unique<Channel>();
    c->filters = &filters_;
    c->sampleRate = rate;
    c->deviceChannels = deviceChannels;
    channels_.push_back(std::move(c));
  }
  silenceSamples_.assign(static_cast<size_t>(kSilenceFrames) * static_cast<size_t>(deviceChannels), int16_t{0});
  silence_.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silenceSamples_.data()),
                                   static_cast<Uint32>(silenceSamples_.size() * sizeof(int16_t))));
}

namespace {

// Whether the audio thread is to stay in the post-mix hook: asked by the game thread, taken by the
// audio thread, or called off when it does not come.
enum HoldState : int { kNotHeld, kHoldAsked, kHeld };

void HoldInPostMix(void* hold, Uint8*, int) {
  int asked = kHoldAsked;
  if (!static_cast<std::atomic<int>*>(hold)->compare_exchange_strong(asked, kHeld)) return;
  // The device's lock stays taken, so nothing mixes again; the process ends around this thread.
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace

bool MixerBackend::HoldAudioThread() {
  // One device per process, and the held thread reads this until the process is gone: it outlives
  // every destructor (an atomic has nothing to destroy).
  static std::atomic<int> hold{kNotHeld};
  hold.store(kHoldAsked);
  Mix_SetPostMix(&HoldInPostMix, &hold);
  // The hook runs once a buffer (23 ms at 1024 frames); a paused or lost device never calls it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
  while (std::chrono::steady_clock::now() < deadline) {
    if (hold.load() == kHeld) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(250));
  }
  int asked = kHoldAsked;
  if (!hold.compare_exchange_strong(asked, kNotHeld)) return true;  // it came just now
  Mix_SetPostMix(nullptr, nullptr);
  return false;
}

MixerBackend::~MixerBackend() {
  // Halting removes the effects, so no callback sees the channels after this.
  Mix_HaltChannel(-1);
  silence_.reset();
  // Nothing may lock the device once its thread is held: the system closes it with the process.
  if (endWithProcess_ && HoldAudioThread()) return;
  Mix_CloseAudio();
  Mix_Quit();
  if (quitSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::FilterEffect(int, void* stream, int length, void* userData) {
  auto& c = *static_cast<Channel*>(userData);
  unsigned serial = c.serial.load(std::memory_order_acquire);
  if (serial != c.filteredSerial) {
    c.filter.Reset();
    c.filteredSerial = serial;
  }
  const GroupFilter& f = (*c.filters)[static_cast<size_t>(c.group.load(std::memory_order_relaxed))];
  int frames = length / static_cast<int>(sizeof(int16_t) * static_cast<size_t>(c.deviceChannels));
  c.filter.Process(static_cast<int16_t*>(stream), frames, c.deviceChannels, c.sampleRate,
                   f.cutoff.load(std::memory_order_relaxed), f.resonance.load(std::memory_order_relaxed));
}

void MixerBackend::StreamEffect(int, void* stream, int length, void* userData) {
  auto& c = *static_cast<Channel*>(userData);
  const size_t frames = static_cast<size_t>(length) / (sizeof(int16_t) * static_cast<size_t>(c.deviceChannels));
  c.stream->Fill(static_cast<int16_t*>(stream), frames, c.streamFrame, c.streamLoops);
  c.streamFrame += frames;
}

std::shared_ptr<ClipStream> MixerBackend::NewStream() { return std::make_shared<ClipStream>(rate_, deviceChannels_); }

bool MixerBackend::LoadClip(const std::string& fullPath, AudioClip& clip, std::string& error) {
  SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
  if (!file) {
    error = SDL_GetError();
    return false;
  }
  MixChunkPtr chunk(Mix_LoadWAV_RW(file, 1));
  if (!chunk) {
    error = Mix_GetError();
    return false;
  }
  clip.AttachChunk(std::move(chunk), deviceChannels_, rate_);
  return true;
}

bool MixerBackend::LoadClipData(const std::vector<uint8_t>& wav, AudioClip& clip, std::string& error) {
  // Our own 16-bit mono renders are converted here: the mixer's general converter takes seconds over
  // the full set of music tracks.
  std::vector<int16_t> mono;
  int rate = 0;
  if (synth::DecodeWav(wav, mono, rate)) {
    std::vector<int16_t> pcm = synth::ConvertMono(mono, rate, rate_, deviceChannels_);
    const size_t bytes = pcm.size() * sizeof(int16_t);
    if (bytes == 0 || bytes > UINT32_MAX) {
      error = "the sound is empty or too long";
      return false;
    }
    // The chunk owns an SDL allocation, freed with it by Mix_FreeChunk.
    auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes));
    if (!buffer) {
      error = "out of memory";
      return false;
    }
    std::memcpy(buffer, pcm.data(), bytes);
    MixChunkPtr chunk(Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(bytes)));
    if (!chunk) {
      SDL_free(buffer);
      error = Mix_GetError();
      return false;
    }
    chunk->allocated = 1;
    clip.AttachChunk(std::move(chunk), deviceChannels_, rate_);
    return true;
  }
  SDL_RWops* data = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  if (!data) {
    error = SDL_GetError();
    return false;
  }
  // Any other WAV: the mixer converts to the device's rate and channels and keeps its own copy.
  MixChunkPtr chunk(Mix_LoadWAV_RW(data, 1));
  if (!chunk) {
    error = Mix_GetError();
    return false;
  }
  clip.AttachChunk(std::move(chunk), deviceChannels_, rate_);
  return true;
}

int MixerBackend::Start(AudioClip& clip, int pitchKey, bool loop, AudioGroup group, float volume) {
  // A streamed clip at pitch 1 plays from its stream; at any other pitch from a resampled sound.
  std::shared_ptr<ClipStream> stream = pitchKey == 100 && silence_ ? clip.stream() : nullptr;
  Mix_Chunk* chunk = stream ? silence_.get() : clip.ChunkAtPitch(pitchKey);
  if (!chunk) return -1;
  const bool music = group == AudioGroup::Music;
  const int first = music ? 0 : kMusicChannels;
  const int last = music ? kMusicChannels : kChannels;
  int channel = -1;
  for (int i = first; i < last && channel < 0; ++i)
    if (!channels_[static_cast<size_t>(i)]->owned && Mix_Playing(i) == 0) channel = i;
  if (channel < 0) {
    log_.Once(LogLevel::Warning, std::string("audio: every ") + (music ? "music" : "sound") +
                                     " channel is busy; extra sounds are not heard");
    return -1;
  }
  Channel& c = *channels_[static_cast<size_t>(channel)];
  c.group.store(GroupIndex(group), std::memory_order_relaxed);
  c.serial.fetch_add(1, std::memory_order_release);
  Mix_UnregisterAllEffects(channel);
  // No effect runs on the channel now, so the audio thread does not read these.
  c.stream = stream;
  c.streamLoops = loop;
  c.streamFrame = 0;
  int loops = loop ? -1 : 0;
  if (stream) {
    if (Mix_RegisterEffect(channel, &MixerBackend::StreamEffect, nullptr, &c) == 0) {
      log_.Once(LogLevel::Warning, std::string("audio: cannot stream '") + clip.path() + "': " + Mix_GetError());
      c.stream.reset();
      return -1;
    }
    // Once through: enough silent chunks to cover the clip, which the stream ends with silence.
    if (!loop) {
      const double frames = std::ceil(static_cast<double>(clip.length()) * rate_) + 1.0;
      loops = std::max(0, static_cast<int>(std::ceil(frames / kSilenceFrames)) - 1);
    }
  }
  if (Mix_RegisterEffect(channel, &MixerBackend::FilterEffect, nullptr, &c) == 0)
    log_.Once(LogLevel::Warning, std::string("audio: cannot add the low-pass filter: ") + Mix_GetError());
  SetVolume(channel, volume);
  if (Mix_PlayChannel(channel, chunk, loops) < 0) {
    Mix_UnregisterAllEffects(channel);
    log_.Once(LogLevel::Warning, std::string("audio: cannot play '") + clip.path() + "': " + Mix_GetError());
    return -1;
  }
  c.owned = true;
  return channel;
}

void MixerBackend::Halt(int channel) {
  if (!Valid(channel)) return;
  Mix_HaltChannel(channel);
  channels_[static_cast<size_t>(channel)]->owned = false;
}

void MixerBackend::Release(int channel) {
  if (Valid(channel)) channels_[static_cast<size_t>(channel)]->owned = false;
}

void MixerBackend::SetPaused(int channel, bool paused) {
  if (!Valid(channel)) return;
  if (paused)
    Mix_Pause(channel);
  else
    Mix_Resume(channel);
}

void MixerBackend::SetVolume(int channel, float volume) {
  if (!Valid(channel)) return;
  if (!std::isfinite(volume)) volume = 0.0f;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerBackend::SetFilter(AudioGroup group, float cutoffHz, float resonance) {
  GroupFilter& f = filters_[static_cast<size_t>(GroupIndex(group))];
  f.cutoff.store(cutoffHz, std::memory_order_relaxed);
  f.resonance.store(resonance, std::memory_order_relaxed);
}

bool MixerBackend::ChannelPlaying(int channel) const { return Valid(channel) && Mix_Playing(channel) != 0; }

bool MixerBackend::ChannelPaused(int channel) const { return Valid(channel) && Mix_Paused(channel) != 0; }

}  // namespace zz
