#pragma once
// The sound-effect synthesiser: a recipe of layers (oscillator or noise, pitch sweep, envelope,
// filters) rendered to 16-bit mono PCM. The same recipe always renders the same samples.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/audio/synth_dsp.h"
#include "engine/audio/synth_reader.h"

namespace zz::synth {

// Bumped whenever a change to the synthesiser changes what a recipe sounds like, so cached renders
// from an older version are not reused.
inline constexpr int kVersion = 2;

struct FileSettings {
  int sampleRate = 44100;
  double loudnessDb = -16.0;  // level every sound is brought to (dBFS, see Finish)
  double peakDb = -1.0;       // nothing goes above this
};

struct Layer {
  Wave wave = Wave::Sine;
  double duty = 0.5;
  double freqFrom = 440.0, freqTo = 440.0;  // Hz, swept over the layer
  bool linearSweep = false;
  double start = 0.0, dur = 0.1;  // seconds into the sound
  Envelope env;
  double gain = 1.0;
  double lpFrom = 0.0, lpTo = 0.0;  // low-pass cutoff sweep; 0 = off
  double hpFrom = 0.0, hpTo = 0.0;
  double bpFrom = 0.0, bpTo = 0.0;
  double q = 0.707;
  double vibratoHz = 0.0, vibratoSemis = 0.0;
  double tremoloHz = 0.0, tremoloDepth = 0.0;
  double fmRatio = 0.0, fmIndex = 0.0, fmDecay = 0.0;  // phase modulation by a sine at ratio x pitch
  double drive = 0.0;                                  // tanh saturation
  uint64_t seed = 1;
};

struct SoundRecipe {
  int slot = -1;
  std::string name;
  float volume = 1.0f;
  FileSettings settings;
  std::vector<Layer> layers;
  uint64_t hash = 0;  // of the entry, the file settings and kVersion
};

// One entry of the sound file; false with "field: problem" (relative to `where`).
bool ParseSound(const nlohmann::json& entry, const FileSettings& settings, const std::string& where, SoundRecipe& out,
                std::string& error);
// The file's shared settings ("sampleRate", "loudness", "peak").
bool ParseFileSettings(const nlohmann::json& file, const std::string& where, FileSettings& out, std::string& error);

// Length in samples, known without rendering.
size_t SoundFrames(const SoundRecipe& recipe);
std::vector<int16_t> RenderSound(const SoundRecipe& recipe);

// Takes out DC, brings the mix to the target loudness, keeps peaks under the cap and rounds to 16 bits.
// A sound is judged by its loudest 100 ms and its ends are ramped to zero; a loop (music) is judged
// as a whole and filtered round its seam.
std::vector<int16_t> Finish(std::vector<double>& mix, const FileSettings& settings, bool loop);

// A recipe hash begun with the things besides the recipe that change its render; the recipe's values
// follow (RecipeHasher).
RecipeHasher RecipeHash(const FileSettings& settings);

}  // namespace zz::synth
