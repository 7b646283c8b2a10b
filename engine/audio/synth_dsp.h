#pragma once
// Building blocks of the synthesiser: oscillators, seeded noise, a biquad filter and envelopes. All of
// it is plain arithmetic on doubles, so the same recipe always gives the same samples.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace zz::synth {

inline constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Parses "sine", "triangle", "square", "saw", "noise"; false for anything else.
bool ParseWave(std::string_view name, Wave& out);

// xorshift64*: our own generator so renders never depend on the C library.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (state_ == 0) state_ = 1;
  }
  // Uniform in [-1, 1).
  double Next();

 private:
  uint64_t state_;
};

// One band-limited oscillator (polyBLEP edges for square and saw, so high notes do not alias harshly).
class Oscillator {
 public:
  Oscillator(Wave wave, double duty, uint64_t seed) : wave_(wave), duty_(duty), noise_(seed) {}
  // Next sample at `hz` for a sample rate of `rate`.
  double Next(double hz, double rate);
  void SetPhase(double phase) { phase_ = phase; }

 private:
  Wave wave_;
  double duty_;
  double phase_ = 0.0;
  Noise noise_;
};

enum class FilterKind { LowPass, HighPass, BandPass };

// RBJ biquad. Coefficients are recomputed by the caller when the cutoff moves.
class Biquad {
 public:
  void Set(FilterKind kind, double cutoffHz, double q, double rate);
  double Process(double x);
  void Reset() { x1_ = x2_ = y1_ = y2_ = 0.0; }

 private:
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// Linear attack, exponential decay towards `sustain`, then a linear release that ends at exactly 0.
struct Envelope {
  double attack = 0.005;  // seconds
  double decay = 0.0;     // time constant in seconds; 0 holds the level
  double sustain = 0.0;   // level the decay falls to (0..1)
  double release = 0.01;  // seconds, after the note's gate closes

  // Level at time t into a note whose gate is open for `gate` seconds.
  double At(double t, double gate) const;
  // How long the note sounds in all.
  double Length(double gate) const { return gate + release; }
};

// Steps through an envelope one sample at a time with the same levels as Envelope::At, without an
// exp() per sample (the music renders millions of note samples).
class EnvelopeRun {
 public:
  EnvelopeRun(const Envelope& env, double gate, int rate);
  double Next();

 private:
  Envelope env_;
  double dt_;
  double gate_;
  uint64_t sample_ = 0;
  bool decaying_ = false;
  bool releasing_ = false;
  double fall_ = 1.0;      // the decaying part, 1 -> 0
  double fallStep_ = 1.0;  // per sample
  double level_ = 0.0;     // last level while the gate was open
};

// sin(2 pi x) from a table: the renders call it tens of millions of times.
struct SinTable {
  static constexpr int kSize = 4096;
  double v[kSize + 1];
  SinTable() {
    for (int i = 0; i <= kSize; ++i) v[i] = std::sin(2.0 * kPi * i / kSize);
  }
};
inline double SinCycle(double x) {
  static const SinTable table;
  x -= std::floor(x);
  const double at = x * SinTable::kSize;
  const int i = std::min(static_cast<int>(at), SinTable::kSize - 1);
  return table.v[i] + (table.v[i + 1] - table.v[i]) * (at - i);
}

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double MidiHz(double note);

}  // namespace zz::synth
