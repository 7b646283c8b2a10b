/*
 * Turns requests from audio sources into voices and moves those voices on once per frame. Play and
 * PlayOneShot go through AddVoice to StartVoice, which has Materialise give the clip its sound
 * before the backend gets a channel going; AfterPhysics then counts down delays, advances
 * positions and ends voices by its own clock. Generated clips are stored as makers and rendered on
 * demand, either on the calling thread or by jobs on other threads. Those threads share only
 * atomics, the stream items and the turn mutex with the rest, so the voice, clip and filter tables
 * are unlocked and belong to one thread.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/audio_source.h"
#include "engine/audio/low_pass_filter.h"
#include "engine/audio/mixer_backend.h"
#include "engine/scene/world.h"

namespace zz {

namespace {

// Name -> group and which value of its filter.
bool ParseParameter(std::string_view name, int& group, bool& cutoff) {
  if (name == "musicFreq" || name == "musicRes") group = GroupIndex(AudioGroup::Music);
  else if (name == "soundFreq" || name == "soundRes") group = GroupIndex(AudioGroup::SoundEffects);
  else return false;
  // The four exact matches above make the suffix enough: "musicFreq" gives Music with cutoff true,
  // "soundRes" gives SoundEffects with cutoff false.
  cutoff = name.ends_with("Freq");
  return true;
}

// Every index but 0 maps to SoundEffects, so a further group would need its own case here or its
// filter would be sent to the wrong one.
AudioGroup GroupAt(int index) { return index == 0 ? AudioGroup::Music : AudioGroup::SoundEffects; }

}  // namespace

AudioSystem& AudioSystem::Get(World& world) {
  if (auto* s = world.GetSystem<AudioSystem>()) return *s;
  return world.AddSystem<AudioSystem>(world);
}

// Starting on the null backend keeps backend_ non-null for the object's whole life, so the methods
// below call it without a check.
AudioSystem::AudioSystem(World& world) : world_(&world), backend_(std::make_unique<NullAudioBackend>()) {
  // Room for as many voices as the device has channels: a busy moment's extra voice allocates nothing.
  voices_.reserve(MixerBackend::kChannels);
}

AudioSystem::~AudioSystem() {
  CloseDevice();
  // CloseDevice returns early without a device, so stopping and joining are repeated here. A
  // std::thread destroyed while joinable ends the process, and the job threads use makeTurn_,
  // which must outlive them.
  for (auto& job : jobs_) job->stop.store(true, std::memory_order_relaxed);
  ReapStreams(true);
}

// ---- device ------------------------------------------------------------------------------------

bool AudioSystem::OpenDevice() {
  if (hasDevice()) return true;
  std::string error;
  std::unique_ptr<MixerBackend> device = MixerBackend::Open(world_->log(), error);
  if (!device) {
    world_->log().Once(LogLevel::Warning, "audio: no sound device (" + error + "); sounds run silently");
    return false;
  }
  // Swapped only once the new device is open, so a failed attempt leaves the current backend as it
  // was.
  backend_ = std::move(device);
  for (auto& [path, clip] : clips_) {
    if (clip->silent()) continue;  // failed before; it stays silent rather than logging again
    if (IsGenerated(path)) continue;  // made when first played
    if (!backend_->LoadClip(world_->ContentPath(path), *clip, error))
      world_->log().Once(LogLevel::Warning, "audio: sound '" + path + "' cannot be decoded (" + error + ")");
  }
  // Values set before now went to the null backend; filters_ kept them, and the new device has to
  // be given them.
  ApplyFilters();
  return true;
}

void AudioSystem::CloseDevice() {
  if (!hasDevice()) return;
  // Makers still running finish into streams nobody plays.
  for (auto& job : jobs_) job->stop.store(true, std::memory_order_relaxed);
  // Stop was set on every job first, so one still queued for its turn leaves its loop at the first
  // item instead of rendering while we wait.
  ReapStreams(true);
  // The voices stay in the list with no channel, so their delays and positions keep running.
  for (Voice& v : voices_) {
    backend_->Halt(v.channel);
    v.channel = -1;
  }
  // Chunks go before the device they were decoded for.
  for (auto& [path, clip] : clips_) clip->ReleaseChunks();
  backend_ = std::make_unique<NullAudioBackend>();
}

void AudioSystem::CloseDeviceAtExit() {
  // This has to come first: CloseDevice replaces the backend that must receive it.
  backend_->EndWithProcess();
  CloseDevice();
}

// ---- clips -------------------------------------------------------------------------------------

std::shared_ptr<AudioClip> AudioSystem::LoadClip(std::string_view relativePath) {
  if (auto it = clips_.find(relativePath); it != clips_.end()) return it->second;
  std::string key(relativePath);
  // Registered names win over files of the same path. Only the length is filled in here;
  // Materialise makes the sound when it is needed.
  if (auto g = generated_.find(key); g != generated_.end()) {
    auto clip = std::make_shared<AudioClip>(key, g->second.seconds);
    clips_.emplace(std::move(key), clip);
    return clip;
  }
  auto clip = std::make_shared<AudioClip>(key);
  std::string full = world_->ContentPath(key);
  std::string error;
  std::error_code ec;
  bool ok = false;
  if (key.empty())
    error = "no file name";
  else if (!std::filesystem::is_regular_file(full, ec))
    error = "file not found: " + full;
  else
    ok = backend_->LoadClip(full, *clip, error);
  if (!ok) {
    clip->ReleaseChunks();
    clip->SetLength(0.0);
    world_->log().Once(LogLevel::Warning, "audio: sound '" + key + "' cannot be loaded (" + error + "); it plays as silence");
  }
  // A failed clip is stored like a good one, so asking again returns the same silent clip without
  // another look at the disk.
  clips_.emplace(std::move(key), clip);
  return clip;
}

void AudioSystem::RegisterGeneratedClip(std::string path, double seconds, ClipMaker make, uint64_t contentKey,
                                        StreamMaker stream, bool ahead) {
  auto known = generated_.find(path);
  // Key 0 means no identity: registering a path twice with key 7 stops here the second time, while
  // twice with key 0 replaces the maker and cuts voices on a loaded clip.
  if (known != generated_.end() && contentKey != 0 && known->second.contentKey == contentKey) return;
  if (auto it = clips_.find(path); it != clips_.end()) {
    // The old sound goes: nothing may still be playing it when its chunk is freed.
    const std::shared_ptr<AudioClip>& clip = it->second;
    // The clip object itself is kept and refilled, so sources holding it get the new sound at
    // their next play.
    std::erase_if(voices_, [&](Voice& v) {
      if (v.clip != clip) return false;
      EndVoice(v, true);
      return true;
    });
    clip->ReleaseChunks();
    clip->SetLength(seconds);
  }
  generated_[std::move(path)] = Generated{seconds, std::move(make), contentKey, std::move(stream), ahead};
}

// Picks one of two routes. Pitch key 100 (pitch 1) with a stream maker uses a stream; other
// pitches, and clips marked ahead that have no stream yet, are rendered whole on the calling
// thread by the code at the end.
void AudioSystem::Materialise(AudioClip& clip, int pitchKey) {
  if (!hasDevice() || clip.silent()) return;
  auto g = generated_.find(clip.path());
  if (g == generated_.end()) return;
  const Generated& gen = g->second;
  if (gen.stream && pitchKey == 100) {
    // A clip not marked ahead returns at once even if its stream is still being made; it plays
    // silence until the samples arrive.
    if (const std::shared_ptr<ClipStream>& made = clip.stream()) {
      if (gen.ahead) AwaitAhead(*made);
      return;
    }
    // A sound effect not prepared ahead is made whole, here, as it always was.
    if (!gen.ahead) {
      std::shared_ptr<ClipStream> stream = backend_->NewStream();
      if (!stream) return;
      clip.AttachStream(stream);
      auto job = std::make_unique<StreamJob>();
      job->items.push_back(std::make_unique<StreamItem>(clip.path(), std::move(stream), gen.stream));
      StartJob(std::move(job), true);
      return;
    }
  }
  // A chunk already present serves whatever pitch is asked for, so the maker is not run again.
  if (clip.hasChunk() || !gen.make) return;
  // At another pitch a sound made ahead is made whole too; its making ahead finishes (and writes the
  // cache) first, so the two never write one file.
  if (gen.ahead && clip.stream()) AwaitAhead(*clip.stream());
  std::vector<uint8_t> wav = gen.make(world_->log());
  std::string error;
  if (wav.empty())
    error = "it could not be made";
  else if (backend_->LoadClipData(wav, clip, error))
    return;
  world_->log().Once(LogLevel::Warning, "audio: sound '" + clip.path() + "' cannot be decoded (" + error + ")");
}

void AudioSystem::StartJob(std::unique_ptr<StreamJob> job, bool takeTurns) {
  // The raw pointer stays valid when jobs_ grows, since only the unique_ptr moves, and ReapStreams
  // joins the thread before the job is freed.
  StreamJob* j = job.get();
  job->thread = std::thread([this, j, takeTurns] {
    std::unique_lock turn(makeTurn_, std::defer_lock);
    if (takeTurns) turn.lock();
    for (auto& item : j->items) {
      if (j->stop.load(std::memory_order_relaxed)) break;
      // The exchange lets exactly one side see false: this thread or AwaitAhead. The loser leaves
      // the item alone, so no stream is made twice.
      if (item->taken.exchange(true, std::memory_order_acq_rel)) continue;
      std::string warning;
      item->stream->Provide(item->make(j->stop, warning));
      if (!warning.empty() && j->warning.empty()) j->warning = std::move(warning);
    }
    // Set last, on an early stop too, so a reap that does not wait joins only threads with nothing
    // left to do.
    j->done.store(true, std::memory_order_release);
  });
  jobs_.push_back(std::move(job));
}

void AudioSystem::PrepareAhead() {
  if (!hasDevice()) return;
  std::unique_ptr<StreamJob> job;
  for (auto& [path, clip] : clips_) {
    auto g = generated_.find(path);
    if (g == generated_.end() || !g->second.ahead || !g->second.stream) continue;
    // Clips that already have a sound are passed over, so a later call picks up only those loaded
    // since.
    if (clip->silent() || clip->hasSound()) continue;
    std::shared_ptr<ClipStream> stream = backend_->NewStream();
    if (!stream) return;
    clip->AttachStream(stream);
    if (!job) job = std::make_unique<StreamJob>();
    job->items.push_back(std::make_unique<StreamItem>(path, std::move(stream), g->second.stream));
  }
  if (job) StartJob(std::move(job), false);
}

void AudioSystem::AwaitAhead(const ClipStream& stream) {
  // Finished covers failure as well, so a sound that could not be made does not keep the caller
  // waiting below.
  if (stream.finished()) return;
  for (auto& job : jobs_)
    for (auto& item : job->items) {
      if (item->stream.get() != &stream) continue;
      if (!item->taken.exchange(true, std::memory_order_acq_rel)) {
        // Its turn has not come: made here, as an unprepared sound would be.
        std::string warning;
        item->stream->Provide(item->make(job->stop, warning));
        if (!warning.empty()) world_->log().Once(LogLevel::Warning, warning);
        return;
      }
      // Being made now: one sound's making is all there is to wait for.
      while (!stream.finished()) std::this_thread::yield();
      return;
    }
}

void AudioSystem::ReapStreams(bool wait) {
  std::erase_if(jobs_, [&](std::unique_ptr<StreamJob>& job) {
    if (!wait && !job->done.load(std::memory_order_acquire)) return false;
    // The join also makes the thread's plain writes, such as the job's warning, visible here;
    // reading them earlier would be a race.
    job->thread.join();
    if (!job->warning.empty()) world_->log().Once(LogLevel::Warning, job->warning);
    // Items left unmade because the job was told to stop are not reported as failures.
    for (auto& item : job->items)
      if (!item->stream->ready() && !job->stop.load(std::memory_order_relaxed))
        world_->log().Once(LogLevel::Warning, "audio: sound '" + item->path + "' could not be made; it plays as silence");
    return true;
  });
}

void AudioSystem::PrepareGeneratedClips() {
  for (auto& [path, clip] : clips_) Materialise(*clip, 100);
  ReapStreams(true);
}

// ---- mixer parameters --------------------------------------------------------------------------

bool AudioSystem::SetFloat(std::string_view name, float value) {
  int group = 0;
  bool cutoff = false;
  if (!ParseParameter(name, group, cutoff)) {
    world_->log().Once(LogLevel::Warning, "audio: the mixer has no parameter '" + std::string(name) + "'");
    return false;
  }
  // Checked before the clamp because std::clamp hands NaN straight back.
  if (!std::isfinite(value)) {
    world_->log().Once(LogLevel::Warning, "audio: mixer parameter '" + std::string(name) + "' needs a finite number");
    return false;
  }
  Filter& f = filters_[group];
  if (cutoff)
    f.cutoff = std::clamp(value, LowPassFilter::kMinCutoffHz, kMaxCutoffHz);
  else
    f.resonance = std::clamp(value, LowPassFilter::kMinResonance, LowPassFilter::kMaxResonance);
  // The backend takes both values together, so the unchanged one is sent again. Setting
  // "musicFreq" to 30000 stores and sends 22000, which GetFloat then reports.
  backend_->SetFilter(GroupAt(group), f.cutoff, f.resonance);
  return true;
}

bool AudioSystem::GetFloat(std::string_view name, float& out) const {
  int group = 0;
  bool cutoff = false;
  if (!ParseParameter(name, group, cutoff)) {
    world_->log().Once(LogLevel::Warning, "audio: the mixer has no parameter '" + std::string(name) + "'");
    return false;
  }
  out = cutoff ? filters_[group].cutoff : filters_[group].resonance;
  return true;
}

void AudioSystem::ApplyFilters() {
  for (int g = 0; g < kAudioGroupCount; ++g) backend_->SetFilter(GroupAt(g), filters_[g].cutoff, filters_[g].resonance);
}

// ---- voices ------------------------------------------------------------------------------------

float AudioSystem::VolumeOf(const Voice& v, const AudioSource& source) const {
  if (source.mute || !std::isfinite(source.volume)) return 0.0f;
  return std::clamp(source.volume, 0.0f, 1.0f) * std::clamp(v.volumeScale, 0.0f, 1.0f);
}

void AudioSystem::StartVoice(Voice& v, const AudioSource& source) {
  // A countdown usually ends a little below zero; the overshoot is dropped and the clip starts
  // from its beginning.
  v.delay = 0.0f;
  v.position = 0.0;
  v.heardVolume = VolumeOf(v, source);
  Materialise(*v.clip, v.pitchKey);
  v.channel = backend_->Start(*v.clip, v.pitchKey, v.loop, v.group, v.heardVolume);
}

// Lets go of the channel only; removing the voice from voices_ is left to the caller. With cut the
// channel is halted, otherwise released.
void AudioSystem::EndVoice(Voice& v, bool cut) {
  if (cut)
    backend_->Halt(v.channel);
  else
    backend_->Release(v.channel);
  v.channel = -1;
}

void AudioSystem::AddVoice(AudioSource& source, bool oneShot, float delaySeconds, float volumeScale) {
  if (!source.clip || source.clip->silent()) return;
  Voice v;
  v.source = source.id();
  v.oneShot = oneShot;
  v.clip = source.clip;
  // Pitch, loop and group are fixed for the voice here, so later changes to the source wait for
  // its next play. Volume and mute are instead followed every frame.
  v.pitchKey = AudioClip::PitchKey(source.pitch);
  v.loop = !oneShot && source.loop;
  v.group = source.group;
  v.volumeScale = std::isfinite(volumeScale) ? volumeScale : 1.0f;
  if (std::isfinite(delaySeconds) && delaySeconds > 0.0f)
    v.delay = delaySeconds;
  else
    StartVoice(v, source);
  voices_.push_back(std::move(v));
}

void AudioSystem::Play(AudioSource& source, float delaySeconds) {
  if (!source.CanPlay()) return;
  // Removing the source's earlier main voice keeps at most one per source, which TimeOf relies on;
  // one-shots play on beside it.
  std::erase_if(voices_, [&](Voice& v) {
    if (v.source != source.id() || v.oneShot) return false;
    EndVoice(v, true);
    return true;
  });
  AddVoice(source, false, delaySeconds, 1.0f);
}

void AudioSystem::PlayOneShot(AudioSource& source, float volumeScale) {
  if (!source.CanPlay()) return;
  AddVoice(source, true, 0.0f, volumeScale);
}

// Ends one-shots and waiting voices too, and needs only the id, not a living source.
void AudioSystem::Stop(SlotId source) {
  std::erase_if(voices_, [&](Voice& v) {
    if (v.source != source) return false;
    EndVoice(v, true);
    return true;
  });
}

void AudioSystem::SetPaused(SlotId source, bool paused) {
  for (Voice& v : voices_) {
    if (v.source != source || v.paused == paused) continue;
    v.paused = paused;
    backend_->SetPaused(v.channel, paused);
  }
}

bool AudioSystem::IsPlaying(SlotId source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source == source && !v.paused && v.delay <= 0.0f; });
}

// A waiting voice that is paused counts here and in IsPaused, but not in IsPlaying.
bool AudioSystem::IsWaiting(SlotId source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source && v.delay > 0.0f; });
}

bool AudioSystem::IsPaused(SlotId source) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source && v.paused; });
}

int AudioSystem::InstanceCount(SlotId source) const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; }));
}

float AudioSystem::TimeOf(SlotId source) const {
  for (const Voice& v : voices_)
    if (v.source == source && !v.oneShot) return static_cast<float>(v.position);
  return 0.0f;
}

void AudioSystem::AfterPhysics(World& world) {
  if (!jobs_.empty()) ReapStreams(false);
  const double dt = world.time().unscaledDeltaTime();
  std::erase_if(voices_, [&](Voice& v) {
    // Looked up again by id each frame, because a source may be gone or unable to play by now; its
    // voices are then cut.
    AudioSource* source = Ref<AudioSource>(world_, v.source).get();
    if (!source || !source->CanPlay()) {
      EndVoice(v, true);
      return true;
    }
    // Comes before the countdown, so a paused voice's delay stands still as well.
    if (v.paused) return false;
    if (v.delay > 0.0f) {
      // With a delay of 0.05 and frames of 0.02 s the values run 0.03, 0.01, -0.01, so the voice
      // starts on the third frame; its position first moves on the one after.
      v.delay -= static_cast<float>(dt);
      if (v.delay <= 0.0f) StartVoice(v, *source);
      return false;
    }
    // Position is in clip time: at pitch 2 a frame of 0.016 s moves it 0.032 s.
    v.position += dt * AudioClip::PitchOfKey(v.pitchKey);
    const double length = v.clip->length();
    if (v.position >= length) {
      if (!v.loop) {
        EndVoice(v, false);
        return true;
      }
      // The remainder keeps a loop in step, even over a long frame: position 5.5 in a 2-second
      // clip becomes 1.5.
      v.position = std::fmod(v.position, length);
    }
    // The backend is told only of changes; muting arrives here as volume 0 while the voice keeps
    // its place.
    if (float volume = VolumeOf(v, *source); volume != v.heardVolume) {
      backend_->SetVolume(v.channel, volume);
      v.heardVolume = volume;
    }
    return false;
  });
}

}  // namespace zz
