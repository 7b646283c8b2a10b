#pragma once
// The SDL_mixer device. Every voice is a chunk on a channel: music too, because the game cross-fades
// two tracks and keeps two shop tracks running in step, which the mixer's single music stream cannot.
// The first channels are kept for music so a burst of effects never takes a track's channel.
// Each channel carries a low-pass effect that reads its group's cutoff and resonance. Voices end by the
// audio system's clock, so the mixer's channel-finished hook (which has no user data) is not needed.
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/low_pass_filter.h"

namespace zz {

class Log;

class MixerBackend final : public AudioBackend {
 public:
  static constexpr int kMusicChannels = 8;
  static constexpr int kChannels = 64;

  // Opens the default device; null with a reason when there is none (or another world holds it).
  static std::unique_ptr<MixerBackend> Open(Log& log, std::string& error);
  ~MixerBackend() override;

  bool hasDevice() const override { return true; }
  bool LoadClip(const std::string& fullPath, AudioClip& clip, std::string& error) override;
  bool LoadClipData(const std::vector<uint8_t>& wav, AudioClip& clip, std::string& error) override;
  std::shared_ptr<ClipStream> NewStream() override;
  int Start(AudioClip& clip, int pitchKey, bool loop, AudioGroup group, float volume) override;
  void Halt(int channel) override;
  void Release(int channel) override;
  void SetPaused(int channel, bool paused) override;
  void SetVolume(int channel, float volume) override;
  void SetFilter(AudioGroup group, float cutoffHz, float resonance) override;
  // Closing the device makes SDL's audio thread sleep two buffers (about 46 ms) to drain before the
  // close returns. When the process ends right after, the destructor instead stops the sound and holds
  // that thread idle in the mixer's post-mix hook, so it runs nothing while the libraries shut down,
  // and the system closes the device with the process. SDL must not be quit after that.
  void EndWithProcess() override { endWithProcess_ = true; }

  int sampleRate() const { return rate_; }
  int deviceChannels() const { return deviceChannels_; }
  // Whether the mixer is sounding a channel (tests look at this).
  bool ChannelPlaying(int channel) const;
  bool ChannelPaused(int channel) const;

 private:
  struct GroupFilter {
    std::atomic<float> cutoff{22000.0f};
    std::atomic<float> resonance{1.0f};
  };
  // Shared with the audio thread through the effect's user data.
  struct Channel {
    const std::array<GroupFilter, kAudioGroupCount>* filters = nullptr;
    int sampleRate = 0;
    int deviceChannels = 0;
    std::atomic<int> group{0};
    std::atomic<unsigned> serial{0};  // bumped on each start so the filter forgets the last sound
    // Audio thread only.
    unsigned filteredSerial = 0;
    LowPassFilter filter;
    // A streamed clip: set while no effect runs on the channel, read by the audio thread.
    std::shared_ptr<ClipStream> stream;
    bool streamLoops = false;
    uint64_t streamFrame = 0;
    // Main thread only: a voice owns this channel.
    bool owned = false;
  };

  MixerBackend(Log& log, int rate, int deviceChannels, bool quitSdlAudio);
  static void FilterEffect(int channel, void* stream, int length, void* userData);
  // Writes the channel's stream over the silent chunk it plays; runs before the filter.
  static void StreamEffect(int channel, void* stream, int length, void* userData);
  bool Valid(int channel) const { return channel >= 0 && channel < static_cast<int>(channels_.size()); }
  // True once the audio thread is held in the post-mix hook; false when it did not come by in time
  // (a paused or lost device), and nothing is held.
  bool HoldAudioThread();

  Log& log_;
  int rate_;
  int deviceChannels_;
  bool quitSdlAudio_;
  bool endWithProcess_ = false;
  std::array<GroupFilter, kAudioGroupCount> filters_;
  std::vector<std::unique_ptr<Channel>> channels_;
  // What a streaming channel plays: silence, looped, that its stream effect writes over.
  static constexpr int kSilenceFrames = 1024;
  std::vector<int16_t> silenceSamples_;
  MixChunkPtr silence_;
};

}  // namespace zz
