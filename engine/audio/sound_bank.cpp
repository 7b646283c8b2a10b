#include "engine/audio/sound_bank.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <type_traits>

#include "engine/audio/audio_system.h"
#include "engine/audio/synth_music.h"
#include "engine/audio/synth_recipes.h"
#include "engine/audio/synth_wav.h"
#include "engine/platform/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"

namespace zz {

namespace {

// The WAV bytes of a render: from the cache when a sound of the right rate and length is there, else
// rendered now and written to the cache for the next run.
template <class Recipe>
std::vector<uint8_t> CachedRender(const Recipe& recipe, size_t frames, const std::string& cacheDir,
                                  std::vector<int16_t> (*render)(const Recipe&), std::string& warning) {
  const std::string path = cacheDir.empty() ? std::string() : SoundBank::CachePath(cacheDir, recipe.hash);
  std::vector<uint8_t> bytes;
  std::vector<int16_t> samples;
  int rate = 0;
  if (!path.empty() && synth::ReadFile(path, bytes) && synth::DecodeWav(bytes, samples, rate) &&
      rate == recipe.settings.sampleRate && samples.size() == frames)
    return bytes;
  bytes = synth::EncodeWav(render(recipe), recipe.settings.sampleRate);
  std::string error;
  if (!path.empty() && !synth::WriteFile(path, bytes, error))
    warning = "audio: the sound cache cannot be written (" + error + "); sounds are made on each run";
  return bytes;
}

// The samples of a streamed clip, made off the game thread: the cached render when it is the right
// one, else rendered now and cached; the stream reads the file. With no cache (or one that cannot be
// written) the samples stay in memory. Music and, made ahead, sound effects.
template <class Recipe, class Render>
std::unique_ptr<MonoSamples> StreamedRender(const Recipe& recipe, size_t frames, const std::string& cacheDir,
                                            Render render, std::string& warning) {
  const std::string path = cacheDir.empty() ? std::string() : SoundBank::CachePath(cacheDir, recipe.hash);
  std::string error;
  if (!path.empty())
    if (auto cached = MonoSamples::FromWavFile(path, error);
        cached && cached->rate() == recipe.settings.sampleRate && cached->frames() == frames)
      return cached;
  std::vector<int16_t> samples = render(recipe);
  if (samples.empty()) return nullptr;
  if (!path.empty()) {
    if (synth::WriteFile(path, synth::EncodeWav(samples, recipe.settings.sampleRate), error)) {
      if (auto written = MonoSamples::FromWavFile(path, error)) return written;
    } else {
      warning = "audio: the sound cache cannot be written (" + error + "); sounds are made on each run";
    }
  }
  return MonoSamples::InMemory(std::move(samples), recipe.settings.sampleRate);
}

std::string CacheDirOf(World& world) {
  if (const std::string& dir = AudioSystem::Get(world).cacheDir(); !dir.empty()) return dir;
  if (auto* render = world.GetSystem<RenderSystem>()) return render->pictures().cacheDir();
  return {};
}

const BankEntry* Find(const std::vector<BankEntry>& list, int index) {
  auto it = std::lower_bound(list.begin(), list.end(), index, [](const BankEntry& e, int i) { return e.index < i; });
  return it != list.end() && it->index == index ? &*it : nullptr;
}

// Renders of recipes that no longer exist (an edited sound, an older synthesiser) would pile up with
// every change: whatever in the audio cache no entry uses goes.
void PruneCache(const std::string& cacheDir, const std::set<std::string>& keep, Log& log) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = fs::path(cacheDir) / "audio";
  if (!fs::is_directory(dir, ec)) return;
  int removed = 0;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool ours = name.size() >= 20 && (name.ends_with(".wav") || name.ends_with(".wav.part")) &&
                      std::all_of(name.begin(), name.begin() + 16,
                                  [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (ours && !keep.count(it->path().string()) && fs::remove(it->path(), ec)) ++removed;
  }
  if (removed > 0) log.Info("audio: " + std::to_string(removed) + " old renders removed from the sound cache");
}

}  // namespace

std::string SoundBank::FileName(const std::string& name) {
  std::string s;
  for (char c : name)
    s += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                                                     : '-';
  return s;
}

std::string SoundBank::CachePath(const std::string& cacheDir, uint64_t hash) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.wav", static_cast<unsigned long long>(hash));
  return cacheDir + "/audio/" + name;
}

SoundBank SoundBank::Load(World& world) { return Load(world, synth::ReadRecipes(world.contentRoot())); }

SoundBank SoundBank::Load(World& world, synth::RecipeSet set) {
  SoundBank bank;
  AudioSystem& audio = AudioSystem::Get(world);
  for (const std::string& problem : set.problems) world.log().Warning("audio: " + problem);
  const std::string cacheDir = CacheDirOf(world);

  std::set<std::string> keep;
  // Registers one recipe's clip: its length is known now, its samples come on first play.
  auto add = [&](auto&& r, int index, const char* kind, bool loop, size_t frames, auto render,
                 std::vector<BankEntry>& into) {
    using Recipe = std::decay_t<decltype(r)>;
    auto recipe = std::make_shared<const Recipe>(std::move(r));
    if (!cacheDir.empty()) keep.insert(CachePath(cacheDir, recipe->hash));
    const double seconds = static_cast<double>(frames) / recipe->settings.sampleRate;
    BankEntry e;
    e.index = index;
    e.name = recipe->name;
    e.clipPath = std::string("synth/") + kind + "/" + std::to_string(index) + "-" + FileName(e.name) + ".wav";
    e.volume = recipe->volume;
    e.loop = loop;
    e.length = static_cast<float>(seconds);
    // Music is long: it streams, made in the background, rather than waiting whole in memory.
    // Sound effects stream the same way, made ahead while a scene loads (AudioSystem::PrepareAhead).
    AudioSystem::StreamMaker stream;
    if constexpr (std::is_same_v<Recipe, synth::MusicRecipe>)
      stream = [recipe, frames, cacheDir](const std::atomic<bool>& stop, std::string& warning) {
        auto render = [&stop](const synth::MusicRecipe& r) { return synth::RenderMusicStoppable(r, stop); };
        return StreamedRender(*recipe, frames, cacheDir, render, warning);
      };
    else
      stream = [recipe, frames, cacheDir](const std::atomic<bool>&, std::string& warning) {
        return StreamedRender(*recipe, frames, cacheDir, &synth::RenderSound, warning);
      };
    audio.RegisterGeneratedClip(
        e.clipPath, seconds,
        [recipe, frames, cacheDir, render](Log& log) {
          std::string warning;
          std::vector<uint8_t> bytes = CachedRender(*recipe, frames, cacheDir, render, warning);
          if (!warning.empty()) log.Once(LogLevel::Warning, warning);
          return bytes;
        },
        recipe->hash, std::move(stream), !std::is_same_v<Recipe, synth::MusicRecipe>);
    into.push_back(std::move(e));
  };
  for (synth::SoundRecipe& r : set.sounds) {
    const int slot = r.slot;
    const size_t frames = synth::SoundFrames(r);
    add(std::move(r), slot, "sound", false, frames, &synth::RenderSound, bank.sounds_);
  }
  for (synth::MusicRecipe& r : set.music) {
    const int track = r.track;
    const size_t frames = synth::MusicFrames(r);
    add(std::move(r), track, "music", true, frames, &synth::RenderMusic, bank.music_);
  }
  if (!cacheDir.empty() && set.problems.empty()) {
    // Only with both files read whole: a broken entry today may be fixed tomorrow, and its render kept.
    PruneCache(cacheDir, keep, world.log());
  }
  return bank;
}

const BankEntry* SoundBank::Sound(int slot) const { return Find(sounds_, slot); }
const BankEntry* SoundBank::Track(int track) const { return Find(music_, track); }

}  // namespace zz
