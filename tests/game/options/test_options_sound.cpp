// Options: sound slots, the sound-effects switch, and what a scene load does to the sounds.
#include <functional>
#include <ostream>

#include "game/effects/auto_destroy_sound.h"
#include "test_options_fixture.h"

namespace zz::test {
namespace {

// Counts the children of sfxSounds that carry AutoDestroySound, which marks an overlapping copy. A
// copy already waiting for removal is left out, so the count drops as soon as the copy gives
// itself up. Two overlapping plays give 2, and a plain play adds nothing.
int OverlapCopies(const Options& o) {
  int n = 0;
  for (ObjectRef child : o.sfxSounds->children())
    if (child && !child->pendingRemoval() && child->GetComponent<AutoDestroySound>()) ++n;
  return n;
}

// Stricter than OverlapCopies: a copy counts only while its selectedSound is playing, so one that
// exists but is silent adds nothing.
int OverlapsSounding(const Options& o) {
  int n = 0;
  for (ObjectRef child : o.sfxSounds->children())
    if (auto copy = child ? child->GetComponent<AutoDestroySound>() : Ref<AutoDestroySound>{})
      if (copy->selectedSound && copy->selectedSound->isPlaying()) ++n;
  return n;
}

// One way of starting a sound, paired with the check that tells whether it can be heard. Both take
// the Options as an argument because the table is built before any test has made a manager.
struct SoundPath {
  const char* name;
  std::function<void(Options&)> play;
  // Something of that path is sounding or waiting to sound.
  std::function<bool(Options&)> heard;
  // GoogleTest finds this by argument lookup and prints the name in failures, where it would
  // otherwise dump the struct's bytes.
  friend void PrintTo(const SoundPath& p, std::ostream* os) { *os << p.name; }
};

// Each path has a slot of its own, 2 to 5, so its check cannot pick up another path's sound. The
// delayed check accepts a waiting source, since a start 0.4 s away has not come after one frame.
// The last path goes straight to the source, past PlaySound, and must be silenced all the same.
const SoundPath kPaths[] = {
    {"plain", [](Options& o) { o.PlaySound(2, false, 0.0f); },
     [](Options& o) { return o.GetSound(2)->isPlaying(); }},
    {"delayed", [](Options& o) { o.PlaySound(3, false, 0.4f); },
     [](Options& o) { return o.GetSound(3)->isWaiting() || o.GetSound(3)->isPlaying(); }},
    {"overlapping", [](Options& o) { o.PlaySound(4, true, 0.0f); },
     [](Options& o) { return OverlapsSounding(o) > 0; }},
    {"direct source", [](Options& o) { o.GetSound(5)->Play(); },
     [](Options& o) { return o.GetSound(5)->isPlaying(); }},
};

class SoundPathTest : public OptionsTest, public ::testing::WithParamInterface<SoundPath> {};

// The half with sounds on comes first: a path that could never be heard would pass the silent half
// without proving anything.
TEST_P(SoundPathTest, PlaysWithSoundsOnAndNothingWithSoundsOff) {
  BuildOptions();
  GetParam().play(*options);
  Frames(1);
  EXPECT_TRUE(GetParam().heard(*options)) << "with sounds on";

  // The first play is only a frame old here, so its sound is still running or waiting. The toggle
  // has to end that one too, or the check after the second play would still hear it.
  options->ToggleSFX();
  ASSERT_FALSE(options->sfxOn());
  GetParam().play(*options);
  Frames(1);
  EXPECT_FALSE(GetParam().heard(*options)) << "with sounds off";
  // Longer than the 0.4 s delay of the delayed path.
  Seconds(0.5f);  // a delayed start must not come either
  EXPECT_FALSE(GetParam().heard(*options)) << "with sounds off, later";
}

INSTANTIATE_TEST_SUITE_P(Paths, SoundPathTest, ::testing::ValuesIn(kPaths),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           // Test names may hold only letters, digits and underscores, so "direct
                           // source" becomes "direct_source".
                           for (char& c : n)
                             if (c == ' ') c = '_';
                           return n;
                         });

TEST_F(OptionsTest, SwitchingSoundsOffSilencesWhatAlreadyPlays) {
  BuildOptions();
  options->PlaySound(1, false, 0.0f);
  options->PlaySound(2, true, 0.0f);
  Frames(1);
  options->ToggleSFX();
  Frames(1);
  EXPECT_FALSE(options->GetSound(1)->isPlaying());
  // The overlapping play of slot 2 made an object under sfxSounds instead of using the slot's own
  // source, so the children are walked to reach it.
  for (ObjectRef child : options->sfxSounds->children()) {
    if (auto s = child->GetComponent<AudioSource>()) {
      EXPECT_FALSE(s->isPlaying());
    }
  }
}

TEST_F(OptionsTest, OverlapPlaysACopyAlongsideTheSlotAndTheDelayIsIgnored) {
  BuildOptions();
  options->PlaySound(6, false, 0.0f);
  options->PlaySound(6, true, 0.7f);
  options->PlaySound(6, true, 0.0f);
  Frames(1);
  EXPECT_TRUE(options->GetSound(6)->isPlaying());
  ASSERT_EQ(OverlapCopies(*options), 2);
  for (ObjectRef child : options->sfxSounds->children()) {
    auto copy = child->GetComponent<AutoDestroySound>();
    // Other children may sit here too; only the copies are compared with the slot.
    if (!copy) continue;
    ASSERT_TRUE(copy->selectedSound);
    EXPECT_TRUE(copy->selectedSound->isPlaying()) << "the overlap starts now, not after its delay";
    EXPECT_EQ(copy->selectedSound->clip, options->GetSound(6)->clip);
    EXPECT_FLOAT_EQ(copy->selectedSound->volume, options->GetSound(6)->volume);
  }
  Seconds(0.5f);  // the blip is 0.25 s long
  EXPECT_EQ(OverlapCopies(*options), 0) << "copies remove themselves when their sound ends";
}

TEST_F(OptionsTest, APlainReplayRestartsTheSlotAndADelayWaits) {
  BuildOptions();
  options->PlaySound(7, false, 0.0f);
  Seconds(0.1f);
  // About 0.1 s into the sound. A restart followed by one frame has to read less than that, while
  // a replay that merely let the sound run on would read more.
  float before = options->GetSound(7)->playbackTime();
  options->PlaySound(7, false, 0.0f);
  Frames(1);
  EXPECT_LT(options->GetSound(7)->playbackTime(), before);
  // The replay takes over the slot's one instance and does not stack a second on top.
  EXPECT_EQ(options->GetSound(7)->instanceCount(), 1);

  options->PlaySound(8, false, 0.3f);
  // 0.2 s is short of the 0.3 s delay. The next step brings it to 0.4 s, about 0.1 s into a blip
  // that lasts 0.25 s, so the source must then be playing.
  Seconds(0.2f);
  EXPECT_TRUE(options->GetSound(8)->isWaiting());
  Seconds(0.2f);
  EXPECT_TRUE(options->GetSound(8)->isPlaying());
}

TEST_F(OptionsTest, StopSoundHoldsTheSlot) {
  BuildOptions();
  options->PlaySound(3, false, 0.0f);
  // Only a few frames pass in this test, far less than the blip's length, so the silence comes
  // from StopSound and not from the sound running out.
  Frames(2);
  options->StopSound(3);
  Frames(1);
  EXPECT_FALSE(options->GetSound(3)->isPlaying());
}

TEST_F(OptionsTest, EveryStartedSlotIsTracedAndSilencedOnesAreNot) {
  BuildOptions();
  options->PlaySound(4, false, 0.0f);
  options->PlaySound(5, true, 0.0f);
  options->PlaySound(6, false, 0.25f);
  // No frame has run yet, so the trace line is written by the PlaySound call itself, and a delayed
  // sound is traced when it is asked for, not when it starts.
  EXPECT_EQ(TraceCount("\"ev\":\"sound\",\"slot\":4,\"overlap\":false,\"delay\":0"), 1);
  EXPECT_EQ(TraceCount("\"ev\":\"sound\",\"slot\":5,\"overlap\":true"), 1);
  EXPECT_EQ(TraceCount("\"ev\":\"sound\",\"slot\":6,\"overlap\":false,\"delay\":0.25"), 1);
  options->ToggleSFX();
  options->PlaySound(4, false, 0.0f);
  // Still the three lines from before the toggle; the muted call added none.
  EXPECT_EQ(TraceCount("\"ev\":\"sound\""), 3);
}

TEST_F(OptionsTest, SlotsTheListLacksAreIgnoredWithALogLine) {
  BuildOptions();
  // Covers both ends of the list. 135 is a bad slot only as long as the list from BuildOptions
  // stops short of it.
  for (int bad : {-1, -7, 135, 100000}) {
    // Cleared for each slot, so the line found below was written for this one.
    log.lines.clear();
    options->PlaySound(bad, false, 0.0f);
    options->PlaySound(bad, true, 0.0f);
    options->StopSound(bad);
    EXPECT_FALSE(options->GetSound(bad)) << bad;
    EXPECT_TRUE(log.Contains("sound slot " + std::to_string(bad))) << bad;
  }
  Frames(1);
  EXPECT_EQ(TraceCount("\"ev\":\"sound\""), 0);
  EXPECT_EQ(OverlapCopies(*options), 0);
}

TEST_F(OptionsTest, TheBuiltListReachesTheHighestSlotAndGapsAreSilentSources) {
  // Two entries, but the list is sized by the highest index and not by their number: 140 + 1 = 141
  // slots.
  std::vector<BankEntry> sounds = {{0, "jump", kTestBlip, 0.7f, false}, {140, "far", kTestBlip, 1.0f, false}};
  ObjectRef o = BuildOptionsManager(*world, sounds, TestMusic());
  options = o->GetComponent<Options>();
  Frames(1);
  ASSERT_EQ(options->soundEffects.size(), 141u);
  EXPECT_FLOAT_EQ(options->GetSound(0)->volume, 0.7f);
  EXPECT_EQ(options->GetSound(1)->clip, nullptr) << "a slot the bank lacks has a source without a clip";
  options->PlaySound(1, false, 0.0f);  // silent, and no crash
  EXPECT_EQ(o->child(1), options->sfxSounds) << "the sound slots are the second child";
  ASSERT_EQ(options->trackCount(), kMusicTrackCount);
  for (int t = 0; t < kMusicTrackCount; ++t) {
    EXPECT_TRUE(Track(t)->loop);
    EXPECT_EQ(Track(t)->group, AudioGroup::Music);
  }
}

TEST_F(OptionsTest, ASceneLoadStopsEverySoundAndHidesTheAudioButtons) {
  world->RegisterScene(2, "Next", [](World&) {});
  BuildOptions();
  // Hung under the manager, so the panel outlives the load together with it and can still be
  // checked afterwards.
  world->Build([&] { options->audioButtons = world->CreateObject("Audio Buttons", options->object()); });
  options->PlaySound(1, false, 0.0f);
  // A delay of 1 s keeps this source waiting when the load comes, so the load must cancel pending
  // starts as well as stop running sounds.
  options->PlaySound(2, false, 1.0f);
  options->PlaySound(3, true, 0.0f);
  Frames(1);
  world->LoadSceneNow(2);
  // Checked before any frame runs: the load itself does the stopping and hiding. The copies are
  // counted a frame later.
  EXPECT_FALSE(options->GetSound(1)->isPlaying());
  EXPECT_FALSE(options->GetSound(2)->isWaiting());
  EXPECT_FALSE(options->audioButtons->activeSelf());
  Frames(1);
  EXPECT_EQ(OverlapCopies(*options), 0);
  EXPECT_TRUE(options) << "the manager itself survives the load";
}

}  // namespace
}  // namespace zz::test
