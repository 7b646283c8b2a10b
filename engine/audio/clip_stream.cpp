#include "engine/audio/clip_stream.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/synth_wav.h"

namespace zz {

namespace {

class MemoryMono final : public MonoSamples {
 public:
  MemoryMono(std::vector<int16_t> samples, int rate) : samples_(std::move(samples)), rate_(rate) {}
  size_t frames() const override { return samples_.size(); }
  int rate() const override { return rate_; }
  bool Read(size_t from, size_t count, int16_t* out) override {
    std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(from), count, out);
    return true;
  }
  const int16_t* data() const override { return samples_.data(); }

 private:
  std::vector<int16_t> samples_;
  int rate_;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// The file is open only while a stream reads through it: a session makes about a hundred clips ahead,
// most never heard, and a phone or a desktop may allow a process a few hundred open files in all.
class WavFileMono final : public MonoSamples {
 public:
  WavFileMono(std::string path, size_t frames, int rate) : path_(std::move(path)), frames_(frames), rate_(rate) {}
  size_t frames() const override { return frames_; }
  int rate() const override { return rate_; }
  bool Read(size_t from, size_t count, int16_t* out) override {
    if (!file_) file_.reset(std::fopen(path_.c_str(), "rb"));
    if (!file_) return false;
    bytes_.resize(count * 2);
    if (std::fseek(file_.get(), static_cast<long>(synth::kWavHeaderBytes + from * 2), SEEK_SET) != 0 ||
        std::fread(bytes_.data(), 1, bytes_.size(), file_.get()) != bytes_.size())
      return false;
    synth::DecodeSamples(bytes_.data(), count, out);
    return true;
  }
  void Rest() override { file_.reset(); }

 private:
  std::string path_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  size_t frames_;
  int rate_;
  std::vector<uint8_t> bytes_;
};

}  // namespace

std::unique_ptr<MonoSamples> MonoSamples::InMemory(std::vector<int16_t> samples, int rate) {
  if (samples.empty() || rate <= 0) return nullptr;
  return std::make_unique<MemoryMono>(std::move(samples), rate);
}

std::unique_ptr<MonoSamples> MonoSamples::FromWavFile(const std::string& path, std::string& error) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot open " + path;
    return nullptr;
  }
  uint8_t header[synth::kWavHeaderBytes];
  size_t frames = 0;
  int rate = 0;
  long size = -1;
  if (std::fseek(file.get(), 0, SEEK_END) == 0) size = std::ftell(file.get());
  std::rewind(file.get());
  if (size < 0 || std::fread(header, 1, sizeof header, file.get()) != sizeof header ||
      !synth::ReadWavHeader(header, static_cast<size_t>(size), frames, rate) || frames == 0) {
    error = path + " is not a sound the game made";
    return nullptr;
  }
  return std::make_unique<WavFileMono>(path, frames, rate);
}

ClipStream::ClipStream(int deviceRate, int deviceChannels) : deviceRate_(deviceRate), deviceChannels_(deviceChannels) {}

void ClipStream::Provide(std::unique_ptr<MonoSamples> samples) {
  if (state_.load(std::memory_order_relaxed) != kPending) return;
  if (samples && deviceRate_ > 0 && deviceChannels_ > 0 && samples->frames() > 0) {
    deviceFrames_ = synth::ConvertedFrames(samples->frames(), samples->rate(), deviceRate_);
    step_ = static_cast<double>(samples->rate()) / deviceRate_;
    inMemory_ = samples->data();
    samples_ = std::move(samples);
    state_.store(kReady, std::memory_order_release);
  } else {
    state_.store(kFailed, std::memory_order_release);
  }
}

int16_t ClipStream::MonoAt(long i) {
  const size_t index = static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(samples_->frames()) - 1));
  if (inMemory_) return inMemory_[index];
  // Made on the device side at the first read: a clip made ahead and never played holds no block.
  if (block_.empty()) block_.resize(std::min(kBlockFrames, samples_->frames()));
  if (index < blockStart_ || index >= blockStart_ + blockLength_) {
    // Reads run forwards, a little behind the wanted sample for the interpolation's look-back.
    blockStart_ = index > 1 ? index - 1 : 0;
    blockLength_ = std::min(kBlockFrames, samples_->frames() - blockStart_);
    if (!samples_->Read(blockStart_, blockLength_, block_.data())) {
      std::fill_n(block_.begin(), blockLength_, int16_t{0});
    }
    // Read to its end: a clip heard again (or looping) starts from its first block, which opens it again.
    if (blockStart_ + blockLength_ == samples_->frames()) samples_->Rest();
  }
  return block_[index - blockStart_];
}

void ClipStream::Fill(int16_t* out, size_t frames, uint64_t at, bool loop) {
  const size_t channels = static_cast<size_t>(deviceChannels_);
  if (!ready()) {
    std::memset(out, 0, frames * channels * sizeof(int16_t));
    return;
  }
  auto mono = [this](long i) { return MonoAt(i); };
  for (size_t f = 0; f < frames; ++f, ++at) {
    int16_t s = 0;
    if (loop || at < deviceFrames_) s = synth::ConvertedSample(mono, static_cast<size_t>(at % deviceFrames_), step_);
    for (size_t c = 0; c < channels; ++c) out[f * channels + c] = s;
  }
}

}  // namespace zz
