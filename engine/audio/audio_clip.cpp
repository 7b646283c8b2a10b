/*
 * Holds a clip's decoded sound and makes resampled copies of it, one per pitch key, on first use.
 * AttachChunk must supply the base sound first; ChunkAtPitch then hands out pointers the clip
 * still owns, valid until ReleaseChunks or the next AttachChunk.
 */
#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/clip_stream.h"
#include "engine/audio/resample.h"

namespace zz {

void MixChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

int AudioClip::PitchKey(float pitch) {
  if (!std::isfinite(pitch)) pitch = 1.0f;
  // Pitch 1.234 becomes key 123, and 9 is clamped to 4, key 400.
  return static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * 100.0f));
}

void AudioClip::AttachChunk(MixChunkPtr chunk, int deviceChannels, int deviceRate) {
  ReleaseChunks();
  if (!chunk || deviceChannels <= 0 || deviceRate <= 0) return;
  const Uint32 frameBytes = static_cast<Uint32>(deviceChannels) * sizeof(int16_t);
  // Whole frames only: 192000 bytes of 16-bit stereo are 48000 frames, 1 s at 48000 Hz.
  seconds_ = static_cast<double>(chunk->alen / frameBytes) / deviceRate;
  deviceChannels_ = deviceChannels;
  chunk_ = std::move(chunk);
}

Mix_Chunk* AudioClip::ChunkAtPitch(int key) {
  if (!chunk_) return nullptr;
  if (key == 100) return chunk_.get();
  if (auto it = pitched_.find(key); it != pitched_.end()) return it->second.chunk.get();
  const size_t frames = chunk_->alen / (static_cast<size_t>(deviceChannels_) * sizeof(int16_t));
  // The mixer's buffers are allocated, so 16-bit reads are aligned.
  const auto* samples = reinterpret_cast<const int16_t*>(chunk_->abuf);
  Pitched p;
  p.samples = ResampleS16(samples, frames, deviceChannels_, PitchOfKey(key));
  if (p.samples.empty()) return nullptr;
  // Mix_QuickLoad_RAW does not copy the samples, so they must live as long as the chunk.
  p.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()),
                                  static_cast<Uint32>(p.samples.size() * sizeof(int16_t))));
  if (!p.chunk) return nullptr;
  Mix_Chunk* raw = p.chunk.get();
  pitched_.emplace(key, std::move(p));  // moving the vector keeps its buffer where the chunk points
  return raw;
}

void AudioClip::ReleaseChunks() {
  pitched_.clear();
  chunk_.reset();
  stream_.reset();
}

}  // namespace zz
