/*
 * The sample-by-sample arithmetic under both renderers: noise, oscillators, a filter and
 * envelopes. Each object carries its own running state, so a voice needs its own instances and
 * must step them once per output sample, in order. Filter coefficients must be set before Process
 * shapes anything, as an unset filter passes its input through.
 */
#include "engine/audio/synth_dsp.h"

#include <algorithm>
#include <cmath>

namespace zz::synth {

bool ParseWave(std::string_view name, Wave& out) {
  if (name == "sine")
    out = Wave::Sine;
  else if (name == "triangle")
    out = Wave::Triangle;
  else if (name == "square")
    out = Wave::Square;
  else if (name == "saw")
    out = Wave::Saw;
  else if (name == "noise")
    out = Wave::Noise;
  else
    return false;
  return true;
}

// The state must not be 0, since these shifts would keep it there; the constructor replaces 0 with
// 1.
double Noise::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
  // The top 53 bits fit a double exactly; scaling by 2 / 2^53 and subtracting 1 maps 0 to -1.
  return static_cast<double>(r >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

namespace {

// Softens a step of height 2 at phase 0 spread over one sample (dt of the phase).
double PolyBlep(double t, double dt) {
  // Gives -1 right at the step and nears +1 just before it, so a saw passes through 0 there
  // instead of jumping from 1 to -1.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

double Oscillator::Next(double hz, double rate) {
  if (wave_ == Wave::Noise) return noise_.Next();
  const double dt = std::clamp(hz / rate, 0.0, 0.49);
  double out = 0.0;
  switch (wave_) {
    case Wave::Sine:
      out = SinCycle(phase_);
      break;
    case Wave::Saw:
      out = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
      break;
    case Wave::Triangle:
      // Its harmonics fall fast enough that the plain shape does not alias audibly.
      out = 4.0 * std::abs(phase_ - 0.5) - 1.0;
      break;
    case Wave::Square: {
      out = phase_ < duty_ ? 1.0 : -1.0;
      out += PolyBlep(phase_, dt);
      // Phase since the falling edge, wrapped into 0..1: with duty 0.5, phase 0.25 gives 0.75.
      double down = phase_ - duty_ + (phase_ < duty_ ? 1.0 : 0.0);
      out -= PolyBlep(down, dt);
      break;
    }
    case Wave::Noise:
      break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= std::floor(phase_);
  return out;
}

// Only coefficients change; the remembered samples stay, so a cutoff can move in mid-sound.
void Biquad::Set(FilterKind kind, double cutoffHz, double q, double rate) {
  const double f = std::clamp(cutoffHz, 10.0, rate * 0.45);
  q = std::clamp(q, 0.1, 20.0);
  const double w = 2.0 * kPi * f / rate;
  const double cs = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  double b0, b1, b2;
  switch (kind) {
    case FilterKind::LowPass:
      b0 = (1.0 - cs) / 2.0;
      b1 = 1.0 - cs;
      b2 = b0;
      break;
    case FilterKind::HighPass:
      b0 = (1.0 + cs) / 2.0;
      b1 = -(1.0 + cs);
      b2 = b0;
      break;
    case FilterKind::BandPass:
    default:
      b0 = alpha;
      b1 = 0.0;
      b2 = -alpha;
      break;
  }
  const double a0 = 1.0 + alpha;
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0 * cs / a0;
  a2_ = (1.0 - alpha) / a0;
}

double Biquad::Process(double x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

double Envelope::At(double t, double gate) const {
  if (t < 0.0) return 0.0;
  auto held = [&](double u) {
    if (attack > 0.0 && u < attack) return u / attack;
    if (decay <= 0.0) return 1.0;
    return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
  };
  if (t < gate) return held(t);
  if (release <= 0.0 || t >= gate + release) return 0.0;
  return held(gate) * (1.0 - (t - gate) / release);
}

EnvelopeRun::EnvelopeRun(const Envelope& env, double gate, int rate)
    : env_(env), dt_(1.0 / rate), gate_(gate), fallStep_(env.decay > 0.0 ? std::exp(-dt_ / env.decay) : 1.0) {}

double EnvelopeRun::Next() {
  const double t = static_cast<double>(sample_++) * dt_;
  if (t < gate_) {
    if (env_.attack > 0.0 && t < env_.attack) {
      level_ = t / env_.attack;
    } else {
      // The exact exp runs once, at the first decaying sample, because the attack rarely ends on a
      // sample; after that `fall_` is multiplied down.
      if (!decaying_ && env_.decay > 0.0) fall_ = std::exp(-(t - env_.attack) / env_.decay);
      decaying_ = true;
      level_ = env_.decay > 0.0 ? env_.sustain + (1.0 - env_.sustain) * fall_ : 1.0;
      fall_ *= fallStep_;
    }
    return level_;
  }
  if (!releasing_) {
    // The release falls from the level at the gate itself, not at the sample before it.
    releasing_ = true;
    // Asking with a gate one second longer makes At return the held level instead of the release.
    level_ = env_.At(gate_, gate_ + 1.0);
  }
  if (env_.release <= 0.0 || t >= gate_ + env_.release) return 0.0;
  return level_ * (1.0 - (t - gate_) / env_.release);
}

// Note 60 gives about 261.6 Hz.
double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}  // namespace zz::synth
