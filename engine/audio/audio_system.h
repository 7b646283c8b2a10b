#pragma once
// Plays every audio source in the world. Source states (waiting, playing, paused, position) are kept
// here and advanced by real frame time, so delays and sounds run on while the game is paused with a
// time scale of 0, and the states are the same with or without a sound device.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_group.h"
#include "engine/audio/clip_stream.h"
#include "engine/scene/handle.h"
#include "engine/scene/system.h"

namespace zz {

class AudioSource;
class Log;
class World;

class AudioSystem : public EngineSystem {
 public:
  static constexpr float kDefaultCutoffHz = 22000.0f;  // transparent
  static constexpr float kDefaultResonance = 1.0f;
  static constexpr float kMaxCutoffHz = 22000.0f;

  // The world's audio system, added (without a device) on first use.
  static AudioSystem& Get(World& world);

  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Moves to the sound device; false (and the null backend stays) when none opens. Clips already loaded
  // get their device sound; voices already playing stay unheard until they start again.
  bool OpenDevice();
  void CloseDevice();
  // The same when the process ends right after: the sound stops at once and the device is left for
  // the system to close, without SDL's wait for its audio thread to drain (MixerBackend::EndWithProcess).
  // That thread then holds the device's lock for good: no SDL_mixer call may follow it, or the exit hangs.
  void CloseDeviceAtExit();
  bool hasDevice() const { return backend_->hasDevice(); }
  // The device backend when one is open (tests look at its channels).
  const AudioBackend& backend() const { return *backend_; }

  // A clip under the content root, e.g. "assets/sound/jump.wav", loaded once. A file that is missing or
  // unreadable logs once and gives a silent clip of length 0.
  std::shared_ptr<AudioClip> LoadClip(std::string_view relativePath);

  // A clip the program makes instead of reading a file (the synthesiser's sounds), loadable through
  // LoadClip(path) like one. Its length is given here, so no sound is made without a device; with one,
  // `make` supplies the WAV bytes the first time the clip is played. `contentKey` tells renders apart:
  // registering the same path and key again changes nothing (a clip in use plays on); a new key gives
  // a clip already loaded under that path the new length, and voices playing the old sound stop.
  using ClipMaker = std::function<std::vector<uint8_t>(Log& log)>;
  // A clip with a stream maker streams instead when played at pitch 1: the maker runs on a thread of
  // its own (so nothing waits for it) and gives the samples, or null; what it has to report goes in
  // `warning`, logged by the game thread. It stops early, giving null, once `stop` is set.
  using StreamMaker = std::function<std::unique_ptr<MonoSamples>(const std::atomic<bool>& stop, std::string& warning)>;
  // With `ahead`, the stream is a sound effect's, made ahead by PrepareAhead rather than on first play.
  void RegisterGeneratedClip(std::string path, double seconds, ClipMaker make, uint64_t contentKey = 0,
                             StreamMaker stream = nullptr, bool ahead = false);
  bool IsGenerated(std::string_view path) const { return generated_.find(path) != generated_.end(); }
  // Makes the device sound of every generated clip loaded so far (a loading screen may call this so
  // no first play waits), streams included, and waits for them; nothing without a device.
  void PrepareGeneratedClips();
  // Starts making, on one thread of its own, the streams of every clip loaded so far that was
  // registered `ahead` (the sound effects a scene holds), so that no first play makes a sound on the
  // game thread. A clip played before its turn is made there and then, as without this; one being
  // made is waited for. Nothing without a device.
  void PrepareAhead();
  // Streams whose samples are still being made.
  size_t streamsInMaking() const { return jobs_.size(); }

  // Where made sounds are kept between runs (empty: none); sound banks read it.
  void SetCacheDir(std::string dir) { cacheDir_ = std::move(dir); }
  const std::string& cacheDir() const { return cacheDir_; }

  // Mixer parameters: "musicFreq", "soundFreq" (low-pass cutoff in Hz, 10..22000) and "musicRes",
  // "soundRes" (resonance Q, 0.1..10). Unknown names and non-finite values return false and log once.
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& out) const;

  // Voices alive (waiting, playing or paused), over all sources.
  size_t voiceCount() const { return voices_.size(); }

  void AfterPhysics(World& world) override;

 private:
  friend class AudioSource;

  struct Voice {
    SlotId source;
    bool oneShot = false;
    std::shared_ptr<AudioClip> clip;
    int pitchKey = 100;
    bool loop = false;
    AudioGroup group = AudioGroup::SoundEffects;
    float volumeScale = 1.0f;
    double position = 0.0;  // seconds into the clip
    float delay = 0.0f;     // real seconds until it starts
    bool paused = false;
    int channel = -1;
    float heardVolume = -1.0f;
  };
  struct Filter {
    float cutoff = kDefaultCutoffHz;
    float resonance = kDefaultResonance;
  };

  // Used by AudioSource.
  void Play(AudioSource& source, float delaySeconds);
  void PlayOneShot(AudioSource& source, float volumeScale);
  void Stop(SlotId source);
  void SetPaused(SlotId source, bool paused);
  bool IsPlaying(SlotId source) const;
  bool IsWaiting(SlotId source) const;
  bool IsPaused(SlotId source) const;
  int InstanceCount(SlotId source) const;
  float TimeOf(SlotId source) const;

  void AddVoice(AudioSource& source, bool oneShot, float delaySeconds, float volumeScale);
  void StartVoice(Voice& v, const AudioSource& source);
  void EndVoice(Voice& v, bool cut);
  float VolumeOf(const Voice& v, const AudioSource& source) const;
  Filter* FindFilter(std::string_view name, bool& isCutoff);
  void ApplyFilters();
  struct Generated {
    double seconds = 0.0;
    ClipMaker make;
    uint64_t contentKey = 0;
    StreamMaker stream;
    bool ahead = false;
  };
  // Streams' samples in the making, one after another.
  struct StreamItem {
    std::string path;
    std::shared_ptr<ClipStream> stream;
    StreamMaker make;
    std::atomic<bool> taken{false};  // by the job's thread or, when played first, the game thread
    StreamItem(std::string p, std::shared_ptr<ClipStream> s, StreamMaker m)
        : path(std::move(p)), stream(std::move(s)), make(std::move(m)) {}
  };
  struct StreamJob {
    std::vector<std::unique_ptr<StreamItem>> items;
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::string warning;
    std::thread thread;
  };
  // Gives a generated clip what it needs to be heard at this pitch: its stream (started in the
  // background) or its device sound, if it has none yet.
  void Materialise(AudioClip& clip, int pitchKey);
  // Joins the makers that are done and reports what they found; all of them, waiting, when `wait`.
  void ReapStreams(bool wait);
  // Starts a job's thread; the music's makers take turns.
  void StartJob(std::unique_ptr<StreamJob> job, bool takeTurns);
  // A clip made ahead is played: its samples are there when this returns.
  void AwaitAhead(const ClipStream& stream);

  World* world_;
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
  std::map<std::string, Generated, std::less<>> generated_;
  std::string cacheDir_;
  std::vector<Voice> voices_;
  Filter filters_[kAudioGroupCount];
  std::vector<std::unique_ptr<StreamJob>> jobs_;
  // Makers take turns: two tracks rendered at once would hold both renders' working buffers.
  std::mutex makeTurn_;
};

}  // namespace zz
