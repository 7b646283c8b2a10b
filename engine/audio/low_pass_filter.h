#pragma once
// Resonant low-pass filter (trapezoidal state-variable form): stays stable when the cutoff moves every
// buffer, which the slow-motion sweep does.
#include <array>
#include <cstdint>

namespace zz {

class LowPassFilter {
 public:
  static constexpr int kMaxChannels = 8;
  // At or above this cutoff the filter passes sound untouched.
  static constexpr float kTransparentHz = 20000.0f;
  static constexpr float kMinCutoffHz = 10.0f;
  static constexpr float kMinResonance = 0.1f;
  static constexpr float kMaxResonance = 10.0f;

  // Filters interleaved samples in place. cutoffHz is clamped to [10 Hz, just below half the rate],
  // resonance (Q) to [0.1, 10]; 0.707 is flat, higher values ring at the cutoff.
  void Process(float* samples, int frames, int channels, int sampleRate, float cutoffHz, float resonance);
  void Process(int16_t* samples, int frames, int channels, int sampleRate, float cutoffHz, float resonance);
  void Reset();

 private:
  struct Coefficients {
    float a1, a2, a3, k;
  };
  static bool Transparent(int sampleRate, float cutoffHz);
  static Coefficients Compute(int sampleRate, float cutoffHz, float resonance);
  float Step(int channel, float in, const Coefficients& c);
  // While transparent, follow the input so switching the filter on does not click.
  void Track(int channel, float in);
  template <class Sample, class Store>
  void Run(Sample* samples, int frames, int channels, int sampleRate, float cutoffHz, float resonance, Store store);

  std::array<float, kMaxChannels> ic1_{};
  std::array<float, kMaxChannels> ic2_{};
};

}  // namespace zz
