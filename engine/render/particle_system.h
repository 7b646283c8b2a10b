#pragma once
// A particle emitter: a steady rate and timed bursts, each particle with its own lifetime, speed, size
// and colour over life. It simulates in scaled time in its late call (so it keeps working without a
// renderer, and IsAlive stays true to the game) and is drawn as sprites of a picture, or soft dots.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/picture_library.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

// A value drawn evenly from [min, max] for each particle.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
  constexpr FloatRange() = default;
  constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a single value is a range of one
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 10;
};

enum class SimulationSpace : uint8_t {
  Local,  // particles move with the object
  World,  // particles stay where they were emitted
};

struct Particle {
  Vec2 position;  // in the simulation space
  Vec2 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;  // start size
  float rotation = 0.0f;
  float angularVelocity = 0.0f;
  Color color;  // start colour
};

class ParticleSystem : public Component {
 public:
  // Emission.
  bool playOnAwake = true;
  bool loop = true;
  float duration = 5.0f;       // length of one cycle, seconds
  float emissionRate = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  // Emission area around the object: a disc of this radius (world units).
  float emitRadius = 0.0f;

  // Each particle.
  FloatRange startLifetime{1.0f};
  FloatRange startSpeed{2.0f};
  FloatRange startSize{0.3f};  // world units
  float endSizeFactor = 1.0f;  // size at the end of life, as a share of the start size
  FloatRange startRotation{0.0f};
  FloatRange angularVelocity{0.0f};  // degrees per second
  float direction = 90.0f;   // degrees, 0 = +x, 90 = up
  float spreadAngle = 30.0f;  // full width of the cone, degrees
  Vec2 gravity{0.0f, 0.0f};   // acceleration, world units per second squared
  float drag = 0.0f;          // share of velocity lost per second
  Color startColor = Color::White();
  // Tint reached at the end of life, multiplied into the start colour (alpha 0 fades out).
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};

  // Drawing.
  std::string picture;  // empty: a soft round dot
  PictureHandle pictureHandle;  // the draw pass's look-up of `picture`, kept between frames
  int sortingLayer = 0;
  int sortingOrder = 0;
  bool visible = true;

  // Seed of this emitter's own random source, so particles never disturb the game's random draws;
  // 0 picks one from the component.
  uint32_t seed = 0;

  // Starts emitting from the beginning of a cycle (nothing when already playing).
  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  // Stops and removes every particle.
  void StopAndClear();
  void Clear() { particles_.clear(); }
  // Emits now, whatever the state.
  void Emit(int count);
  void SetStartColor(Color c) { startColor = c; }

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_; }
  // Emitting, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float cycleTime() const { return cycleTime_; }

  // One step of the simulation (the late call passes the scaled frame time).
  void Simulate(float dt);

  // Position in world units, size and colour of a particle now, for drawing.
  Vec2 ParticleWorldPosition(const Particle& p) const;
  float ParticleSize(const Particle& p) const;
  Color ParticleColor(const Particle& p) const;

  void Awake() override;
  void LateUpdate() override;

 private:
  float Random01();
  float Draw(FloatRange r) { return r.min + (r.max - r.min) * Random01(); }
  void EmitOne();
  void EmitDue(float from, float to);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0.0f;
  float emitCarry_ = 0.0f;
  uint32_t rng_ = 0;
};

}  // namespace zz
