// Timers that end an object: AutoDestroy, Delay, AutoDeactivate, AutoDestroyParticles, AutoDestroyAnimation.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_image.h"
#include "game/effects/auto_deactivate.h"
#include "game/effects/auto_destroy.h"
#include "game/effects/auto_destroy_animation.h"
#include "game/effects/auto_destroy_particles.h"
#include "game/effects/delay.h"
#include "test_effects_world.h"

namespace zz::test {
namespace {

// A one-shot state of half a second.
AnimationSet PopSet() {
  AnimationSet set;
  set.name = "pop";
  // Six frames at 12 a second give the 0.5 s that the expected times below are built on.
  set.AddState("Pop", {"p0", "p1", "p2", "p3", "p4", "p5"}, 12.0f, false);
  return set;
}

// Call this inside a Make setup, so the animator has its state when components that read the
// state's length wake.
void AddPopAnimator(GameObject& g) {
  g.AddComponent<Sprite>();
  g.AddComponent<Animator>()->SetSet(PopSet());
}

// ---- AutoDestroy, Delay, AutoDeactivate --------------------------------------------------------

struct TimerCase {
  const char* name;
  // Adds and configures the timer under test. Each case must add up to 0.5 s, because the test
  // body checks that one moment for all of them.
  std::function<void(GameObject&)> add;
  bool removes;  // else only deactivates
};

class HalfSecondTimer : public EffectsTest, public ::testing::WithParamInterface<TimerCase> {};

// 27 frames bring the timer to 0.45 s, the 60 paused frames must add nothing, and 6 more bring it
// to 0.55 s.
TEST_P(HalfSecondTimer, EndsItsObjectAfterHalfASecondOfGameTime) {
  const TimerCase& c = GetParam();
  ObjectRef o = Make("Timed", c.add);
  Seconds(0.45f);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->activeSelf());
  world.time().SetTimeScale(0.0f);
  Seconds(1.0f);
  // Tests the reference first, so a removed object fails the check instead of being dereferenced.
  EXPECT_TRUE(o && o->activeSelf()) << "a paused game holds the timer";
  world.time().SetTimeScale(1.0f);
  Seconds(0.1f);
  // A destroyed object turns the reference false, while a deactivated one keeps it true and is
  // checked for being hidden.
  EXPECT_EQ(static_cast<bool>(o), !c.removes);
  if (o) {
    EXPECT_FALSE(o->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Timers, HalfSecondTimer,
    ::testing::Values(TimerCase{"AutoDestroy", [](GameObject& g) { g.AddComponent<AutoDestroy>()->destroyTime = 0.5f; },
                                true},
                      TimerCase{"Delay", [](GameObject& g) { g.AddComponent<Delay>()->pauseTime = 0.5f; }, false},
                      TimerCase{"AutoDeactivateWithoutAnimator",
                                [](GameObject& g) { g.AddComponent<AutoDeactivate>()->delay = 0.5f; }, false},
                      TimerCase{"AutoDeactivateAfterItsAnimation",
                                [](GameObject& g) {
                                  g.AddComponent<Sprite>();
                                  auto anim = g.AddComponent<Animator>();
                                  anim->SetSet(PopSet());
                                  anim->speed = 2.0f;  // the state now lasts 0.25 s
                                  // 0.5 s of state at speed 2 is 0.25 s, and this delay makes up
                                  // the rest of the half second.
                                  g.AddComponent<AutoDeactivate>()->delay = 0.25f;
                                },
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two kinds of timer are hidden and shown again. Delay keeps its spent count and hides again on
// the next frame, whereas AutoDeactivate starts from zero, as an object used repeatedly needs.
TEST_F(EffectsTest, DelayKeepsItsCountAcrossReshowsButAutoDeactivateStartsOver) {
  ObjectRef delayed = Make("Delayed", [](GameObject& g) { g.AddComponent<Delay>()->pauseTime = 0.5f; });
  ObjectRef pooled = Make("Pooled", [](GameObject& g) {
    AddPopAnimator(g);
    g.AddComponent<AutoDeactivate>()->delay = 0.1f;
  });
  // Read before a frame has run, so the time must be worked out while the object wakes: 0.5 + 0.1.
  EXPECT_NEAR(pooled->GetComponent<AutoDeactivate>()->autoTime, 0.6f, 1e-4f) << "state length + delay";
  Seconds(0.7f);
  ASSERT_FALSE(delayed->activeSelf());
  ASSERT_FALSE(pooled->activeSelf());
  delayed->SetActive(true);
  pooled->SetActive(true);
  Frames(1);
  EXPECT_FALSE(delayed->activeSelf()) << "already waited";
  EXPECT_TRUE(pooled->activeSelf());
  EXPECT_LT(pooled->GetComponent<AutoDeactivate>()->autoCounter, 0.05f);
  // With the single frame above this is 40 frames, about 0.67 s, past the 0.6 s of the second
  // showing.
  Seconds(0.65f);
  EXPECT_FALSE(pooled->activeSelf());
}

// ---- AutoDestroyParticles ----------------------------------------------------------------------

class AutoDestroyParticlesTest : public EffectsTest {
 protected:
  // The emitter runs for 0.2 s per pass, gives 60 particles a second and lets each live 0.2 s. At
  // 60 frames a second about a dozen are alive while it emits.
  ObjectRef MakeBurst(float stopTime, float destroyTime, bool loop) {
    return Make("Burst", [=](GameObject& g) {
      auto ps = g.AddComponent<ParticleSystem>();
      ps->loop = loop;
      ps->duration = 0.2f;
      ps->emissionRate = 60.0f;
      ps->startLifetime = 0.2f;
      auto a = g.AddComponent<AutoDestroyParticles>();
      a->stopTime = stopTime;
      a->destroyTime = destroyTime;
    });
  }
};

TEST_F(AutoDestroyParticlesTest, WithoutAParticleSystemItDoesNothingAtAll) {
  ObjectRef o = Make("Empty", [](GameObject& g) { g.AddComponent<AutoDestroyParticles>(); });
  auto a = o->GetComponent<AutoDestroyParticles>();
  EXPECT_EQ(a->stopTime, 5.0f);
  EXPECT_EQ(a->destroyTime, 5.0f);
  // Runs past both 5 s defaults, so a counter that ticked without a particle system would remove
  // the object.
  Seconds(6.0f);
  ASSERT_TRUE(o);
  EXPECT_EQ(a->stopCounter, 0.0f);
  EXPECT_EQ(a->destroyCounter, 0.0f);
}

// Emission ends at 0.5 s and the last particle dies about 0.2 s later, so the object is gone by
// 0.85 s. The destroyTime of 10 s can't be the cause.
TEST_F(AutoDestroyParticlesTest, StopsEmittingAtStopTimeAndGoesWhenTheLastParticleDies) {
  ObjectRef o = MakeBurst(0.5f, 10.0f, true);
  auto ps = o->GetComponent<ParticleSystem>();
  Seconds(0.45f);
  EXPECT_TRUE(ps->isEmitting());
  Seconds(0.1f);
  ASSERT_TRUE(o);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_GT(ps->particleCount(), 0) << "live particles finish their lives";
  Seconds(0.3f);
  EXPECT_FALSE(o);
}

// Without looping the effect is over after 0.2 s of emission and 0.2 s of particle life. Both
// timers stand at 5 s, so the removal by 0.6 s has to come from the empty system.
TEST_F(AutoDestroyParticlesTest, AnEffectThatEndsByItselfGoesEarly) {
  ObjectRef o = MakeBurst(5.0f, 5.0f, false);
  Seconds(0.6f);
  EXPECT_FALSE(o);
}

// stopTime lies far beyond the test and the emitter loops, which leaves destroyTime as the one
// thing that can end it.
TEST_F(AutoDestroyParticlesTest, DestroyTimeEndsEvenAnEffectThatIsStillEmitting) {
  ObjectRef o = MakeBurst(100.0f, 1.0f, true);
  Seconds(0.9f);
  EXPECT_TRUE(o);
  Seconds(0.2f);
  EXPECT_FALSE(o);
}

// ---- AutoDestroyAnimation ----------------------------------------------------------------------

class AutoDestroyAnimationTest : public EffectsTest {
 protected:
  template <class F>
  ObjectRef MakeEffect(F&& tune, ObjectRef parent = {}) {
    return Make("Effect", [&](GameObject& g) {
      AddPopAnimator(g);
      auto a = g.AddComponent<AutoDestroyAnimation>();
      a->delay = 0.25f;
      a->startColor = kRed;
      a->endColor = kBlue;
      // Runs last and still before the component wakes, so a test can override the defaults above
      // or set more fields.
      tune(*a);
    }, parent);
  }
};

struct TintCase {
  const char* name;
  bool diffColor;
  // The expected result, which is the opposite of diffColor.
  bool childTinted;
};

class AutoDestroyAnimationTint : public AutoDestroyAnimationTest,
                                 public ::testing::WithParamInterface<TintCase> {};

TEST_P(AutoDestroyAnimationTint, FadesItsSpritesOverTheAnimationAndDelayThenGoes) {
  const TintCase& c = GetParam();
  ObjectRef o = MakeEffect([&](AutoDestroyAnimation& a) { a.diffColor = c.diffColor; });
  auto withSprite = [](GameObject& g) { g.AddComponent<Sprite>()->color = kGreen; };
  // The children are added after the effect has been built, so it must look for them later than
  // its own waking.
  ObjectRef child = Make("Shard", withSprite, o);
  ObjectRef grandchild = Make("Dust", withSprite, child);
  Frames(1);
  EXPECT_NEAR(o->GetComponent<AutoDestroyAnimation>()->colorTime, 0.75f, 1e-4f);
  // 22 frames and the one above make about 0.383 s, or 0.51 of the 0.75 s fade, which the
  // tolerance of 0.05 accepts as half.
  Seconds(0.37f);
  Color half = Lerp(kRed, kBlue, 0.5f);
  EXPECT_TRUE(ColorNear(o->GetComponent<Sprite>()->color, half, 0.05f));
  EXPECT_TRUE(ColorNear(child->GetComponent<Sprite>()->color, c.childTinted ? half : kGreen, 0.05f));
  EXPECT_TRUE(ColorNear(grandchild->GetComponent<Sprite>()->color, kGreen)) << "direct children only";
  // 41 frames in all are about 0.68 s, still within the 0.75 s. The 6 after them reach 0.78 s,
  // when the object must be gone.
  Seconds(0.3f);
  EXPECT_TRUE(o);
  Seconds(0.1f);
  EXPECT_FALSE(o);
}

INSTANTIATE_TEST_SUITE_P(Children, AutoDestroyAnimationTint,
                         ::testing::Values(TintCase{"ChildrenTinted", false, true},
                                           TintCase{"DiffColorLeavesChildren", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TargetCase {
  const char* name;
  bool parentDestroy;
  bool disable;
  bool withParent;
};

class AutoDestroyAnimationTarget : public AutoDestroyAnimationTest,
                                   public ::testing::WithParamInterface<TargetCase> {};

TEST_P(AutoDestroyAnimationTarget, EndsTheRightObjectTheRightWay) {
  const TargetCase& c = GetParam();
  ObjectRef holder = c.withParent ? world.CreateObject("Holder") : ObjectRef{};
  ObjectRef o = MakeEffect([&](AutoDestroyAnimation& a) {
    a.parentDestroy = c.parentDestroy;
    a.disable = c.disable;
  }, holder);
  // parentDestroy takes effect only with a parent to act on. Without one the effect falls back to
  // ending itself, which is the third case below.
  bool hitsParent = c.parentDestroy && c.withParent;
  ObjectRef target = hitsParent ? holder : o;
  Frames(1);
  if (c.disable) {
    ASSERT_TRUE(target);
    EXPECT_FALSE(target->activeSelf()) << "hidden at once";
    // Longer than the 0.75 s the effect would last, so a hidden target that was still removed
    // would be noticed.
    Seconds(1.0f);
    EXPECT_TRUE(target) << "hidden, not removed";
    return;
  }
  EXPECT_TRUE(target->activeSelf());
  Seconds(1.0f);
  EXPECT_FALSE(target);
  // Holds for both targets, since removing the parent takes the effect with it.
  EXPECT_FALSE(o);
  if (c.withParent && !hitsParent) {
    EXPECT_TRUE(holder) << "the parent stays";
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, AutoDestroyAnimationTarget,
                         ::testing::Values(TargetCase{"Itself", false, false, true},
                                           TargetCase{"TheParent", true, false, true},
                                           TargetCase{"ItselfWhenThereIsNoParent", true, false, false},
                                           TargetCase{"HidesItself", false, true, true},
                                           TargetCase{"HidesTheParent", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The effect is due at state length minus delay, 0.5 - 0.25 = 0.25 s. So there is none after 12
// frames and one after 18.
TEST_F(AutoDestroyAnimationTest, SpawnsTheDelayedEffectOnceAtItsOffsetBeforeTheEnd) {
  Prefab spark;
  spark.name = "Spark";
  spark.build = [](GameObject& root) { root.SetTag("Spark"); };
  ObjectRef o = MakeEffect([&](AutoDestroyAnimation& a) {
    a.delayedEffect = spark;
    a.effectOffset = {1, 1};
  });
  o->SetLocalPosition({2, 3});
  Seconds(0.2f);
  EXPECT_EQ(world.CountWithTag("Spark"), 0);
  Seconds(0.1f);  // state length 0.5 - delay 0.25
  ASSERT_EQ(world.CountWithTag("Spark"), 1);
  // The offset is added to the object's position: (2, 3) + (1, 1) = (3, 4).
  EXPECT_TRUE(VecNear(world.FindWithTag("Spark")->position(), {3, 4}));
  // 48 frames in all are 0.8 s, past the end at 0.75 s. The spawned object must outlive the one
  // that spawned it.
  Seconds(0.5f);
  EXPECT_EQ(world.CountWithTag("Spark"), 1) << "only once";
  EXPECT_FALSE(o);
}

// Without an animator the delay alone sets the fade time, so 0.25 s is half of 0.5 s. muteColor
// must leave the image's own green untouched.
TEST_F(AutoDestroyAnimationTest, TintsItsImageWhenItHasNoSpriteUnlessMuted) {
  auto make = [&](bool mute) {
    return Make("Flash", [=](GameObject& g) {
      g.AddComponent<UiImage>()->color = kGreen;
      auto a = g.AddComponent<AutoDestroyAnimation>();
      a->delay = 0.5f;
      a->startColor = kRed;
      a->endColor = kBlue;
      a->muteColor = mute;
    });
  };
  ObjectRef tinted = make(false);
  ObjectRef muted = make(true);
  Seconds(0.25f);
  EXPECT_TRUE(ColorNear(tinted->GetComponent<UiImage>()->color, Lerp(kRed, kBlue, 0.5f), 0.05f));
  EXPECT_TRUE(ColorNear(muted->GetComponent<UiImage>()->color, kGreen));
}

// No state length and a delay left at its default add up to no time at all, so the first frame
// already ends the object.
TEST_F(AutoDestroyAnimationTest, WithoutAnimatorOrDelayItGoesOnTheFirstFrame) {
  ObjectRef o = Make("Flash", [](GameObject& g) {
    g.AddComponent<Sprite>();
    g.AddComponent<AutoDestroyAnimation>();
  });
  Frames(1);
  EXPECT_FALSE(o);
}

}  // namespace
}  // namespace zz::test
