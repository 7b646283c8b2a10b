// Options in the game's own scenes: every registered scene brings the manager along, and the level's
// pause menu switches it.
#include <string>

#include "engine/audio/sound_bank.h"
#include "engine/ui/localization.h"
#include "engine/ui/ui_text.h"
#include "game/run/game_manager.h"
#include "game/run/preference_keys.h"
#include "scenes/scene_registry.h"
#include "test_options_fixture.h"

namespace zz::test {
namespace {

// Registers the game's scenes before each test, so a test can load them by number and meet the
// objects they really build. Manager() looks the manager up by tag on each call instead of keeping
// a reference, so it still answers correctly after a load or after the world itself is replaced.
class GameScenesTest : public OptionsTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(RegisterScenes(*world, error)) << error;
  }
  Ref<Options> Manager() const { return world->FindComponentWithTag<Options>("Options Manager"); }
};

TEST_F(GameScenesTest, AnySceneTheAppStartsInHasTheOptionsManagerWithTheBanksSounds) {
  for (int scene : {0, 2}) {
    // Each scene gets a world of its own, so a manager kept from scene 0 cannot stand in for one
    // that scene 2 failed to bring. SetUp registered the scenes with the earlier world, so they
    // are registered again here.
    MakeWorld(nullptr);
    std::string error;
    ASSERT_TRUE(RegisterScenes(*world, error)) << error;
    world->LoadSceneNow(scene);
    Frames(1);
    Ref<Options> o = Manager();
    ASSERT_TRUE(o) << "scene " << scene;
    EXPECT_EQ(o->gameObject().name(), "OptionsManager");
    // Slots count from 0, so a highest slot of 140 would need a list of 141.
    EXPECT_GE(o->soundEffects.size(), static_cast<size_t>(kHighestSoundSlot + 1));
    EXPECT_EQ(o->trackCount(), kMusicTrackCount);
    // Every slot and track of the bank sits at its own index.
    SoundBank bank = SoundBank::Load(*world);
    for (const BankEntry& e : bank.sounds()) {
      ASSERT_TRUE(o->GetSound(e.index)) << e.name;
      ASSERT_TRUE(o->GetSound(e.index)->clip) << e.name;
      EXPECT_EQ(o->GetSound(e.index)->clip->path(), e.clipPath);
    }
    for (const BankEntry& e : bank.music()) {
      ASSERT_TRUE(o->GetTrack(e.index)) << e.name;
      ASSERT_TRUE(o->GetTrack(e.index)->clip) << e.name;
      EXPECT_EQ(o->GetTrack(e.index)->clip->path(), e.clipPath);
    }
  }
}

TEST_F(GameScenesTest, TheLevelsPauseMenuSwitchesTheOptionsAndShowsTheirState) {
  world->LoadSceneNow(2);
  Frames(2);
  auto run = world->FindComponentWithTag<GameManager>("Game Manager");
  ASSERT_TRUE(run);
  ASSERT_TRUE(Manager());
  // Ties each button to the picture and key it must change. The references belong to this load of
  // the level and are not used after the reload below.
  struct Switch {
    Ref<Button> button;
    Ref<UiImage> image;
    const char* offPicture;
    const keys::IntKey* key;
  };
  const Switch switches[] = {{run->sfxButton, run->sfxImage, "ui/icon_sound_off", &keys::kSFXOn},
                             {run->bgmButton, run->bgmImage, "ui/icon_music_off", &keys::kBGMOn},
                             {run->vibrationButton, run->vibrationImage, "ui/icon_vibrate_off", &keys::kVibrations}};
  for (const Switch& s : switches) {
    ASSERT_TRUE(s.button);
    EXPECT_TRUE(s.button->interactable) << s.offPicture;
    // One click takes each switch from on to off. This relies on the keys being unwritten at the
    // start, which reads as on.
    s.button->onClick.Invoke();
    EXPECT_EQ(s.image->picture, s.offPicture);
    EXPECT_EQ(keys::Get(world->prefs(), *s.key), 0) << s.offPicture;
  }
  EXPECT_FALSE(Manager()->sfxOn());
  EXPECT_FALSE(Manager()->bgmOn());
  EXPECT_FALSE(run->GetVibrateOn());

  // A restart of the level shows the stored states from the start.
  world->LoadSceneNow(2);
  Frames(2);
  // The load built a new level, so its run is looked up again; the old reference points into the
  // scene that was left.
  run = world->FindComponentWithTag<GameManager>("Game Manager");
  EXPECT_EQ(run->sfxImage->picture, "ui/icon_sound_off");
  EXPECT_EQ(run->bgmImage->picture, "ui/icon_music_off");
  EXPECT_EQ(run->vibrationImage->picture, "ui/icon_vibrate_off");
  // A click on the reloaded button must start from the stored off state and lead to on, which
  // shows that the button follows the state and not just its picture.
  run->sfxButton->onClick.Invoke();
  EXPECT_EQ(run->sfxImage->picture, "ui/icon_sound");
  EXPECT_TRUE(Manager()->sfxOn());
}

struct LanguageCase {
  const char* name;
  int stored;  // -1: nothing stored
  const char* shown;
};

class StoredLanguage : public GameScenesTest, public ::testing::WithParamInterface<LanguageCase> {};

// The chosen language is in force from the first scene on, and that scene's texts are made in it.
TEST_P(StoredLanguage, IsInForceFromTheFirstScenesTexts) {
  const LanguageCase& c = GetParam();
  // Stored before the load, because the scene makes its texts while loading. With -1 the key stays
  // unwritten.
  if (c.stored != -1) world->prefs().SetInt("language", c.stored);
  world->LoadSceneNow(2);
  Frames(1);
  Localization& words = Localization::Get(*world);
  EXPECT_EQ(words.currentLanguage(), c.shown);
  auto gm = world->FindComponentWithTag<GameManager>("Game Manager");
  ASSERT_TRUE(gm);
  ObjectRef banner = gm->levelCompleteScreen->FindChild("Text");
  ASSERT_TRUE(banner);
  // Compared with the table's own translation, so no wording is repeated here; the currentLanguage
  // check above pins which language that is.
  EXPECT_EQ(banner->GetComponent<UiText>()->text, words.Translate("level-complete"));
}

INSTANTIATE_TEST_SUITE_P(Languages, StoredLanguage,
                         ::testing::Values(LanguageCase{"French", 2, "French"}, LanguageCase{"Japanese", 9, "Japanese"},
                                           LanguageCase{"UnknownNumberIsEnglish", 77, "English"},
                                           LanguageCase{"NeverChosenLeavesTheDefault", -1, "English"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zz::test
