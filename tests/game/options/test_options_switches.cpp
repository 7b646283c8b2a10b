// Options: the three switches and their keys, the start-up, duplicates, slow-motion sound, the
// fold-out menu and the difficulty holder.
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "engine/platform/sqlite_preference_store.h"
#include "engine/platform/test_device.h"
#include "engine/ui/rect_transform.h"
#include "game/camera/camera_shake.h"
#include "game/run/preference_keys.h"
#include "game/options/difficulty.h"
#include "game/options/options_menu.h"
#include "test_options_fixture.h"

namespace zz::test {
namespace {

// The options panel's own pictures, as a scene would wire them.
void AddPictures(World& world, Options& o) {
  // Gives the manager fresh pictures in place of those it was built with. The vibration object
  // carries a button as well as a picture, so tests can tap it; sound and music are switched by
  // calling their toggles directly.
  world.Build([&] {
    ObjectRef panel = world.CreateObject("Audio Buttons", o.object());
    o.audioButtons = panel;
    o.sfxImg = world.CreateObject("Sound", panel)->AddComponent<UiImage>();
    o.bgmImg = world.CreateObject("Music", panel)->AddComponent<UiImage>();
    ObjectRef vib = world.CreateObject("Vibration", panel);
    o.vibrationImg = vib->AddComponent<UiImage>();
    o.vibrateButton = vib->AddComponent<Button>();
  });
}

class SwitchesTest : public OptionsTest {
 protected:
  // Options wired to pictures, before its Start.
  Ref<Options> BuildWired() {
    ObjectRef o = BuildOptionsManager(*world, TestSounds(), TestMusic());
    options = o->GetComponent<Options>();
    AddPictures(*world, *options);
    // The first frame runs the manager's Start, so the pictures must be in place before it.
    // AddPictures hooks nothing to vibrateButton, yet the tests tap it, so the manager has to do
    // that itself, and a button set after this frame could be left without a listener.
    Frames(1);
    return options;
  }
};

TEST_F(SwitchesTest, AFirstLaunchWithNoKeysHasEverythingOn) {
  BuildWired();
  EXPECT_TRUE(options->sfxOn());
  EXPECT_TRUE(options->bgmOn());
  EXPECT_TRUE(options->vibrationOn());
  EXPECT_TRUE(options->GetVibrateOn());
  EXPECT_TRUE(options->sfxSounds->activeSelf());
  EXPECT_TRUE(options->bgmSounds->activeSelf());
  EXPECT_EQ(options->sfxImg->picture, "ui/icon_sound");
  EXPECT_EQ(options->bgmImg->picture, "ui/icon_music");
  EXPECT_EQ(options->vibrationImg->picture, "ui/icon_vibrate");
  EXPECT_FALSE(world->prefs().HasKey("SFXOn")) << "reading the defaults writes nothing";
  // Start-up also sets the frame rate the app asks for.
  EXPECT_EQ(world->time().targetFrameRate(), 60);
}

// What is stored before the start, and the state and stored value expected after a single tap.
struct VibrationCase {
  std::optional<int> stored;  // nullopt: the key was never written
  bool on;
  int written;
};

class VibrationToggleTest : public SwitchesTest, public ::testing::WithParamInterface<VibrationCase> {};

TEST_P(VibrationToggleTest, ATapFlipsTheStoredValueAndTakesEffectAtOnce) {
  // Written before the manager is built, since it takes its state from the key at start-up.
  // Without a value the key is left absent, which is not the same as storing 0.
  if (GetParam().stored) keys::Set(world->prefs(), keys::kVibrations, *GetParam().stored);
  BuildWired();
  options->vibrateButton->onClick.Invoke();
  EXPECT_EQ(options->vibrationOn(), GetParam().on);
  EXPECT_EQ(keys::Get(world->prefs(), keys::kVibrations), GetParam().written);
  EXPECT_EQ(options->vibrationImg->picture, GetParam().on ? "ui/icon_vibrate" : "ui/icon_vibrate_off");
}

// An absent key or a 1 counts as on, and other numbers count as off. So 2 and -1 start off, and a
// tap turns them on and stores 1. Merely negating or subtracting the stored value would not give
// these results: 1 - 2 is -1, which reads as off again.
INSTANTIATE_TEST_SUITE_P(Stored, VibrationToggleTest,
                         ::testing::Values(VibrationCase{std::nullopt, false, 0}, VibrationCase{1, false, 0},
                                           VibrationCase{0, true, 1}, VibrationCase{2, true, 1},
                                           VibrationCase{-1, true, 1}),
                         [](const auto& info) {
                           auto s = info.param.stored;
                           if (!s) return std::string("Absent");
                           // A minus sign is not allowed in a test name, so -1 becomes "Minus1".
                           return *s < 0 ? "Minus" + std::to_string(-*s) : "Stored" + std::to_string(*s);
                         });

TEST_F(SwitchesTest, SwitchingVibrationOffStopsTheNextShakePulse) {
  BuildWired();
  Ref<CameraShake> shake;
  world->Build([&] { shake = world->CreateObject("Camera")->AddComponent<CameraShake>(); });
  Frames(1);
  // The cast holds because the test world's haptics is a RecordingHaptics. The reference is to its
  // live list, so later pulses show up without fetching it again.
  auto& pulses = static_cast<RecordingHaptics&>(world->haptics()).pulses;
  shake->shake(0.1f, 0.1f, 1.0f);
  // No frame runs between the shake and this check, so the pulse is sent inside the call. That is
  // also why the switch takes effect on the very next shake.
  EXPECT_EQ(pulses.size(), 1u);
  options->ToggleVibrations();
  shake->shake(0.1f, 0.1f, 1.0f);
  EXPECT_EQ(pulses.size(), 1u) << "no pulse once vibration is off, without restarting";
  options->ToggleVibrations();
  shake->shake(0.1f, 0.1f, 1.0f);
  EXPECT_EQ(pulses.size(), 2u);
}

TEST_F(SwitchesTest, ToggleSoundAndMusicStoreTheirKeysAndPictures) {
  BuildWired();
  // This form also updates the image it is given. The form without an argument is used where no
  // screen's picture needs to be passed.
  options->ToggleSFX(options->sfxImg);
  EXPECT_FALSE(options->sfxSounds->activeSelf());
  EXPECT_EQ(keys::Get(world->prefs(), keys::kSFXOn), 0);
  EXPECT_EQ(options->sfxImg->picture, "ui/icon_sound_off");
  options->ToggleBGM(options->bgmImg);
  EXPECT_FALSE(options->bgmSounds->activeSelf());
  EXPECT_EQ(keys::Get(world->prefs(), keys::kBGMOn), 0);
  EXPECT_EQ(options->bgmImg->picture, "ui/icon_music_off");
  // Back on again: the key must hold 1 and the picture must return, so the toggle works in both
  // directions.
  options->ToggleSFX(options->sfxImg);
  EXPECT_EQ(keys::Get(world->prefs(), keys::kSFXOn), 1);
  EXPECT_EQ(options->sfxImg->picture, "ui/icon_sound");
}

TEST_F(SwitchesTest, OtherScreensPicturesShowTheStateAndMissingPicturesChangeNothing) {
  BuildWired();
  options->ToggleSFX();
  options->ToggleVibrations();
  // Made after the toggles and never passed to them, so these images can learn the state only from
  // the Check calls. Music was not switched and must come out as on.
  Ref<UiImage> sfx, bgm, vib;
  world->Build([&] {
    sfx = world->CreateObject("Pause Sound")->AddComponent<UiImage>();
    bgm = world->CreateObject("Pause Music")->AddComponent<UiImage>();
    vib = world->CreateObject("Pause Vibration")->AddComponent<UiImage>();
  });
  options->CheckSFXImg(sfx);
  options->CheckBGMImg(bgm);
  options->CheckVibrationImg(vib);
  EXPECT_EQ(sfx->picture, "ui/icon_sound_off");
  EXPECT_EQ(bgm->picture, "ui/icon_music");
  EXPECT_EQ(vib->picture, "ui/icon_vibrate_off");

  // Sounds are off at this point, so the off picture is the one wanted. With none named, the image
  // keeps what it had.
  options->sfxOffImage.clear();
  sfx->picture = "kept";
  options->CheckSFXImg(sfx);
  EXPECT_EQ(sfx->picture, "kept");
  options->CheckBGMImg(Ref<UiImage>{});  // no image: nothing happens
}

TEST_F(OptionsTest, TheBuiltPanelsSwitchesAreHiddenUntilShownAndToggleTheirOwnPictures) {
  BuildOptions();
  ASSERT_TRUE(options->audioButtons);
  // Asks about the whole chain of parents, so it holds whether the panel itself or something above
  // it is switched off.
  EXPECT_FALSE(options->audioButtons->activeInHierarchy());
  options->ToggleButtons(true);
  EXPECT_TRUE(options->audioButtons->activeInHierarchy());
  // sfxButton and bgmButton are objects whose Button must be fetched first, while vibrateButton is
  // already the component.
  auto press = [](ObjectRef button) { button->GetComponent<Button>()->onClick.Invoke(); };
  press(options->sfxButton);
  press(options->bgmButton);
  options->vibrateButton->onClick.Invoke();
  EXPECT_FALSE(options->sfxOn());
  EXPECT_FALSE(options->bgmOn());
  EXPECT_FALSE(options->vibrationOn());
  EXPECT_EQ(options->sfxImg->picture, "ui/icon_sound_off");
  EXPECT_EQ(options->bgmImg->picture, "ui/icon_music_off");
  EXPECT_EQ(options->vibrationImg->picture, "ui/icon_vibrate_off");
  world->RegisterScene(2, "Next", [](World&) {});
  world->LoadSceneNow(2);
  EXPECT_FALSE(options->audioButtons->activeSelf()) << "every load hides them again";
  // The panel belongs to the manager and outlives the scene, so its picture still shows the state
  // from before the load.
  EXPECT_EQ(options->sfxImg->picture, "ui/icon_sound_off");
  // The built manager's own options canvas opens and closes with its toggle.
  ASSERT_TRUE(options->optionsCanvas);
  // The starting state is remembered, not assumed; one toggle must leave it and a second must
  // return to it.
  const bool shown = options->optionsCanvas->activeSelf();
  options->ToggleOptions();
  EXPECT_NE(options->optionsCanvas->activeSelf(), shown);
  options->ToggleOptions();
  EXPECT_EQ(options->optionsCanvas->activeSelf(), shown);
}

// ---- a restart of the app ------------------------------------------------------------------------

class RestartTest : public SwitchesTest {
 protected:
  // Process id and test name make the directory unique, so tests running side by side do not share
  // a store.
  RestartTest() {
    dir_ = std::filesystem::temp_directory_path() /
           ("zz-options-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused. A directory left behind by an earlier run would otherwise bring its
    // stored switches into this one.
    std::filesystem::remove_all(dir_);
    // Replaces the world the base fixture works with by one whose preferences live in the file.
    Restart();
  }
  // The order matters. The reference and the world go first, so the store is no longer in use when
  // its directory is deleted. The world is a base class member and would otherwise outlive
  // storeLog_ and dir_, since C++ destroys a derived class's members before those of its base.
  ~RestartTest() override {
    options.Reset();
    world.reset();
    std::filesystem::remove_all(dir_);
  }
  void Restart() {
    // The old session's saves reach the file before the new one reads it.
    if (world) world->prefs().Flush();
    // The same path each time is what carries the values from one session to the next. The new
    // world has no manager yet, so options must not be used until BuildWired has set it again.
    MakeWorld(SqlitePreferenceStore::Open((dir_ / "prefs.db").string(), storeLog_));
  }

  Log storeLog_;
  std::filesystem::path dir_;
};

TEST_F(RestartTest, SwitchesSurviveARestart) {
  BuildWired();
  options->ToggleSFX();
  options->ToggleBGM();
  options->ToggleVibrations();
  Restart();
  BuildWired();
  // Nothing is toggled in the new session before these checks, so the states can come only from
  // the file.
  EXPECT_FALSE(options->sfxOn());
  EXPECT_FALSE(options->bgmOn());
  EXPECT_FALSE(options->vibrationOn());
  EXPECT_FALSE(options->sfxSounds->activeSelf());
  EXPECT_FALSE(options->bgmSounds->activeSelf());
  EXPECT_EQ(options->sfxImg->picture, "ui/icon_sound_off");
  EXPECT_EQ(options->bgmImg->picture, "ui/icon_music_off");
  EXPECT_EQ(options->vibrationImg->picture, "ui/icon_vibrate_off");

  // Only music is switched back before the second restart. Sound has to stay off, which shows that
  // the keys are kept apart and that a stored on is read back as well as a stored off.
  options->ToggleBGM();
  Restart();
  BuildWired();
  EXPECT_TRUE(options->bgmOn());
  EXPECT_FALSE(options->sfxOn());
}

// ---- one manager per app run ---------------------------------------------------------------------

TEST_F(OptionsTest, ACopyBroughtByASceneRemovesItselfAndNeverActsOnTheLoad) {
  keys::Set(world->prefs(), keys::kTutorial1Done, 1);
  BuildOptions();
  options->SetFade(6, false, false);
  Seconds(1.1f);
  // A scene that builds its own manager, as every scene of the game carries one.
  Ref<Options> copy;
  // The scene puts the copy together by hand, so the test can hold a reference to it and watch it
  // between the load and its removal.
  world->RegisterScene(7, "With Copy", [&](World& w) {
    ObjectRef o = w.CreateObject("OptionsManager");
    o->SetTag("Options Manager");
    ObjectRef music = w.CreateObject("Music", o);
    w.CreateObject("Sound Effects", o)->AddComponent<AudioSource>();
    // The copy gets a full set of tracks, so if it stays quiet on the load, that is not for want
    // of music to choose.
    for (int i = 0; i < kMusicTrackCount; ++i) music->AddComponent<AudioSource>()->SetClip(kTestTone);
    copy = o->AddComponent<Options>();
    copy->bgmSounds = music;
  });
  world->RegisterScene(8, "Plain", [](World&) {});
  // Counted just before the load, so the difference is what the load added: one line if only the
  // kept manager acts, two if both do.
  int musicLines = TraceCount("\"ev\":\"music\"");
  // No frame runs until the copy has been examined. It still exists at that point and must already
  // have stayed out of the load; it removes itself during the frame that follows.
  world->LoadSceneNow(7);
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->justLoaded) << "the copy ignored the load";
  // -1 means that no song was chosen.
  EXPECT_EQ(copy->activeSong, -1);
  EXPECT_TRUE(options->justLoaded);
  EXPECT_EQ(TraceCount("\"ev\":\"music\""), musicLines + 1) << "only the kept manager chose music";
  Frames(1);
  EXPECT_FALSE(copy) << "the copy removed itself";
  ASSERT_TRUE(options);
  EXPECT_EQ(world->FindObjectsOfType<Options>().size(), 1u);
  // Lookup by tag has to lead to the kept manager again, since that is how other code, such as
  // Manager() in the scene tests, finds it.
  EXPECT_EQ(world->FindWithTag("Options Manager"), options->object());

  world->LoadSceneNow(8);
  // The kept manager goes on choosing music for later loads after the copy is gone.
  EXPECT_EQ(options->activeSong, 1);
  EXPECT_EQ(world->FindObjectsOfType<Options>().size(), 1u);
}

TEST_F(OptionsTest, TheBuilderMakesOneManagerPerRun) {
  // Both scenes call the builder, as scenes that can each be the first would do. Three loads
  // therefore ask for three managers, and one must remain.
  world->RegisterScene(2, "A", [](World& w) { BuildOptionsManager(w, TestSounds(), TestMusic()); });
  world->RegisterScene(3, "B", [](World& w) { BuildOptionsManager(w, TestSounds(), TestMusic()); });
  world->LoadSceneNow(2);  // before any frame: already kept
  world->LoadSceneNow(3);
  Frames(1);
  world->LoadSceneNow(2);
  Frames(1);
  EXPECT_EQ(world->FindObjectsOfType<Options>().size(), 1u);
  // The builder brings the difficulty holder along, so that must not pile up either.
  EXPECT_EQ(world->FindObjectsOfType<Difficulty>().size(), 1u);
  ObjectRef o = world->Find("OptionsManager");
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->persistent());
}

// ---- slow motion ---------------------------------------------------------------------------------

TEST_F(OptionsTest, SlowMotionMuffledTheMixAndReturnsToNormal) {
  BuildOptions();
  EXPECT_FLOAT_EQ(Mixer("musicFreq"), 22000.0f);
  EXPECT_FLOAT_EQ(Mixer("soundRes"), 1.0f);
  options->SlowMoOn();
  float last = Mixer("musicFreq");
  // The cut-off has to fall on every frame, not in one step. Fifteen frames are a quarter second,
  // half of the change, so the value must still lie above the 1000 it ends at.
  for (int i = 0; i < 15; ++i) {
    Frames(1);
    EXPECT_LT(Mixer("musicFreq"), last) << "frame " << i;
    last = Mixer("musicFreq");
  }
  EXPECT_GT(Mixer("musicFreq"), 1000.0f) << "half way after a quarter second";
  // Now 0.75 s after the start, past the half second the change takes. The values must rest
  // exactly on their end points and not run beyond them.
  Seconds(0.5f);
  for (const char* freq : {"musicFreq", "soundFreq"}) EXPECT_FLOAT_EQ(Mixer(freq), 1000.0f) << freq;
  for (const char* res : {"musicRes", "soundRes"}) EXPECT_FLOAT_EQ(Mixer(res), 3.0f) << res;

  options->SlowMoOff();
  // Halfway back, so the cut-off lies strictly between the two ends. The 0.3 s that follow bring
  // the total to 0.55 s, enough to finish.
  Seconds(0.25f);
  EXPECT_GT(Mixer("soundFreq"), 1000.0f);
  EXPECT_LT(Mixer("soundFreq"), 22000.0f);
  Seconds(0.3f);
  for (const char* freq : {"musicFreq", "soundFreq"}) EXPECT_FLOAT_EQ(Mixer(freq), 22000.0f) << freq;
  for (const char* res : {"musicRes", "soundRes"}) EXPECT_FLOAT_EQ(Mixer(res), 1.0f) << res;
  // The counter is back at its start, so the next slow motion begins from the clear sound.
  EXPECT_FLOAT_EQ(options->slowMoCounter, 0.0f);
}

TEST_F(OptionsTest, SlowMotionSoundFollowsScaledTime) {
  BuildOptions();
  world->time().SetTimeScale(0.25f);
  options->SlowMoOn();
  Seconds(0.5f);  // an eighth of a second of game time
  EXPECT_GT(Mixer("musicFreq"), 1000.0f);
  // 2.1 s of real time in all, which at a scale of 0.25 is 0.525 s of game time, just past the
  // half second the change needs.
  Seconds(1.6f);
  EXPECT_FLOAT_EQ(Mixer("musicFreq"), 1000.0f);
}

TEST_F(OptionsTest, AShortAimReturnsFromWhereTheSoundWasWithoutAJump) {
  BuildOptions();
  options->SlowMoOn();
  Seconds(0.1f);
  float reached = Mixer("musicFreq");
  // The way back starts from the point reached after 0.1 s and so needs only about 0.1 s itself.
  // If it started from full muffling it would need the whole half second, and the 0.2 s below
  // would not bring the cut-off back to 22000.
  options->SlowMoOff();
  Frames(1);
  EXPECT_GE(Mixer("musicFreq"), reached) << "no jump to full muffling";
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(Mixer("musicFreq"), 22000.0f);
}

TEST_F(OptionsTest, ASceneLoadDuringSlowMotionBringsTheSoundBack) {
  world->RegisterScene(2, "Next", [](World&) {});
  BuildOptions();
  options->SlowMoOn();
  // Long enough for the change to be complete, so the load meets the sound fully muffled.
  Seconds(0.6f);
  world->LoadSceneNow(2);  // the aiming player is gone and will never call SlowMoOff
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(Mixer("musicFreq"), 22000.0f);
  EXPECT_FALSE(options->slowMo);
}

// ---- the fold-out menu ---------------------------------------------------------------------------

class OptionsMenuTest : public OptionsTest {
 protected:
  void SetUp() override {
    world->Build([&] {
      ObjectRef root = world->CreateObject("Menu");
      root->AddComponent<RectTransform>();
      ObjectRef button = world->CreateObject("Menu Button", root);
      // The button is at height 400 and the options rest at 250 and 100. At 600 units a second
      // they travel 150 and 300 units, which takes 0.25 s and 0.5 s.
      button->AddComponent<RectTransform>()->SetAnchoredPosition({800.0f, 400.0f});
      menu = root->AddComponent<OptionsMenu>();
      menu->menuButton = button;
      menu->menuImg = button->AddComponent<UiImage>();
      menu->menuOn = "ui/icon_quit";
      menu->menuOff = "ui/icon_play";
      menu->buttonMoveSpeed = 600.0f;
      for (Vec2 at : {Vec2{800.0f, 250.0f}, Vec2{800.0f, 100.0f}}) {
        ObjectRef option = world->CreateObject("Option", root);
        option->AddComponent<RectTransform>()->SetAnchoredPosition(at);
        option->SetActive(false);
        // The options are added after the OptionsMenu component but still inside Build. The first
        // test finds two ogPositions without running a frame, so the menu must read their places
        // when Build finishes, and an option added later would be missed.
        menu->menuOptions.push_back(option);
      }
    });
  }
  Vec2 At(int i) const { return menu->menuOptions[static_cast<size_t>(i)]->GetComponent<RectTransform>()->anchoredPosition(); }
  Ref<OptionsMenu> menu;
};

TEST_F(OptionsMenuTest, OpensAtTheButtonSlidesOutInRealTimeAndFoldsAway) {
  ASSERT_EQ(menu->ogPositions.size(), 2u);
  EXPECT_FLOAT_EQ(menu->origin.y, 400.0f);
  world->time().SetTimeScale(0.0f);  // the menu works while the game is paused
  menu->ToggleMenu();
  EXPECT_TRUE(menu->menuActive);
  EXPECT_EQ(menu->menuImg->picture, "ui/icon_quit");
  for (ObjectRef o : menu->menuOptions) EXPECT_TRUE(o->activeSelf());
  EXPECT_FLOAT_EQ(At(0).y, 400.0f);
  Seconds(0.1f);
  // 0.1 s at 600 units a second is 60 units: 400 - 60 = 340.
  EXPECT_NEAR(At(0).y, 340.0f, 1.0f);
  // More than the longest slide needs. Each option must stop exactly at its own place, without
  // passing it.
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(At(0).y, 250.0f);
  EXPECT_FLOAT_EQ(At(1).y, 100.0f);

  menu->ToggleMenu();
  EXPECT_FALSE(menu->menuActive);
  EXPECT_EQ(menu->menuImg->picture, "ui/icon_play");
  for (ObjectRef o : menu->menuOptions) EXPECT_FALSE(o->activeSelf());
  menu->ToggleMenu();
  EXPECT_FLOAT_EQ(At(1).y, 400.0f) << "each opening starts at the button again";
}

TEST_F(OptionsMenuTest, ASceneLoadFoldsTheOptionsMenu) {
  world->RegisterScene(2, "Next", [](World&) {});
  BuildOptions();
  options->optionsMenu = menu;
  // Without this the load would destroy the menu with its scene and leave nothing to check.
  world->DontDestroyOnLoad(menu->object());  // as the options manager's own menu is
  menu->ToggleMenu();
  // Two frames leave the options in the middle of their slide, so the fold has to work on a menu
  // that is still opening.
  Frames(2);
  world->LoadSceneNow(2);
  ASSERT_TRUE(menu);
  EXPECT_FALSE(menu->menuActive);
  EXPECT_EQ(menu->menuImg->picture, "ui/icon_play");
  for (ObjectRef o : menu->menuOptions) EXPECT_FALSE(o->activeSelf());
}

// ---- difficulty ----------------------------------------------------------------------------------

TEST_F(OptionsTest, DifficultyIsKeptAcrossLoadsOnceAndRemembersTheLevelRun) {
  world->RegisterScene(1, "Hub", [](World&) {});
  world->RegisterScene(2, "Level", [](World& w) { w.CreateObject("Game Manager")->SetTag("Game Manager"); });
  world->RegisterScene(3, "Level With Copy", [](World& w) {
    w.CreateObject("Game Manager")->SetTag("Game Manager");
    w.CreateObject("Difficulty")->AddComponent<Difficulty>()->hard = false;
  });
  Ref<Difficulty> holder;
  world->Build([&] { holder = world->CreateObject("Difficulty")->AddComponent<Difficulty>(); });
  // Set before the first frame on purpose: start-up overwrites it with hard. A choice therefore
  // has to be made after that frame, as SetDifficulty does below.
  holder->hard = false;
  Frames(1);
  EXPECT_TRUE(holder->hard) << "starts hard";
  holder->SetDifficulty(false);
  world->LoadSceneNow(1);
  // The holder looks for the level run anew on each load, so a scene without one leaves the
  // reference empty.
  EXPECT_FALSE(holder->gameManager) << "the hub has no level run";
  world->LoadSceneNow(3);
  Frames(1);
  ASSERT_TRUE(holder);
  EXPECT_EQ(world->FindObjectsOfType<Difficulty>().size(), 1u);
  EXPECT_FALSE(holder->hard) << "the choice survived, the copy did not";
  // The run of the scene just loaded, found by its tag, although the holder itself comes from
  // before the first load.
  EXPECT_EQ(holder->gameManager, world->FindWithTag("Game Manager"));
  holder->ToggleDifficulty();
  EXPECT_TRUE(holder->hard);
}

}  // namespace
}  // namespace zz::test
