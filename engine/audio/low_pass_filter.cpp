/*
 * Filters interleaved audio in place, keeping two state values per channel from one call to the
 * next. Both Process overloads hand over to Run and differ only in how a result is stored. Run
 * either computes coefficients once per buffer and steps the frames through them in order, or
 * leaves the samples alone and only primes the state.
 */
#include "engine/audio/low_pass_filter.h"

#include <algorithm>
#include <cmath>

namespace zz {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void LowPassFilter::Reset() {
  ic1_.fill(0.0f);
  ic2_.fill(0.0f);
}

bool LowPassFilter::Transparent(int sampleRate, float cutoffHz) {
  // Written as negated comparisons so that a NaN cutoff also counts as transparent. At 22050 Hz
  // the second limit rules, at 10804.5 Hz.
  return !(cutoffHz < kTransparentHz) || !(cutoffHz < 0.49f * static_cast<float>(sampleRate));
}

LowPassFilter::Coefficients LowPassFilter::Compute(int sampleRate, float cutoffHz, float resonance) {
  float nyquist = 0.5f * static_cast<float>(sampleRate);
  // Stopping short of Nyquist keeps the tangent below finite, since it grows without bound there.
  float fc = std::clamp(std::isfinite(cutoffHz) ? cutoffHz : kTransparentHz, kMinCutoffHz, 0.98f * nyquist);
  float q = std::clamp(std::isfinite(resonance) ? resonance : 1.0f, kMinResonance, kMaxResonance);
  float g = std::tan(kPi * fc / static_cast<float>(sampleRate));
  float k = 1.0f / q;
  float a1 = 1.0f / (1.0f + g * (g + k));
  float a2 = g * a1;
  return {a1, a2, g * a2, k};
}

float LowPassFilter::Step(int ch, float v0, const Coefficients& c) {
  float v3 = v0 - ic2_[ch];
  float v1 = c.a1 * ic1_[ch] + c.a2 * v3;
  float v2 = ic2_[ch] + c.a2 * ic1_[ch] + c.a3 * v3;
  ic1_[ch] = 2.0f * v1 - ic1_[ch];
  ic2_[ch] = 2.0f * v2 - ic2_[ch];
  return v2;
}

void LowPassFilter::Track(int ch, float in) {
  // This is the settled state for a constant input: Step would then get v3 = 0 and return the
  // input unchanged.
  ic1_[ch] = 0.0f;
  ic2_[ch] = in;
}

template <class Sample, class Store>
void LowPassFilter::Run(Sample* samples, int frames, int channels, int sampleRate, float cutoffHz, float resonance,
                        Store store) {
  if (frames <= 0 || channels <= 0 || sampleRate <= 0) return;
  // Channels past the limit keep their samples but still count in the stride.
  int filtered = std::min(channels, kMaxChannels);
  if (Transparent(sampleRate, cutoffHz)) {
    for (int ch = 0; ch < filtered; ++ch) Track(ch, static_cast<float>(samples[(frames - 1) * channels + ch]));
    return;
  }
  Coefficients c = Compute(sampleRate, cutoffHz, resonance);
  for (int f = 0; f < frames; ++f)
    for (int ch = 0; ch < filtered; ++ch) {
      Sample& s = samples[f * channels + ch];
      s = store(Step(ch, static_cast<float>(s), c));
    }
}

void LowPassFilter::Process(float* samples, int frames, int channels, int sampleRate, float cutoffHz,
                            float resonance) {
  Run(samples, frames, channels, sampleRate, cutoffHz, resonance, [](float out) { return out; });
}

void LowPassFilter::Process(int16_t* samples, int frames, int channels, int sampleRate, float cutoffHz,
                            float resonance) {
  // Clamped, so a resonant peak saturates instead of wrapping around.
  Run(samples, frames, channels, sampleRate, cutoffHz, resonance, [](float out) {
    return static_cast<int16_t>(std::lround(std::clamp(out, -32768.0f, 32767.0f)));
  });
}

}  // namespace zz
