/*
 * Turns JSON sound entries into checked lists of layers and renders those to 16-bit mono samples.
 * ParseSound needs the file settings first; it has ParseLayer expand each layer, notes included,
 * into a local recipe, hashes the result and hands it over only when everything passed.
 * RenderSound sizes a mix with SoundFrames, lets RenderLayer add the layers one by one, and passes
 * the sum to Finish for DC removal, fades, level and rounding. Layers are added at their raw gain,
 * so only their balance matters until Finish sets the final loudness.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/synth_reader.h"

namespace zz::synth {

namespace {

constexpr double kMaxSoundSeconds = 10.0;
constexpr double kMaxHz = 20000.0;

// Decibels to linear amplitude: -20 gives 0.1, 0 gives 1.
double Db(double db) { return std::pow(10.0, db / 20.0); }

// Moves from `a` to `b` as u goes 0..1, exponentially for frequencies so a sweep sounds even.
double Sweep(double a, double b, double u, bool linear) {
  if (a == b) return a;
  if (linear || a <= 0.0 || b <= 0.0) return a + (b - a) * u;
  // Equal steps of u give equal pitch ratios: 200 to 800 Hz passes 400 at u = 0.5, where the
  // straight line would be at 500. The ratio needs both ends positive, hence the fallback above.
  return a * std::pow(b / a, u);
}

bool ParseLayer(const nlohmann::json& j, const std::string& where, std::vector<Layer>& out, std::string& error,
                uint64_t seedBase) {
  RecipeReader r(j, where);
  Layer l;
  std::string wave, curve;
  if (r.Text("wave", wave, true) && !ParseWave(wave, l.wave))
    r.Fail(r.Field("wave"), "must be sine, triangle, square, saw or noise");
  r.Number("duty", l.duty, 0.01, 0.99);
  r.Range("freq", l.freqFrom, l.freqTo, 1.0, kMaxHz, l.wave != Wave::Noise);
  if (r.Text("curve", curve) && !curve.empty() && curve != "exp" && curve != "lin")
    r.Fail(r.Field("curve"), "must be exp or lin");
  l.linearSweep = curve == "lin";
  r.Number("start", l.start, 0.0, kMaxSoundSeconds);
  r.Number("dur", l.dur, 0.005, kMaxSoundSeconds, true);
  r.Number("attack", l.env.attack, 0.0, kMaxSoundSeconds);
  r.Number("decay", l.env.decay, 0.0, kMaxSoundSeconds);
  r.Number("sustain", l.env.sustain, 0.0, 1.0);
  r.Number("release", l.env.release, 0.001, kMaxSoundSeconds);
  r.Number("gain", l.gain, 0.0, 4.0);
  r.Range("lp", l.lpFrom, l.lpTo, 20.0, kMaxHz);
  r.Range("hp", l.hpFrom, l.hpTo, 10.0, kMaxHz);
  r.Range("bp", l.bpFrom, l.bpTo, 20.0, kMaxHz);
  r.Number("q", l.q, 0.1, 20.0);
  double pair[2] = {0.0, 0.0};
  if (r.Has("vibrato") && r.Numbers("vibrato", pair, 2, 0.0, 100.0)) l.vibratoHz = pair[0], l.vibratoSemis = pair[1];
  // One range check covers both numbers and has to admit the rate, so the depth is capped
  // separately; above 1 the tremolo would turn the gain negative.
  if (r.Has("tremolo") && r.Numbers("tremolo", pair, 2, 0.0, 200.0))
    l.tremoloHz = pair[0], l.tremoloDepth = std::min(pair[1], 1.0);
  double fm[3] = {0.0, 0.0, 0.0};
  // Two numbers leave the decay at 0, which RenderLayer takes as a modulation index that holds
  // steady.
  if (r.Has("fm")) {
    if (r.At("fm").is_array() && r.At("fm").size() == 2) {
      if (r.Numbers("fm", fm, 2, 0.0, 50.0)) fm[2] = 0.0;
    } else {
      r.Numbers("fm", fm, 3, 0.0, 50.0);
    }
    l.fmRatio = fm[0], l.fmIndex = fm[1], l.fmDecay = fm[2];
  }
  r.Number("drive", l.drive, 0.0, 20.0);
  int seed = 0;
  r.Int("seed", seed, 0, 1 << 30);
  // RenderLayer closes the gate at dur - release, so a longer attack would never reach its top.
  // The small tolerance lets through decimals such as 0.1 + 0.2 against 0.3, which are not exact
  // in binary.
  if (r.ok() && l.env.attack + l.env.release > l.dur + 1e-9)
    r.Fail(r.Field("attack"), "attack and release must fit in dur");
  // "notes": the layer again per entry, transposed by that many semitones, each "step" seconds later.
  std::vector<double> notes{0.0};
  double step = 0.0;
  if (r.ok() && r.Has("notes")) {
    const auto& n = r.At("notes");
    if (!n.is_array() || n.empty() || n.size() > 64) {
      r.Fail(r.Field("notes"), "must be a list of 1 to 64 semitone offsets");
    } else {
      notes.clear();
      for (const auto& v : n) {
        if (!v.is_number() || std::abs(v.get<double>()) > 48.0) {
          r.Fail(r.Field("notes"), "values must be semitones in -48..48");
          break;
        }
        notes.push_back(v.get<double>());
      }
      r.Number("step", step, 0.001, kMaxSoundSeconds, true);
    }
  }
  if (!r.ok()) {
    error = r.error();
    return false;
  }
  // Without "notes" the list is the single offset 0, which yields the layer once and untransposed.
  for (size_t i = 0; i < notes.size(); ++i) {
    Layer c = l;
    // Twelve semitones double the frequency: 440 Hz with +12 becomes 880, with -12 220. The cap
    // flattens the part of a sweep that would pass kMaxHz.
    double m = std::pow(2.0, notes[i] / 12.0);
    c.freqFrom = std::min(c.freqFrom * m, kMaxHz);
    c.freqTo = std::min(c.freqTo * m, kMaxHz);
    c.start = l.start + step * static_cast<double>(i);
    // The note index goes into the seed, so repeated noise notes do not start from the same state.
    // The arithmetic is unsigned and may wrap.
    c.seed = seedBase * 7919u + static_cast<uint64_t>(seed) * 104729u + i + 1;
    // Tested for each copy because later notes push the end out: with a step of 0.2 s the 64th
    // note starts 12.6 s after the first. Copies already appended stay in `out`; ParseSound drops
    // them with its local recipe.
    if (c.start + c.dur > kMaxSoundSeconds) {
      error = RecipeReader(j, where).Field("notes") + ": the sound would be longer than 10 s";
      return false;
    }
    out.push_back(c);
  }
  return true;
}

// Any Layer field that RenderLayer reads has to be fed in here. One left out would let a cached
// render survive an edit that changes the sound.
uint64_t HashOf(const std::vector<Layer>& layers, const FileSettings& settings) {
  RecipeHasher c = RecipeHash(settings);
  for (const Layer& l : layers) {
    c << static_cast<int>(l.wave) << l.duty << l.freqFrom << l.freqTo << static_cast<int>(l.linearSweep) << l.start
      << l.dur << l.env.attack << l.env.decay << l.env.sustain << l.env.release << l.gain << l.lpFrom << l.lpTo
      << l.hpFrom << l.hpTo << l.bpFrom << l.bpTo << l.q << l.vibratoHz << l.vibratoSemis << l.tremoloHz
      << l.tremoloDepth << l.fmRatio << l.fmIndex << l.fmDecay << l.drive << l.seed;
  }
  return c.hash();
}

void RenderLayer(const Layer& l, int rate, std::vector<double>& mix) {
  const size_t first = static_cast<size_t>(std::llround(l.start * rate));
  const size_t count = static_cast<size_t>(std::llround(l.dur * rate));
  Oscillator osc(l.wave, l.duty, l.seed);
  Biquad lp, hp, bp;
  // The release ends exactly at `dur`: 0.5 s with a release of 0.1 closes the gate at 0.4.
  const double gate = l.dur - l.env.release;
  EnvelopeRun env(l.env, gate, rate);
  double fmPhase = 0.0, carrierPhase = 0.0;
  for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // Runs from 0 to exactly 1 on the last sample; a single-sample layer would otherwise divide by
    // zero.
    const double u = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
    // Filters follow their sweeps every 16 samples: smooth enough, and far cheaper.
    if (i % 16 == 0) {
      if (l.lpFrom > 0) lp.Set(FilterKind::LowPass, Sweep(l.lpFrom, l.lpTo, u, false), l.q, rate);
      if (l.hpFrom > 0) hp.Set(FilterKind::HighPass, Sweep(l.hpFrom, l.hpTo, u, false), l.q, rate);
      if (l.bpFrom > 0) bp.Set(FilterKind::BandPass, Sweep(l.bpFrom, l.bpTo, u, false), std::max(l.q, 0.5), rate);
    }
    double hz = Sweep(l.freqFrom, l.freqTo, u, l.linearSweep);
    // Swings the pitch evenly in semitones: a depth of 1 multiplies it by up to 1.059 and down to
    // 0.944.
    if (l.vibratoHz > 0) hz *= std::exp2(l.vibratoSemis / 12.0 * SinCycle(l.vibratoHz * t));
    double s;
    if (l.fmRatio > 0 && l.wave == Wave::Sine) {
      const double index = l.fmDecay > 0 ? l.fmIndex * std::exp(-t / l.fmDecay) : l.fmIndex;
      s = SinCycle(carrierPhase + index * SinCycle(fmPhase) / (2.0 * kPi));
      // Phases are summed step by step instead of computed from t, so a moving pitch changes speed
      // without a jump in the wave. Wrapping them keeps precision.
      carrierPhase += hz / rate;
      carrierPhase -= std::floor(carrierPhase);
      fmPhase += hz * l.fmRatio / rate;
      fmPhase -= std::floor(fmPhase);
    } else {
      s = osc.Next(hz, rate);
    }
    // Dividing by the curve's value at 1 keeps full scale at full scale while quieter samples
    // rise: with drive 1, 0.5 becomes about 0.79.
    if (l.drive > 0) s = std::tanh(s * (1.0 + l.drive)) / std::tanh(1.0 + l.drive);
    if (l.lpFrom > 0) s = lp.Process(s);
    if (l.hpFrom > 0) s = hp.Process(s);
    if (l.bpFrom > 0) s = bp.Process(s);
    double a = env.Next() * l.gain;
    // The factor starts at 1 and dips to 1 - depth in the middle of each tremolo cycle.
    if (l.tremoloHz > 0) a *= 1.0 - l.tremoloDepth * 0.5 * (1.0 - std::cos(2.0 * kPi * l.tremoloHz * t));
    mix[first + i] += s * a;
  }
}

}  // namespace

RecipeHasher RecipeHash(const FileSettings& settings) {
  return RecipeHasher("zadoziz-synth-" + std::to_string(kVersion) + "|" + std::to_string(settings.sampleRate) + "|" +
                       std::to_string(settings.loudnessDb) + "|" + std::to_string(settings.peakDb) + "|");
}

bool ParseFileSettings(const nlohmann::json& file, const std::string& where, FileSettings& out, std::string& error) {
  RecipeReader r(file, where);
  r.Int("sampleRate", out.sampleRate, 8000, 96000);
  r.Number("loudness", out.loudnessDb, -40.0, -3.0);
  r.Number("peak", out.peakDb, -20.0, 0.0);
  if (!r.ok()) error = r.error();
  return r.ok();
}

bool ParseSound(const nlohmann::json& entry, const FileSettings& settings, const std::string& where, SoundRecipe& out,
                std::string& error) {
  if (NestsDeeperThan(entry, kMaxRecipeNesting)) {
    error = where + ": nested deeper than " + std::to_string(kMaxRecipeNesting) + " levels";
    return false;
  }
  RecipeReader r(entry, where);
  SoundRecipe s;
  s.settings = settings;
  double volume = 1.0;
  r.Int("slot", s.slot, 0, 999, true);
  r.Text("name", s.name, true);
  r.Number("volume", volume, 0.0, 1.0);
  s.volume = static_cast<float>(volume);
  if (r.ok() && s.name.empty()) r.Fail(r.Field("name"), "must not be empty");
  if (r.ok() && (!r.Has("layers") || !r.At("layers").is_array() || r.At("layers").empty()))
    r.Fail(r.Field("layers"), "must be a list of at least one layer");
  if (!r.ok()) {
    error = r.error();
    return false;
  }
  const auto& layers = r.At("layers");
  // The seed base joins slot and layer index: slot 3, layer 2 gives 3 * 131 + 2 = 395.
  for (size_t i = 0; i < layers.size(); ++i)
    if (!ParseLayer(layers[i], r.Field("layers") + "[" + std::to_string(i) + "]", s.layers, error,
                    static_cast<uint64_t>(s.slot) * 131u + i))
      return false;
  // Only what the renderer reads: a note, a name or a reordered key leaves the cached render valid.
  s.hash = HashOf(s.layers, settings);
  out = std::move(s);
  return true;
}

// The end of the latest layer. Start and length are rounded separately, just as in RenderLayer, so
// the mix holds every sample a layer writes: 0.1 s plus 0.2 s at 44100 Hz is 4410 + 8820 = 13230.
size_t SoundFrames(const SoundRecipe& recipe) {
  size_t frames = 0;
  for (const Layer& l : recipe.layers)
    frames = std::max(frames, static_cast<size_t>(std::llround(l.start * recipe.settings.sampleRate)) +
                                  static_cast<size_t>(std::llround(l.dur * recipe.settings.sampleRate)));
  return frames;
}

std::vector<int16_t> RenderSound(const SoundRecipe& recipe) {
  std::vector<double> mix(SoundFrames(recipe), 0.0);
  for (const Layer& l : recipe.layers) RenderLayer(l, recipe.settings.sampleRate, mix);
  return Finish(mix, recipe.settings, false);
}

// Works on `mix` in place, so the caller's samples are changed afterwards. The result always has
// as many samples as the mix.
std::vector<int16_t> Finish(std::vector<double>& mix, const FileSettings& settings, bool loop) {
  std::vector<int16_t> out(mix.size(), 0);
  if (mix.empty()) return out;
  // A gentle high-pass takes out DC, including the slow swell an uneven pulse wave leaves under its
  // envelope. A loop is filtered round its own end so the seam stays continuous.
  Biquad dc;
  dc.Set(FilterKind::HighPass, 20.0, 0.707, settings.sampleRate);
  if (loop)
    for (double v : mix) dc.Process(v);
  for (double& v : mix) v = dc.Process(v);
  if (!loop) {
    // Short ramps at both ends: the sound starts and stops at exactly zero, whatever the layers did.
    const size_t in = std::min(mix.size() / 4, static_cast<size_t>(settings.sampleRate / 1000));
    // At 44100 Hz the ramps take 44 and 264 samples. The quarter limit keeps them from overlapping
    // in a tiny sound; under 4 samples both are 0 and the loops do nothing.
    const size_t fade = std::min(mix.size() / 4, static_cast<size_t>(settings.sampleRate * 0.006));
    for (size_t i = 0; i < in; ++i) mix[i] *= static_cast<double>(i) / static_cast<double>(in);
    for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
  }
  double level = 0.0, peak = 0.0;
  for (double v : mix) peak = std::max(peak, std::abs(v));
  if (loop) {
    double sum = 0.0;
    for (double v : mix) sum += v * v;
    level = std::sqrt(sum / static_cast<double>(mix.size()));
  } else {
    // The loudest 100 ms is what the ear judges a short sound by.
    const size_t window = std::min(mix.size(), static_cast<size_t>(settings.sampleRate / 10));
    // A running sum of squares: each step adds the newest sample and drops the one leaving the
    // window. A sound shorter than the window is measured whole, at its last sample.
    double sum = 0.0;
    for (size_t i = 0; i < mix.size(); ++i) {
      sum += mix[i] * mix[i];
      if (i >= window) sum -= mix[i - window] * mix[i - window];
      // Repeated subtraction can leave the sum a hair below zero, which would make the root NaN.
      if (i + 1 >= window) level = std::max(level, std::sqrt(std::max(sum, 0.0) / static_cast<double>(window)));
    }
  }
  // Silence stays all zeros; the gain below would divide by nearly nothing.
  if (level <= 1e-9 || peak <= 1e-9) return out;
  // The smaller gain wins, so the peak cap beats the loudness target. At -16 and -1 dB, a level of
  // 0.1 asks for 1.58 but a peak of 0.8 allows only 1.11, and the sound ends up quieter than the
  // target.
  const double gain = std::min(Db(settings.loudnessDb) / level, Db(settings.peakDb) / peak);
  for (size_t i = 0; i < mix.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * gain, -1.0, 1.0) * 32767.0));
  return out;
}

}  // namespace zz::synth
