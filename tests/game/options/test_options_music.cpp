// Options: the music tracks' fades, the shop pair, silence, and the music each scene chooses.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/run/game_manager.h"
#include "game/run/preference_keys.h"
#include "game/options/hub_camera_control.h"
#include "test_options_fixture.h"

namespace zz::test {
namespace {

constexpr float kMax = 0.5f;  // maxVolume of the fixture
constexpr float kTol = 1e-4f;

// Plays a fade frame by frame; no track's volume may leave [0, top] on any frame.
void ExpectVolumesInRange(World& world, const Options& o, int frames, float top) {
  // The upper bound gets a small allowance for rounding, but the lower one is exact. A failed
  // assertion leaves this helper only; the calling test goes on.
  for (int i = 0; i < frames; ++i) {
    world.Frame(1.0f / 60.0f);
    for (int track = 0; track < o.trackCount(); ++track) {
      float v = o.GetTrack(track)->volume;
      ASSERT_GE(v, 0.0f) << "track " << track << " frame " << i;
      ASSERT_LE(v, top + kTol) << "track " << track << " frame " << i;
    }
  }
}

// The fade rises in a straight line from the first frame: 0.5 / 60 is about 0.0083 after one
// frame, and 31 frames give about 0.258. The further second would overshoot, so the last volume
// check shows that the rise stops at the maximum.
TEST_F(OptionsTest, ANewTrackFadesInOverTheVolumeTime) {
  BuildOptions();
  options->SetFade(1, false, false);
  Frames(1);
  EXPECT_TRUE(Track(1)->isPlaying());
  EXPECT_NEAR(Volume(1), kMax * kFrame, kTol);
  Seconds(0.5f);
  EXPECT_NEAR(Volume(1), kMax * (0.5f + kFrame), 1e-3f);
  Seconds(1.0f);
  EXPECT_NEAR(Volume(1), kMax, kTol);
  // The silent tracks are sampled, and the shop pair is not among them because it keeps running
  // unheard.
  for (int t : {0, 2, 5, 13}) EXPECT_FALSE(Track(t)->enabled()) << t;
}

// One setting of the maximum and the fade time, with the volume it may reach. The top is the
// maximum limited to the range 0 to 1, so 1.7 gives 1 and -0.3 gives 0.
struct RampCase {
  const char* name;
  float maxVolume, volumeTime;
  float top;  // the highest volume any track may reach
};

class RampBoundsTest : public OptionsTest, public ::testing::WithParamInterface<RampCase> {};

// Changes track three times over. The first fade gets 50 frames, about 0.83 s, so with the usual
// one-second time the second change interrupts it at roughly 0.42 of a possible 0.5. The third
// change is instant, and its 90 frames outlast the longest fade time in the table, so the last
// track must have reached the top.
TEST_P(RampBoundsTest, VolumesStayWithinZeroAndTheTop) {
  BuildOptions();
  options->maxVolume = GetParam().maxVolume;
  options->volumeTime = GetParam().volumeTime;
  options->SetFade(1, false, false);
  ExpectVolumesInRange(*world, *options, 50, GetParam().top);
  options->SetFade(2, false, false);
  ExpectVolumesInRange(*world, *options, 90, GetParam().top);
  options->SetFade(6, true, false);
  ExpectVolumesInRange(*world, *options, 90, GetParam().top);
  EXPECT_NEAR(Volume(6), GetParam().top, kTol) << "the fade ends at the top";
}

// The fade time of 0.37 s is 22.2 frames, so the last step of that fade would pass its target
// unless it were limited. A time of zero checks that a fade without length still ends at the top.
INSTANTIATE_TEST_SUITE_P(Ramps, RampBoundsTest,
                         ::testing::Values(RampCase{"Usual", 0.5f, 1.0f, 0.5f},
                                           RampCase{"FrameDoesNotDivideTheTime", 0.8f, 0.37f, 0.8f},
                                           RampCase{"NoFadeTime", 0.6f, 0.0f, 0.6f},
                                           RampCase{"LouderThanFull", 1.7f, 0.5f, 1.0f},
                                           RampCase{"Negative", -0.3f, 0.5f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The target of a fade is the maximum times the track's own bank volume: 0.8 * 0.5 = 0.4 for track
// 2, and 0.8 for track 1 with its volume of 1.
TEST_F(OptionsTest, EachTrackFadesToItsLoudnessMatchUnderTheMaximum) {
  std::vector<BankEntry> music = TestMusic();
  music[2].volume = 0.5f;
  // Entries carry their own track number, so removing this one leaves a gap at 7 and does not
  // shift the tracks after it.
  music.erase(music.begin() + 7);  // a track the bank lacks: a silent source at the full level
  // The manager is built by hand because BuildOptions would use the unchanged music list.
  options = BuildOptionsManager(*world, TestSounds(), music)->GetComponent<Options>();
  options->maxVolume = 0.8f;
  options->volumeTime = 0.5f;
  Frames(1);
  options->SetFade(2, false, false);
  Seconds(0.6f);
  EXPECT_NEAR(Volume(2), 0.4f, kTol);
  options->SetFade(1, true, false);
  // Read before another frame runs, so the cut has to happen inside SetFade itself.
  EXPECT_FLOAT_EQ(Volume(2), 0.0f);
  Seconds(0.6f);
  EXPECT_NEAR(Volume(1), 0.8f, kTol);
  EXPECT_EQ(Track(7)->clip, nullptr);
  options->SetFade(7, false, false);
  Seconds(0.6f);
  EXPECT_NEAR(Volume(7), 0.8f, kTol);
}

// Both fades move at the same rate, so halfway each track is near 0.25 and their sum stays at the
// maximum. The waits of 1.1 s here and in the tests below are the one-second fade plus a margin.
TEST_F(OptionsTest, ACrossFadeLowersTheOldTrackAsTheNewOneRisesThenStopsIt) {
  BuildOptions();
  options->SetFade(1, false, false);
  Seconds(1.1f);
  options->SetFade(2, false, false);
  Seconds(0.5f);
  EXPECT_NEAR(Volume(1) + Volume(2), kMax, 1e-3f);
  EXPECT_GT(Volume(1), 0.2f);
  EXPECT_TRUE(Track(1)->isPlaying());
  Seconds(0.6f);
  EXPECT_NEAR(Volume(2), kMax, kTol);
  EXPECT_FLOAT_EQ(Volume(1), 0.0f);
  EXPECT_FALSE(Track(1)->isPlaying()) << "a faded-out track does not loop on unheard";
}

// The call and the frame after it are checked apart. Right after the call the new track's volume
// reads the full maximum; the next frame starts its fade and brings it to 0.5 / 60, so a reading
// taken between the two does not show the fade.
TEST_F(OptionsTest, AnInstantSwitchCutsTheOldTrackAndStillFadesTheNewOneIn) {
  BuildOptions();
  options->SetFade(1, false, false);
  Seconds(1.1f);
  options->SetFade(2, true, false);
  EXPECT_FLOAT_EQ(Volume(1), 0.0f);
  EXPECT_FALSE(Track(1)->enabled());
  EXPECT_FLOAT_EQ(Volume(2), kMax);
  Frames(1);
  EXPECT_NEAR(Volume(2), kMax * kFrame, kTol);
  EXPECT_TRUE(options->instant);
}

// Track -1 stands for silence. The request clears activeSong at once but keeps the old track in
// fadeOutSong, which is what lets it fade over the next second before it stops.
TEST_F(OptionsTest, SilenceFadesTheTrackOutAndLeavesOnlyTheShopPairRunningUnheard) {
  BuildOptions();
  options->SetFade(2, false, false);
  Seconds(1.1f);
  options->SetFade(-1, false, false);
  EXPECT_EQ(options->activeSong, -1);
  EXPECT_EQ(options->fadeOutSong, 2);
  Seconds(0.5f);
  EXPECT_GT(Volume(2), 0.0f) << "fading, not cut";
  Seconds(0.6f);
  for (int t = 0; t < options->trackCount(); ++t) {
    if (t == Options::kShopOutsideTrack || t == Options::kShopInsideTrack) {
      EXPECT_TRUE(Track(t)->isPlaying()) << t;
      EXPECT_FLOAT_EQ(Volume(t), 0.0f) << t;
    } else {
      EXPECT_FALSE(Track(t)->isPlaying()) << t;
    }
  }
}

// The second reading, half a second later, makes sure that the frames after the cut do not bring
// the track back through a leftover fade.
TEST_F(OptionsTest, InstantSilenceCutsAtOnce) {
  BuildOptions();
  options->SetFade(9, false, false);
  Seconds(1.1f);
  options->SetFade(-1, true, false);
  EXPECT_FLOAT_EQ(Volume(9), 0.0f);
  EXPECT_FALSE(Track(9)->isPlaying());
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Volume(9), 0.0f);
}

// Follows one visit to the shop and back. The two tracks have to stay at the same place in their
// loops so that swapping the volumes is enough, and a restart of either would break that.
TEST_F(OptionsTest, WalkingIntoTheShopAndBackSwapsThePairWithoutRestartingEither) {
  BuildOptions();
  Ref<AudioSource> outside = Track(Options::kShopOutsideTrack);
  Ref<AudioSource> inside = Track(Options::kShopInsideTrack);
  ASSERT_TRUE(outside->isPlaying());
  ASSERT_TRUE(inside->isPlaying());

  // Each step must keep both running in step and never restart: their place in the loop follows the
  // time since they started.
  const float startPos = outside->playbackTime();
  const double startTime = world->time().unscaledTime();
  // The tone lasts one second, so the expected place is the elapsed time without its whole
  // seconds. The distance is taken the short way round the loop: 0.99 against 0.01 counts as 0.02,
  // not 0.98. A restart at the start of the walk would show at the first check, with 0.3 s played
  // where about 0.4 s past the starting place is due.
  auto expectInStep = [&](const char* when) {
    EXPECT_TRUE(outside->isPlaying()) << when;
    EXPECT_TRUE(inside->isPlaying()) << when;
    EXPECT_NEAR(outside->playbackTime(), inside->playbackTime(), 1e-4f) << when;
    float expected = std::fmod(startPos + static_cast<float>(world->time().unscaledTime() - startTime), 1.0f);
    float off = std::fabs(outside->playbackTime() - expected);
    EXPECT_LT(std::min(off, 1.0f - off), 0.05f) << when << ": at " << outside->playbackTime() << ", not " << expected;
  };

  options->SetFade(0, false, false);  // the hub
  Seconds(1.1f);
  options->SetFade(Options::kShopOutsideTrack, false, false);  // walking to the shop
  Seconds(0.3f);
  expectInStep("walking");
  EXPECT_NEAR(Volume(Options::kShopOutsideTrack), kMax * 0.3f, 2e-2f);
  Seconds(0.8f);
  EXPECT_NEAR(Volume(Options::kShopOutsideTrack), kMax, kTol);
  EXPECT_FALSE(Track(0)->isPlaying()) << "the hub music faded out";

  // The instant flag cuts the outside track in the same call, while the inside one still needs its
  // second to rise.
  options->SetFade(Options::kShopInsideTrack, true, false);  // zoom in
  EXPECT_FLOAT_EQ(Volume(Options::kShopOutsideTrack), 0.0f) << "outside silenced at once";
  Seconds(1.1f);
  expectInStep("inside");
  EXPECT_NEAR(Volume(Options::kShopInsideTrack), kMax, kTol);
  EXPECT_FLOAT_EQ(Volume(Options::kShopOutsideTrack), 0.0f);

  options->SetFade(Options::kShopOutsideTrack, true, false);  // back out: instant
  EXPECT_FLOAT_EQ(Volume(Options::kShopInsideTrack), 0.0f) << "inside silenced at once";
  Frames(1);
  expectInStep("back outside");
  Seconds(1.1f);
  EXPECT_NEAR(Volume(Options::kShopOutsideTrack), kMax, kTol);
  EXPECT_FLOAT_EQ(Volume(Options::kShopInsideTrack), 0.0f);

  // Choosing the active track must not start its fade again, which would drop the volume to near
  // zero on the next frame.
  options->SetFade(Options::kShopOutsideTrack, false, false);  // chosen again: nothing changes
  Frames(1);
  EXPECT_NEAR(Volume(Options::kShopOutsideTrack), kMax, kTol);
  expectInStep("chosen again");
}

// RestartBGM takes its track from what SetCurrBGM stored, not from what is sounding, which is why
// it also works after silence has set activeSong to -1.
TEST_F(OptionsTest, RestartBGMStartsTheLevelTrackOverAndKeepsItSounding) {
  BuildOptions();
  options->SetCurrBGM(5);
  options->SetFade(5, false, false);
  Seconds(0.6f);
  options->RestartBGM();
  Frames(1);
  EXPECT_TRUE(Track(5)->enabled()) << "an instant restart of the playing track does not cut it";
  EXPECT_TRUE(Track(5)->isPlaying());
  // Without the restart the track would be more than 0.6 s into its loop here, so a place below
  // 0.1 shows that it began again.
  EXPECT_LT(Track(5)->playbackTime(), 0.1f);
  EXPECT_GT(Volume(5), 0.0f);

  // The usual case: the game over silenced it first.
  options->SetFade(-1, true, false);
  options->RestartBGM();
  Frames(1);
  EXPECT_TRUE(Track(5)->isPlaying());
  EXPECT_EQ(options->activeSong, 5);
}

// The three numbers lie just below the silence value, just past the last track and far beyond it.
// A refused request must leave the playing track as it was, so its number is checked after each
// one and its volume at the end.
TEST_F(OptionsTest, TracksTheListLacksAreIgnoredWithALogLine) {
  BuildOptions();
  options->SetFade(2, false, false);
  Seconds(1.1f);
  for (int bad : {-2, 14, 999}) {
    // Cleared on each pass so that a line logged for an earlier number cannot satisfy the check.
    log.lines.clear();
    options->SetFade(bad, false, false);
    EXPECT_TRUE(log.Contains("music track " + std::to_string(bad))) << bad;
    EXPECT_EQ(options->activeSong, 2) << bad;
  }
  Frames(1);
  EXPECT_NEAR(Volume(2), kMax, kTol);
}

// Muting holds back the volume but not the fade behind it. After 1.1 s the fade is complete, so a
// single frame after the release is enough to reach the maximum.
TEST_F(OptionsTest, MutedHoldsTheActiveTrackSilentUntilReleased) {
  BuildOptions();
  options->SetFade(1, false, false);
  options->muted = true;
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(Volume(1), 0.0f);
  EXPECT_TRUE(Track(1)->isPlaying());
  options->muted = false;
  Frames(1);
  EXPECT_NEAR(Volume(1), kMax, kTol);
}

TEST_F(OptionsTest, MusicChangesAreTracedWithTheirTrack) {
  BuildOptions();
  options->SetFade(7, false, false);
  options->SetFade(7, false, false);  // no change, no line
  options->SetFade(-1, true, false);
  // The field from holds the track that was active before, so the first change comes from -1,
  // silence.
  EXPECT_EQ(TraceCount("\"ev\":\"music\",\"track\":7,\"from\":-1"), 1);
  EXPECT_EQ(TraceCount("\"ev\":\"music\",\"track\":-1,\"from\":7,\"instant\":true"), 1);
  // Three calls but two lines in total: the repeated request for track 7 must add none.
  EXPECT_EQ(TraceCount("\"ev\":\"music\""), 2);
}

TEST_F(OptionsTest, TurningMusicOffStopsItAndOnChoosesTheSceneMusicAgain) {
  world->RegisterScene(40, "Plain", [](World&) {});
  // Loaded before the manager is built, so this scene is the current one when turning the music on
  // asks for its track.
  world->LoadSceneNow(40);
  BuildOptions();
  options->SetFade(1, false, false);
  Seconds(1.1f);
  // Turning the music off also stops the shop pair, which a fade to silence leaves running. Both
  // have to be started again when it comes back on.
  options->ToggleBGM();
  EXPECT_FALSE(options->bgmOn());
  EXPECT_EQ(keys::Get(world->prefs(), keys::kBGMOn), 0);
  EXPECT_FALSE(Track(1)->isPlaying());
  EXPECT_FALSE(Track(Options::kShopOutsideTrack)->isPlaying());
  options->SetFade(2, false, false);  // while off: remembered, not heard
  Frames(1);
  EXPECT_FALSE(Track(2)->isPlaying());

  options->ToggleBGM();
  EXPECT_EQ(keys::Get(world->prefs(), keys::kBGMOn), 1);
  Frames(1);
  // Track 2 was requested while the music was off, yet the scene's own choice wins when it is
  // turned on again.
  EXPECT_EQ(options->activeSong, 1) << "a scene without a level run plays track 1";
  EXPECT_TRUE(Track(1)->isPlaying());
  EXPECT_LT(Volume(1), 0.1f) << "it fades back in";
  EXPECT_TRUE(Track(Options::kShopOutsideTrack)->isPlaying());
  EXPECT_TRUE(Track(Options::kShopInsideTrack)->isPlaying());
}

// ---- the music each scene chooses ----------------------------------------------------------------

class FakeHubCamera : public HubCameraControl {
 public:
  std::string location = "dojo";
  std::string TargetLocation() const override { return location; }
};

// Adds scene builders to the options fixture. Registering a scene creates nothing yet; its objects
// appear when a test loads it, and the options manager lives on from one load to the next.
class ChooseMusicTest : public OptionsTest {
 protected:
  void RegisterLevel(int buildIndex, std::string faction) {
    // The faction is captured by value because the builder runs after this function has returned.
    world->RegisterScene(buildIndex, "Level", [faction](World& w) {
      ObjectRef g = w.CreateObject("Game Manager");
      g->SetTag("Game Manager");
      g->AddComponent<GameManager>()->faction = faction;
    });
  }
  void RegisterHub(int buildIndex) {
    // This builder reads hubLocation through the fixture when the scene loads, so a test may set
    // it at any point before that.
    world->RegisterScene(buildIndex, "Hub", [this](World& w) {
      ObjectRef c = w.CreateObject("Main Camera");
      c->SetTag("MainCamera");
      camera = c->AddComponent<FakeHubCamera>();
      camera->location = hubLocation;
    });
  }
  std::string hubLocation = "dojo";
  // Set by the hub's builder, so it refers to nothing until a hub scene has been loaded.
  Ref<FakeHubCamera> camera;
};

struct FactionCase {
  const char* faction;
  int track;
};

class FactionMusicTest : public ChooseMusicTest, public ::testing::WithParamInterface<FactionCase> {};

// The choice is made during the load, so both numbers are checked before a frame runs. The frame
// after that is for the track itself to start playing.
TEST_P(FactionMusicTest, ALevelPlaysItsFactionsTrack) {
  BuildOptions();
  RegisterLevel(5, GetParam().faction);
  world->LoadSceneNow(5);
  EXPECT_EQ(options->activeSong, GetParam().track);
  EXPECT_EQ(options->currBGM, GetParam().track);
  Frames(1);
  EXPECT_TRUE(Track(GetParam().track)->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Factions, FactionMusicTest,
                         ::testing::Values(FactionCase{"Darorov", 1}, FactionCase{"Rovavov", 2},
                                           FactionCase{"Ravuzerurar", 5}, FactionCase{"Sushi Vav", 6},
                                           FactionCase{"Rovavov Doda", 7}, FactionCase{"Ravuzerurar Dode", 8},
                                           FactionCase{"Vuvi", 9}, FactionCase{"Noodle Knights", 11},
                                           FactionCase{"Ruri", 13}),
                         [](const auto& info) {
                           // Test names may not contain spaces, so "Sushi Vav" becomes SushiVav.
                           std::string n = info.param.faction;
                           std::erase(n, ' ');
                           return n;
                         });

// An unknown faction and an empty one are loaded in turn after a known one, and both must leave
// activeSong and its volume alone.
TEST_F(ChooseMusicTest, AFactionNotInTheTableKeepsThePreviousLevelsMusic) {
  BuildOptions();
  RegisterLevel(5, "Vuvi");
  RegisterLevel(6, "Buffet Round");
  RegisterLevel(7, "");
  world->LoadSceneNow(5);
  // Lets the fade finish, so that the last check means something: a fade started again by the
  // third load would be near 0.25 after half a second, not at 0.5.
  Seconds(1.1f);
  world->LoadSceneNow(6);
  EXPECT_EQ(options->activeSong, 9);
  EXPECT_EQ(options->currBGM, 9);
  world->LoadSceneNow(7);
  Seconds(0.5f);
  EXPECT_EQ(options->activeSong, 9);
  EXPECT_TRUE(Track(9)->isPlaying());
  EXPECT_NEAR(Volume(9), kMax, kTol) << "kept, not faded again";
}

TEST_F(ChooseMusicTest, CreditsAndScenesWithoutALevelRunPlayTrackOne) {
  BuildOptions();
  RegisterLevel(5, "Vuvi");
  world->RegisterScene(Options::kCreditsScene, "Credits", [](World& w) {
    ObjectRef g = w.CreateObject("Game Manager");  // even with a run, the credits play track 1
    g->SetTag("Game Manager");
    g->AddComponent<GameManager>()->faction = "Vuvi";
  });
  world->RegisterScene(40, "Buffet Map", [](World&) {});
  world->LoadSceneNow(5);
  world->LoadSceneNow(Options::kCreditsScene);
  EXPECT_EQ(options->activeSong, 1);
  EXPECT_EQ(options->currBGM, 1);
  // The level is loaded again to bring back track 9; otherwise the track 1 left by the credits
  // would make the next check pass by itself.
  world->LoadSceneNow(5);
  world->LoadSceneNow(40);
  EXPECT_EQ(options->activeSong, 1);
  EXPECT_EQ(options->currBGM, 1);
}

// Track 5 is requested by hand beforehand, and as neither scene would choose it, finding it
// unchanged shows that no choice was made. The half second goes past the load time of 0.25 s, so
// the later choice is covered too.
TEST_F(ChooseMusicTest, TitleAndHubLeaveTheMusicAloneWithoutTheHubCameraOrBeforeTheFirstTutorial) {
  BuildOptions();
  world->RegisterScene(0, "Title", [](World&) {});
  RegisterHub(1);
  options->SetFade(5, false, false);
  world->LoadSceneNow(0);  // no hub camera
  EXPECT_EQ(options->activeSong, 5);
  world->LoadSceneNow(1);  // camera, but "Tutorial1Done" is 0
  Seconds(0.5f);           // and again after the load time
  EXPECT_EQ(options->activeSong, 5);
}

struct HubCase {
  const char* location;
  int track;
};

class HubMusicTest : public ChooseMusicTest, public ::testing::WithParamInterface<HubCase> {};

// The preference is set first because the hub makes no choice while the first tutorial is not
// done. The empty location falls back to the dojo's track 0.
TEST_P(HubMusicTest, TheHubPlaysTheMusicOfWhereTheCameraIsHeaded) {
  keys::Set(world->prefs(), keys::kTutorial1Done, 1);
  BuildOptions();
  hubLocation = GetParam().location;
  RegisterHub(1);
  world->LoadSceneNow(1);
  EXPECT_EQ(options->activeSong, GetParam().track);
}

INSTANTIATE_TEST_SUITE_P(Locations, HubMusicTest,
                         ::testing::Values(HubCase{"shop", 3}, HubCase{"shopZoomIn", 4}, HubCase{"dojo", 0},
                                           HubCase{"", 0}),
                         [](const auto& info) {
                           std::string n = info.param.location;
                           // A test name cannot be empty, so the case without a location gets a
                           // word of its own.
                           return n.empty() ? std::string("None") : n;
                         });

// The load time is 0.25 s. After 0.1 s the camera's new target has not been looked at yet; after
// 0.4 s it has, and the music moves from track 0 to 3. From then on justLoaded is false, and a
// further change of the target has no effect.
TEST_F(ChooseMusicTest, TheMusicIsChosenAgainOnceTheLoadTimeHasPassed) {
  keys::Set(world->prefs(), keys::kTutorial1Done, 1);
  BuildOptions();
  RegisterHub(1);
  world->LoadSceneNow(1);
  EXPECT_EQ(options->activeSong, 0);
  EXPECT_TRUE(options->justLoaded);
  camera->location = "shop";  // the hub's scripts moved the camera on meanwhile
  Seconds(0.1f);
  EXPECT_EQ(options->activeSong, 0);
  Seconds(0.3f);
  EXPECT_EQ(options->activeSong, 3);
  EXPECT_FALSE(options->justLoaded);
  camera->location = "dojo";
  Seconds(0.5f);
  EXPECT_EQ(options->activeSong, 3) << "only once per load";
}

}  // namespace
}  // namespace zz::test
