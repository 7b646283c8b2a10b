// Particle emitters: bursts, steady rates, stopping and clearing, lifetimes, the two simulation
// spaces, and colour and size over life.
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/scene/world.h"

namespace zz {
namespace {

// Drives one emitter through its settings and counts or measures the particles that result. The
// fixture starts it silent, with no rate, no speed and a one-second life, so a test switches on
// just what it measures. Most tests advance it by calling Simulate through Run, without the
// world's clock; the last one goes through World::Frame to check the time scale.
class ParticleTest : public ::testing::Test {
 protected:
  ParticleTest() {
    world.Build([&] {
      object = world.CreateObject("emitter");
      ps = object->AddComponent<ParticleSystem>();
      ps->playOnAwake = false;
      ps->emissionRate = 0.0f;
      ps->startLifetime = 1.0f;
      ps->startSpeed = 0.0f;
    });
  }
  // Takes whole steps only, rounding the time up. The small margin keeps float error in t from
  // adding a step: 0.5 s at 1/60 is 30 steps, not 31. It must stay well below dt.
  void Run(float seconds, float dt = 1 / 60.0f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) ps->Simulate(dt);
  }
  World world;
  ObjectRef object;
  Ref<ParticleSystem> ps;
};

TEST_F(ParticleTest, BurstAtTimeZeroIsOutWhenPlayStarts) {
  ps->bursts = {{0.0f, 12}, {0.5f, 3}};
  ps->loop = false;
  ps->duration = 1.0f;
  ps->Play();
  // Checked before any Simulate call, so Play itself must emit the burst at time zero.
  EXPECT_EQ(ps->particleCount(), 12);
  Run(0.45f);
  EXPECT_EQ(ps->particleCount(), 12);
  Run(0.1f);
  EXPECT_EQ(ps->particleCount(), 15);
}

TEST_F(ParticleTest, RateEmitsPerSecondAndLoopsRepeatBursts) {
  ps->emissionRate = 30.0f;
  // Longer than the run, so no particle dies and the count equals the number emitted. The
  // tolerance of 2 is for the steady rate; a missed burst of 5 would still fail.
  ps->startLifetime = 10.0f;
  ps->duration = 1.0f;
  ps->bursts = {{0.0f, 5}};
  ps->Play();
  Run(2.0f);
  // Two seconds of 30 a second, plus the burst at the start of each of three cycles (0, 1, 2 s).
  EXPECT_NEAR(ps->particleCount(), 60 + 15, 2);
}

TEST_F(ParticleTest, StopLetsParticlesFinishThenItIsNotAlive) {
  ps->emissionRate = 50.0f;
  ps->Play();
  Run(0.5f);
  int before = ps->particleCount();
  ASSERT_GT(before, 0);
  ps->Stop();
  EXPECT_TRUE(ps->IsAlive());
  // The oldest particle is now about 0.8 s old, under its one-second life. The next run passes the
  // end of the youngest, born by 0.5 s.
  Run(0.3f);
  EXPECT_LE(ps->particleCount(), before);
  EXPECT_GT(ps->particleCount(), 0);
  Run(1.0f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, NonLoopingEndsAfterItsDuration) {
  ps->loop = false;
  ps->duration = 0.5f;
  ps->emissionRate = 20.0f;
  ps->startLifetime = 0.2f;
  ps->Play();
  Run(0.6f);
  EXPECT_FALSE(ps->isPlaying());
  // The last particle is born by about 0.5 s and lives 0.2 s, so by 0.9 s none is left.
  Run(0.3f);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, ClearAndTheCap) {
  ps->maxParticles = 7;
  ps->Emit(20);
  EXPECT_EQ(ps->particleCount(), 7);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  // Unlike Stop, this ends the system at once, with no simulation needed to run particles out.
  ps->StopAndClear();
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, SpeedDirectionAndGravityMoveParticles) {
  ps->startSpeed = 2.0f;
  ps->direction = 0.0f;
  ps->spreadAngle = 0.0f;
  ps->gravity = {0.0f, -10.0f};
  ps->Emit(1);
  Run(0.5f, 0.01f);
  const Particle& p = ps->particles().at(0);
  // 2 units/s for 0.5 s gives x 1, and half of -10 * 0.5 * 0.5 gives y -1.25. The wider y
  // tolerance leaves room for the error of stepping the fall.
  EXPECT_NEAR(p.position.x, 1.0f, 0.02f);
  EXPECT_NEAR(p.position.y, -1.25f, 0.06f);
}

TEST_F(ParticleTest, LocalSpaceFollowsTheObjectWorldSpaceStays) {
  ps->Emit(1);
  object->SetPosition({5.0f, 0.0f});
  EXPECT_NEAR(ps->ParticleWorldPosition(ps->particles().at(0)).x, 5.0f, 1e-4f);

  // Emptied so that index 0 is the new particle. It is emitted with the object at x 5 and must
  // stay there when the object moves to -3.
  ps->Clear();
  ps->simulationSpace = SimulationSpace::World;
  ps->Emit(1);
  object->SetPosition({-3.0f, 0.0f});
  EXPECT_NEAR(ps->ParticleWorldPosition(ps->particles().at(0)).x, 5.0f, 1e-4f);
}

TEST_F(ParticleTest, ColourAndSizeOverLife) {
  ps->SetStartColor(Color{1.0f, 0.5f, 0.0f, 1.0f});
  ps->endColor = {1.0f, 1.0f, 1.0f, 0.0f};
  ps->startSize = 0.4f;
  ps->endSizeFactor = 0.5f;
  ps->Emit(1);
  Run(0.5f, 0.05f);
  const Particle& p = ps->particles().at(0);
  Color c = ps->ParticleColor(p);
  // endColor multiplies the start colour, with the factor going from white to endColor. At half
  // life green is 0.5 * 1 = 0.5, where a plain blend of the two colours would give 0.75. Size is
  // 0.4 * 0.75 = 0.3.
  EXPECT_NEAR(c.g, 0.5f, 1e-3f);
  EXPECT_NEAR(c.a, 0.5f, 0.01f);
  EXPECT_NEAR(ps->ParticleSize(p), 0.3f, 0.005f);
}

TEST_F(ParticleTest, SameSeedSameParticlesAndTheGameRandomIsUntouched) {
  ps->seed = 42;
  ps->startSpeed = {1.0f, 5.0f};
  ps->spreadAngle = 180.0f;
  ps->Emit(5);
  world.BeginBuild();
  ObjectRef other = world.CreateObject("other");
  auto twin = other->AddComponent<ParticleSystem>();
  twin->playOnAwake = false;
  world.EndBuild();
  twin->seed = 42;
  twin->startSpeed = {1.0f, 5.0f};
  twin->spreadAngle = 180.0f;
  World fresh;
  // The first draw from this world, after an emission, must match the first draw from a fresh one.
  // Any number the emitter had taken from the world's random would shift it.
  uint32_t before = static_cast<uint32_t>(world.random().Range(0, 1 << 30));
  uint32_t expected = static_cast<uint32_t>(fresh.random().Range(0, 1 << 30));
  EXPECT_EQ(before, expected);
  twin->Emit(5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ps->particles()[i].velocity, twin->particles()[i].velocity);
}

TEST_F(ParticleTest, SimulatesInScaledTimeInTheLateCall) {
  ps->startLifetime = 0.1f;
  ps->Emit(1);
  world.time().SetTimeScale(0.0f);
  // Half a second of real frames is five times the particle's life, yet at time scale 0 it must
  // not age.
  for (int i = 0; i < 30; ++i) world.Frame(1 / 60.0f);
  EXPECT_EQ(ps->particleCount(), 1);
  world.time().SetTimeScale(1.0f);
  for (int i = 0; i < 30; ++i) world.Frame(1 / 60.0f);
  EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
}  // namespace zz
