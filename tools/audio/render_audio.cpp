// zadoziz-audio --out DIR [--root DIR]: renders every sound slot and music track of the recipe files
// to DIR as WAV and prints each file's length, peak and RMS. Exit code 1 when a recipe is broken.
// zadoziz-audio --cache DIR: fills the game's sound cache in DIR the way the game does (through the
// sound bank and a sound device) and reports how long loading and making every clip took.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth_recipes.h"
#include "engine/audio/synth_wav.h"
#include "engine/platform/log.h"
#include "engine/scene/world.h"

namespace {

// Turns sound recipes into WAV files, or warms the sound cache, depending on the arguments that
// main parses. For WAV output, main reads the recipe set, renders and times each entry, and hands
// the samples to Write, which encodes and saves them and prints their measured level. A failed
// write does not stop the run; it is remembered for the exit code. Bad usage exits with 2.
struct Level {
  double peakDb, rmsDb;
};

// Converts an amplitude ratio, so 0.5 gives about -6 dB. Zero would give minus infinity, so
// silence is reported as -120.
double ToDb(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -120.0; }

// Dividing by 32768 maps the most negative sample to exactly 1.0, or 0 dB, and 32767 to just below
// it. An empty clip skips the division by its size and reads -120 for both levels.
Level Measure(const std::vector<int16_t>& s) {
  double peak = 0.0, sum = 0.0;
  for (int16_t v : s) {
    double x = v / 32768.0;
    peak = std::max(peak, std::abs(x));
    sum += x * x;
  }
  return {ToDb(peak), ToDb(s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size())))};
}

// The seconds argument is the time spent rendering, used only in the printout; the clip's length
// comes from samples / rate, so 66150 samples at 44100 print as 1.500 s.
bool Write(const std::string& path, const std::vector<int16_t>& samples, int rate, double seconds) {
  std::string error;
  if (!zz::synth::WriteFile(path, zz::synth::EncodeWav(samples, rate), error)) {
    std::fprintf(stderr, "zadoziz-audio: %s\n", error.c_str());
    return false;
  }
  Level l = Measure(samples);
  // The temporary path lives until the end of this statement, so the pointer from c_str() stays
  // valid for printf.
  std::printf("%-40s %7.3f s  peak %6.1f dBFS  rms %6.1f dBFS  (%.0f ms to render)\n",
              std::filesystem::path(path).filename().c_str(), static_cast<double>(samples.size()) / rate, l.peakDb,
              l.rmsDb, seconds * 1000.0);
  return true;
}

// Loads the bank as the game does and makes every clip for a device, timing both steps.
int FillCache(const std::string& root, const std::string& cacheDir) {
  using Clock = std::chrono::steady_clock;
  zz::Services services;
  services.contentRoot = root;
  zz::World world(std::move(services));
  zz::AudioSystem& audio = zz::AudioSystem::Get(world);
  // Has to happen before the device is opened, since SDL picks its driver then. A driver already
  // chosen in the environment is kept.
  if (std::getenv("SDL_AUDIODRIVER") == nullptr) ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // never the speakers
  if (!audio.OpenDevice()) {
    std::fprintf(stderr, "zadoziz-audio: no sound device to make the clips for\n");
    return 1;
  }
  audio.SetCacheDir(cacheDir);
  // The first interval covers reading the bank and requesting its clips, the second only
  // PrepareGeneratedClips.
  auto t0 = Clock::now();
  zz::SoundBank bank = zz::SoundBank::Load(world);
  for (const auto& e : bank.sounds()) audio.LoadClip(e.clipPath);
  for (const auto& e : bank.music()) audio.LoadClip(e.clipPath);
  auto t1 = Clock::now();
  audio.PrepareGeneratedClips();
  auto t2 = Clock::now();
  std::printf("bank of %zu sounds and %zu tracks loaded in %.1f ms; every clip made for the device in %.1f ms\n",
              bank.sounds().size(), bank.music().size(), std::chrono::duration<double, std::milli>(t1 - t0).count(),
              std::chrono::duration<double, std::milli>(t2 - t1).count());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, cache, root = ZZ_SOURCE_ROOT;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option given last, without its value, fails this test and ends up as an unknown argument
    // with exit code 2. If an option is repeated, the last value wins.
    if ((a == "--out" || a == "--root" || a == "--cache") && i + 1 < argc) {
      (a == "--out" ? out : a == "--cache" ? cache : root) = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::printf(
          "usage: zadoziz-audio --out DIR [--root CONTENT_ROOT]\n"
          "       zadoziz-audio --cache CACHE_DIR [--root CONTENT_ROOT]\n"
          "Renders every sound slot and music track to DIR as WAV files, or fills the game's\n"
          "sound cache (CACHE_DIR/audio) the way the game does.\n");
      return 0;
    } else {
      std::fprintf(stderr, "zadoziz-audio: unknown argument '%s' (try --help)\n", a.c_str());
      return 2;
    }
  }
  // The cache mode takes precedence when --out is given as well.
  if (!cache.empty()) return FillCache(root, cache);
  if (out.empty()) {
    std::fprintf(stderr, "zadoziz-audio: --out DIR or --cache DIR is needed\n");
    return 2;
  }
  // The error_code overload reports failure without throwing; the writes that follow show whether
  // the directory is usable.
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  zz::synth::RecipeSet set = zz::synth::ReadRecipes(root);
  for (const auto& p : set.problems) std::fprintf(stderr, "zadoziz-audio: %s\n", p.c_str());

  using Clock = std::chrono::steady_clock;
  // Broken recipes already decide the exit code, but whatever the set holds is still rendered.
  bool ok = set.problems.empty();
  double soundSeconds = 0.0, musicSeconds = 0.0;
  for (const auto& r : set.sounds) {
    auto t0 = Clock::now();
    auto samples = zz::synth::RenderSound(r);
    // Stops the clock before encoding and writing, so the figure is pure synthesis time.
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    soundSeconds += s;
    char name[256];
    // Zero padding keeps a name-sorted listing in slot order: slot 7 becomes sound-007. Longer
    // names are cut to fit the buffer.
    std::snprintf(name, sizeof name, "sound-%03d-%s.wav", r.slot, zz::SoundBank::FileName(r.name).c_str());
    // Write stands before ok so that it still runs after an earlier failure; the other way round,
    // && would skip the remaining files.
    ok = Write(out + "/" + name, samples, r.settings.sampleRate, s) && ok;
  }
  for (const auto& r : set.music) {
    auto t0 = Clock::now();
    auto samples = zz::synth::RenderMusic(r);
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    musicSeconds += s;
    char name[256];
    std::snprintf(name, sizeof name, "music-%02d-%s.wav", r.track, zz::SoundBank::FileName(r.name).c_str());
    ok = Write(out + "/" + name, samples, r.settings.sampleRate, s) && ok;
  }
  std::printf("%zu sounds in %.2f s, %zu tracks in %.2f s\n", set.sounds.size(), soundSeconds, set.music.size(),
              musicSeconds);
  return ok ? 0 : 1;
}
