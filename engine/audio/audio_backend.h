#pragma once
// Where voices are heard. The audio system keeps every source's state itself and only tells the backend
// what to start, pause and stop, so both backends report the same states; the null one hears nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_group.h"

namespace zz {

class AudioClip;
class ClipStream;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual bool hasDevice() const = 0;
  // Fills in the clip's length (and its device sound); false with a reason when it cannot be read.
  virtual bool LoadClip(const std::string& fullPath, AudioClip& clip, std::string& error) = 0;
  // The same from a WAV file's bytes in memory (sounds the program makes itself).
  virtual bool LoadClipData(const std::vector<uint8_t>& wav, AudioClip& clip, std::string& error) = 0;
  // An empty stream in the device's format for a clip that streams; null without a device.
  virtual std::shared_ptr<ClipStream> NewStream() = 0;
  // Starts the clip at once (its stream when it has one and plays at pitch 1, else its sound); the channel it plays on, or -1 when it is not heard.
  virtual int Start(AudioClip& clip, int pitchKey, bool loop, AudioGroup group, float volume) = 0;
  // Cuts a channel off.
  virtual void Halt(int channel) = 0;
  // The voice on this channel has ended; whatever is left of its sound plays out.
  virtual void Release(int channel) = 0;
  virtual void SetPaused(int channel, bool paused) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  virtual void SetFilter(AudioGroup group, float cutoffHz, float resonance) = 0;
  // The process ends once this backend is gone: its device may be left for the system to close.
  virtual void EndWithProcess() {}
};

// No device: clip lengths come from the files' headers.
class NullAudioBackend final : public AudioBackend {
 public:
  bool hasDevice() const override { return false; }
  bool LoadClip(const std::string& fullPath, AudioClip& clip, std::string& error) override;
  // Nothing to decode: a made clip's length is set when it is registered.
  bool LoadClipData(const std::vector<uint8_t>&, AudioClip&, std::string&) override { return true; }
  std::shared_ptr<ClipStream> NewStream() override { return nullptr; }
  int Start(AudioClip&, int, bool, AudioGroup, float) override { return -1; }
  void Halt(int) override {}
  void Release(int) override {}
  void SetPaused(int, bool) override {}
  void SetVolume(int, float) override {}
  void SetFilter(AudioGroup, float, float) override {}
};

}  // namespace zz
