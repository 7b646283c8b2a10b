// AutoDestroySound: copies a sound slot onto a throwaway object, pitches it and removes it afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/run/run_ports.h"
#include "game/effects/auto_destroy_sound.h"
#include "test_effects_world.h"
#include "tests/game/recording_options.h"

namespace zz::test {
namespace {

// Holds one configured source, the slot, which the players under test copy. The options manager is
// added per test, because some tests need it to be absent.
class AutoDestroySoundTest : public EffectsTest {
 protected:
  void SetUp() override {
    ObjectRef slots = world.CreateObject("Sounds");
    slot = slots->AddComponent<AudioSource>();
    slot->clip = std::make_shared<AudioClip>("assets/sound/test/donut.wav", 0.5);
    slot->volume = 0.6f;
    slot->pitch = 1.2f;
    slot->group = AudioGroup::SoundEffects;
  }
  Ref<AutoDestroySound> MakePlayer(const char* name = "Sound Player") {
    return world.CreateObject(name)->AddComponent<AutoDestroySound>();
  }
  void AddOptions() {
    ObjectRef o = world.CreateObject("Options");
    o->SetTag("Options Manager");
    options = o->AddComponent<RecordingOptions>();
    // Slot 0 is an empty reference and slot 1 the real source, so Play(1) finds a sound while
    // Play(0) meets a valid index with nothing in it.
    options->sounds = {Ref<AudioSource>{}, slot};
  }

  Ref<AudioSource> slot;
  Ref<RecordingOptions> options;
};

TEST_F(AutoDestroySoundTest, PlaysACopyOfTheSourceAndGoesWhenTheClipAndDelayAreOver) {
  auto player = MakePlayer();
  player->delay = 0.2f;
  // Kept apart from the player so the test can still ask whether the object exists after its
  // removal.
  ObjectRef o = player->object();
  player->Play(slot);
  Ref<AudioSource> copy = player->selectedSound;
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->gameObject().self() == o) << "on its own object";
  EXPECT_EQ(copy->clip, slot->clip);
  EXPECT_FLOAT_EQ(copy->volume, 0.6f);
  EXPECT_FLOAT_EQ(copy->pitch, 1.2f);
  EXPECT_EQ(copy->group, AudioGroup::SoundEffects);
  EXPECT_FALSE(copy->mute);
  EXPECT_TRUE(copy->isPlaying());
  EXPECT_FALSE(slot->isPlaying()) << "the slot itself stays free";
  // The object lives for clip length plus delay, 0.5 + 0.2 = 0.7 s, so it stands at 0.65 s and is
  // gone at 0.75 s. Dividing the length by the pitch of 1.2 would end it at about 0.62 s and fail
  // here.
  Seconds(0.65f);
  EXPECT_TRUE(o);
  Seconds(0.1f);
  EXPECT_FALSE(o);
  EXPECT_TRUE(slot);
}

// Either side is enough to mute the copy: the player's own flag or the mute of the source.
TEST_F(AutoDestroySoundTest, MutedForcesTheCopyMuteAndAMutedSourceStaysMuted) {
  auto forced = MakePlayer();
  forced->muted = true;
  forced->Play(slot);
  EXPECT_TRUE(forced->selectedSound->mute);
  slot->mute = true;
  auto copied = MakePlayer();
  copied->Play(slot);
  EXPECT_TRUE(copied->selectedSound->mute);
}

// The tier is the number of other live objects tagged as donut sounds, capped at maxTier. Four
// players give tiers 0, 1, 2 and 2, and the pitch is 1.2 * (1 + 0.1 * tier).
TEST_F(AutoDestroySoundTest, OverlappingDonutSoundsRiseOneStepEachUpToMaxTier) {
  const float expected[] = {1.0f, 1.1f, 1.2f, 1.2f};
  for (float factor : expected) {
    auto player = MakePlayer();
    player->maxTier = 2;
    player->pitchStep = 0.1f;
    player->SetPitch(slot, 0.1f);
    EXPECT_FLOAT_EQ(player->selectedSound->pitch, 1.2f * factor);
    EXPECT_FLOAT_EQ(player->delay, 0.1f);
    EXPECT_TRUE(player->gameObject().CompareTag("Donut Sound"));
    // Each player lasts 0.5 + 0.1 = 0.6 s and the next comes 0.05 s later, so all four overlap.
    Frames(3);
  }
  Seconds(1.0f);
  EXPECT_EQ(world.CountWithTag("Donut Sound"), 0) << "all over and removed";
  auto later = MakePlayer();
  later->maxTier = 2;
  later->pitchStep = 0.1f;
  later->SetPitch(slot, 0.1f);
  EXPECT_FLOAT_EQ(later->selectedSound->pitch, 1.2f) << "back to the base pitch";
}

// The tag is already on the player when it counts, so counting itself would give tier 1.
TEST_F(AutoDestroySoundTest, APlayerAlreadyTaggedDoesNotCountItself) {
  auto player = MakePlayer();
  player->gameObject().SetTag("Donut Sound");
  player->maxTier = 3;
  player->pitchStep = 0.1f;
  player->SetPitch(slot, 0.0f);
  EXPECT_EQ(player->pitchTier, 0);
}

// AddOptions is not called, so the player must add no source and still remove itself by the next
// frame.
TEST_F(AutoDestroySoundTest, PlayBySlotNeedsTheOptionsManager) {
  auto player = MakePlayer();
  ObjectRef o = player->object();
  player->Play(1);
  EXPECT_FALSE(o->GetComponent<AudioSource>()) << "nothing to take the slot from";
  Frames(1);
  EXPECT_FALSE(o);
}

TEST_F(AutoDestroySoundTest, PlayBySlotFollowsTheSoundSwitchAndDropsUnknownSlots) {
  AddOptions();
  options->sfx = false;
  auto player = MakePlayer();
  player->Play(1);
  EXPECT_TRUE(player->muted);
  ASSERT_TRUE(player->selectedSound);
  EXPECT_TRUE(player->selectedSound->mute);
  EXPECT_EQ(player->selectedSound->clip, slot->clip);

  // An empty slot, an index past the end and a negative index all have to end the same way.
  for (int unknown : {0, 7, -1}) {
    auto stray = MakePlayer("Stray");
    ObjectRef o = stray->object();
    stray->Play(unknown);
    Frames(1);
    EXPECT_FALSE(o) << "slot " << unknown;
  }
}

TEST_F(AutoDestroySoundTest, VariancePlayDrawsThePitchFromTheRange) {
  AddOptions();
  float lowest = 10.0f, highest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    auto player = MakePlayer();
    // Alternates the two overloads, by source and by slot index, so both feed the same range
    // check.
    if (i % 2 == 0)
      player->VariancePlay(slot, 0.25f, true);
    else
      player->VariancePlay(1, 0.25f, true);
    EXPECT_TRUE(player->ignoreMax);
    ASSERT_TRUE(player->selectedSound);
    float factor = player->selectedSound->pitch / 1.2f;
    lowest = std::min(lowest, factor);
    highest = std::max(highest, factor);
  }
  EXPECT_GE(lowest, 0.75f - 1e-5f);
  EXPECT_LE(highest, 1.25f + 1e-5f);
  // The bounds above would also pass with a constant pitch, so these ask for real spread. With an
  // even draw from 0.75 to 1.25, 40 draws miss one side with a chance of about 0.7^40, below one
  // in a million.
  EXPECT_LT(lowest, 0.9f);
  EXPECT_GT(highest, 1.1f);
}

}  // namespace
}  // namespace zz::test
