#pragma once
// A clip heard a block at a time: music, and the sound effects made ahead. Its samples are made off
// the game thread; until they are there the stream plays silence while keeping its place, so tracks
// started together stay in step. Once made they are read from the sound cache's file (or, with no
// cache, kept as 16-bit mono) and converted to the device's rate and channels as they play: the whole
// clip never sits in memory in the device's format.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace zz {

// 16-bit mono samples a stream reads from.
class MonoSamples {
 public:
  virtual ~MonoSamples() = default;
  virtual size_t frames() const = 0;
  virtual int rate() const = 0;
  // Samples [from, from + count), all inside the clip; false when they cannot be read.
  virtual bool Read(size_t from, size_t count, int16_t* out) = 0;
  // All the samples, when they are in memory (a stream then reads them in place); else null.
  virtual const int16_t* data() const { return nullptr; }
  // Lets go of what reading holds (an open file) until the next Read.
  virtual void Rest() {}

  // Kept in memory.
  static std::unique_ptr<MonoSamples> InMemory(std::vector<int16_t> samples, int rate);
  // Read from a WAV file the synthesiser wrote; null with a reason when it is not one.
  static std::unique_ptr<MonoSamples> FromWavFile(const std::string& path, std::string& error);
};

class ClipStream {
 public:
  static constexpr size_t kBlockFrames = 16384;  // mono samples read at a time

  ClipStream(int deviceRate, int deviceChannels);

  // Maker's side, once: the samples, or nothing when they could not be made (the clip stays silent).
  void Provide(std::unique_ptr<MonoSamples> samples);
  bool ready() const { return state_.load(std::memory_order_acquire) == kReady; }
  bool finished() const { return state_.load(std::memory_order_acquire) != kPending; }
  // Frames in the device's rate; 0 until ready.
  size_t deviceFrames() const { return ready() ? deviceFrames_ : 0; }

  // Device side (one thread): `frames` interleaved frames from device frame `at` of the clip. A looping
  // clip wraps round; past the end of one that does not, and before the samples are there, silence.
  void Fill(int16_t* out, size_t frames, uint64_t at, bool loop);

 private:
  enum State { kPending, kReady, kFailed };
  int16_t MonoAt(long i);

  int deviceRate_;
  int deviceChannels_;
  std::atomic<int> state_{kPending};
  std::unique_ptr<MonoSamples> samples_;
  const int16_t* inMemory_ = nullptr;  // samples_->data(): no block needed
  size_t deviceFrames_ = 0;
  double step_ = 1.0;
  // The block read last (device side), for samples read from a file.
  std::vector<int16_t> block_;
  size_t blockStart_ = 0;
  size_t blockLength_ = 0;
};

}  // namespace zz
