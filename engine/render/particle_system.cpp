/*
 * Moves an emitter's particles and adds new ones once a frame. LateUpdate passes the frame time to
 * Simulate, which ages, moves and removes live particles before it walks the cycle clock and
 * emits. The steady rate and the bursts both end in EmitOne, which draws a particle's start values
 * from the emitter's own generator. Play resets the clock and the fractional carry that Simulate
 * continues from; stopping ends emission while live particles go on being simulated.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"

namespace zz {

float ParticleSystem::Random01() {
  // Seeded on the first draw, so changing `seed` later has no effect. Xorshift cannot leave zero,
  // hence the second fallback to 1.
  if (rng_ == 0) rng_ = seed != 0 ? seed : (id().index * 2654435761u) ^ 0x9E3779B9u ^ id().generation;
  if (rng_ == 0) rng_ = 1;
  // xorshift32: small, fast and good enough for sparks.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Keeps 24 bits, as many as a float holds exactly, so the result stays below 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Awake() {
  // Room for a typical effect from the start, so its first bursts in play do not grow the list.
  constexpr int kParticleRoom = 64;
  particles_.reserve(static_cast<size_t>(std::clamp(maxParticles, 0, kParticleRoom)));
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0.0f;
  emitCarry_ = 0.0f;
  // Bursts at time 0 go out at once, so a burst is visible in the frame it is asked for.
  EmitDue(-1.0f, 0.0f);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::StopAndClear() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
  Particle p;
  float angle = (direction + (Random01() - 0.5f) * spreadAngle) * kDegToRad;
  float speed = Draw(startSpeed);
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  if (emitRadius > 0.0f) {
    // The square root spreads points evenly over the area: a draw of 0.25 gives half the radius,
    // which encloses a quarter of the disc.
    float a = Random01() * 6.2831853f, r = emitRadius * std::sqrt(Random01());
    p.position = {std::cos(a) * r, std::sin(a) * r};
  }
  if (simulationSpace == SimulationSpace::World) {
    const GameObject& o = gameObject();
    p.position = o.TransformPoint(p.position);
    p.velocity = RotateVector(p.velocity, o.rotation());
  }
  // The floor keeps age / lifetime, used for size and colour, from dividing by zero.
  p.lifetime = std::max(1e-3f, Draw(startLifetime));
  p.size = std::max(0.0f, Draw(startSize));
  p.rotation = Draw(startRotation);
  p.angularVelocity = Draw(angularVelocity);
  p.color = startColor;
  particles_.push_back(p);
}

// The range excludes `from` and includes `to`, so adjoining steps do not repeat a burst; a cycle's
// start passes -1 to catch time 0.
void ParticleSystem::EmitDue(float from, float to) {
  for (const ParticleBurst& b : bursts)
    if (b.time > from && b.time <= to) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negation so that NaN is refused too.
  if (!(dt > 0.0f)) return;
  // Age and move what is alive.
  float keep = drag > 0.0f ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  float cycle = std::max(duration, 1e-3f);
  float remaining = dt;
  // A long step is split at cycle ends: at 0.75 of a 1 second loop, dt 0.5 runs 0.25, restarts,
  // then runs 0.25.
  while (remaining > 0.0f && playing_) {
    float step = std::min(remaining, cycle - cycleTime_);
    float from = cycleTime_, to = cycleTime_ + step;
    EmitDue(from, to);
    emitCarry_ += emissionRate * step;
    // Whole particles go out and the fraction waits: 0.16 a step emits one on the seventh, leaving
    // 0.12.
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    cycleTime_ = to;
    remaining -= step;
    if (cycleTime_ >= cycle - 1e-6f) {
      if (loop) {
        cycleTime_ = 0.0f;
        EmitDue(-1.0f, 0.0f);
      } else {
        playing_ = false;
      }
    }
  }
}

Vec2 ParticleSystem::ParticleWorldPosition(const Particle& p) const {
  if (simulationSpace == SimulationSpace::World) return p.position;
  return gameObject().TransformPoint(p.position);
}

float ParticleSystem::ParticleSize(const Particle& p) const {
  return p.size * Lerp(1.0f, endSizeFactor, p.age / p.lifetime);
}

Color ParticleSystem::ParticleColor(const Particle& p) const {
  Color tint = Lerp(Color::White(), endColor, p.age / p.lifetime);
  return {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
}

void ParticleSystem::LateUpdate() { Simulate(time().deltaTime()); }

}  // namespace zz
