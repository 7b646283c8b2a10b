#pragma once
// A loaded sound, shared by every source that plays it. The audio system caches clips by path; a clip
// that failed to load is silent and 0 s long.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace zz {

class ClipStream;

struct MixChunkDeleter {
  void operator()(Mix_Chunk* chunk) const;
};
using MixChunkPtr = std::unique_ptr<Mix_Chunk, MixChunkDeleter>;

class AudioClip {
 public:
  // Pitches are kept in hundredths so a handful of resampled copies serve every caller.
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 4.0f;
  static int PitchKey(float pitch);
  static float PitchOfKey(int key) { return static_cast<float>(key) / 100.0f; }

  explicit AudioClip(std::string path, double seconds = 0.0) : path_(std::move(path)), seconds_(seconds) {}
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Path under the content root, as it was asked for.
  const std::string& path() const { return path_; }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(seconds_); }
  bool silent() const { return !(seconds_ > 0.0); }

  // Loading side.
  void SetLength(double seconds) { seconds_ = seconds > 0.0 ? seconds : 0.0; }
  // Device side: the decoded sound in the device's format (16-bit, `deviceChannels` interleaved).
  void AttachChunk(MixChunkPtr chunk, int deviceChannels, int deviceRate);
  bool hasChunk() const { return chunk_ != nullptr; }
  // Or the clip streams instead (music): made in the background and read as it plays.
  void AttachStream(std::shared_ptr<ClipStream> stream) { stream_ = std::move(stream); }
  const std::shared_ptr<ClipStream>& stream() const { return stream_; }
  bool hasSound() const { return chunk_ != nullptr || stream_ != nullptr; }
  // The sound resampled for a pitch key, made on first use; null without a device sound.
  Mix_Chunk* ChunkAtPitch(int key);
  size_t pitchedCopies() const { return pitched_.size(); }
  // Frees every device sound (before the device closes); the length stays.
  void ReleaseChunks();

 private:
  struct Pitched {
    std::vector<int16_t> samples;
    MixChunkPtr chunk;  // refers to `samples`; declared after it so it goes first
  };

  std::string path_;
  double seconds_ = 0.0;
  int deviceChannels_ = 0;
  MixChunkPtr chunk_;
  std::shared_ptr<ClipStream> stream_;
  std::map<int, Pitched> pitched_;
};

}  // namespace zz
