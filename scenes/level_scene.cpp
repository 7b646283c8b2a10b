/*
 * Puts a level together around one GameManager: BuildLevelScene creates it early, and the helpers
 * here build the parts of the interface and store what they made in its fields, where the run can
 * reach it. Screens that are not wanted at the start are built whole and then switched off. Button
 * handlers call back into the manager through a captured Ref. The order of calls matters: the
 * manager must exist before the helpers run, and the HUD before the pause menu, which reads the
 * pause button from the manager.
 */
#include "scenes/level_scene.h"

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/localization.h"
#include "engine/ui/slider.h"
#include "game/run/countdown.h"
#include "game/run/game_manager.h"
#include "game/player/jutsu_screen.h"
#include "game/run/pause.h"
#include "game/run/preference_keys.h"
#include "game/run/transition.h"
#include "game/run/zadoziz_progress.h"
#include "game/effects/quick_flash.h"
#include "game/effects/text_flash.h"
#include "game/effects/white_flash.h"
#include "scenes/boss_builder.h"
#include "scenes/camera_rig.h"
#include "game/world/foreground_spawner.h"
#include "scenes/level_look.h"
#include "scenes/player_builder.h"
#include "scenes/run_stakes.h"
#include "scenes/enemy_builder.h"
#include "scenes/food_builder.h"
#include "scenes/scene_kit.h"
#include "scenes/screen_door.h"
#include "scenes/menu_navigation.h"

namespace zz {

namespace {

using namespace kit;

// The level run's object: the component with the catalogue's values and the play-area box.
Ref<GameManager> BuildRun(World& world, const LevelInfo& level) {
  ObjectRef o = world.CreateObject("Game Manager");
  o->SetTag("Game Manager");
  auto box = o->AddComponent<BoxCollider2D>();
  // A trigger reports overlaps without blocking, so bodies can cross the edge of the play area.
  box->SetTrigger(true);
  auto gm = o->AddComponent<GameManager>();
  gm->levelIndex = level.levelIndex;
  gm->hardDonutSpawn = level.hardDonutSpawn;
  gm->hardEnemySpawn = level.hardEnemySpawn;
  gm->hardSpeed = level.hardSpeed;
  gm->playTime = level.playTime;
  gm->jutsuMult = level.jutsuMult;
  gm->nextTime = level.nextTime;
  gm->gameOverTime = level.gameOverTime;
  gm->faction = level.faction;
  // Provisional: BuildLevelScene overwrites this once it knows whether a boss was really built.
  // Until then the enemy and food builders receive the manager with the catalogue's answer.
  gm->bossLevel = level.bossLevel();
  gm->preCountdownDimensions = {21.0f, 13.0f};
  gm->postCountdownDimensions = {24.0f, 15.0f};
  // The box starts at the size for the count, 21 by 13, read from the field so that the two cannot
  // drift apart. The 24 by 15 for afterwards is only stored here.
  box->SetSize(gm->preCountdownDimensions);
  gm->coll = box;
  return gm;
}

// Callers add this before their panel or sign, so it is the earlier sibling and lies behind them.
// A higher alpha hides more of the level: the pause menu uses 0.55, the quit question 0.4.
ObjectRef Dim(World& world, ObjectRef parent, float alpha) {
  ObjectRef d = UiFill(world, "Dim", parent);
  Image(d, "", Color{0.08f, 0.05f, 0.12f, alpha});
  return d;
}

// Here gm and run are the same manager: the reference fills its fields now, while the Ref is what
// the button handler keeps for later. A null heroSet is allowed; the runner's animator then gets
// no set here.
void BuildHud(World& world, ObjectRef canvas, GameManager& gm, Ref<GameManager> run,
              const std::vector<std::shared_ptr<const AnimationSet>>& outfitSets,
              std::shared_ptr<const AnimationSet> heroSet) {
  Localization& words = Localization::Get(world);

  // Progress bar with the little runner on it.
  ObjectRef bar = UiObject(world, "Progress Bar", canvas, {0.5f, 1.0f}, {0.0f, -70.0f}, {900.0f, 60.0f});
  Image(bar, "ui/progress_bg")->raycastTarget = false;
  // At 880 inside the bar's 900 the fill leaves a rim of 10 at each end. The runner area below has
  // the same width, so the runner's travel lines up with the fill.
  ObjectRef fill = UiObject(world, "Fill", bar, {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 40.0f});
  auto fillImage = Image(fill, "ui/progress_fill");
  fillImage->type = ImageType::Filled;
  fillImage->raycastTarget = false;
  auto slider = bar->AddComponent<Slider>();
  // The bar only displays progress; the player must not be able to drag it.
  slider->interactable = false;
  slider->fillImage = fillImage;
  // Keeps the slider's range above zero: a level with a play time of 0 gets a maximum of 0.0001
  // instead of an empty range.
  slider->SetMaxValue(std::max(gm.playTime, 0.0001f));
  slider->SetValueWithoutNotify(0.0f);
  ObjectRef runnerArea = UiObject(world, "Runner Area", bar, {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 60.0f});
  ObjectRef runner = UiObject(world, "Runner", runnerArea, {0.0f, 0.5f}, {0.0f, 14.0f}, {96.0f, 96.0f});
  Image(runner, "zadoziz/run_0")->raycastTarget = false;
  auto runnerAnim = runner->AddComponent<Animator>();
  if (heroSet) runnerAnim->SetSet(heroSet);
  auto progress = runner->AddComponent<ZadozizProgress>();
  progress->outfits = outfitSets;
  // As the slider's handle the runner is moved by the slider's value, so his place needs no code
  // of its own here.
  slider->handleRect = runner->GetComponent<RectTransform>();
  gm.progressBar = slider;

  // Coin counter.
  ObjectRef coin = UiObject(world, "Coin Icon", canvas, {1.0f, 1.0f}, {-330.0f, -72.0f}, {88.0f, 88.0f});
  Image(coin, "ui/coin")->raycastTarget = false;
  coin->AddComponent<WhiteFlash>();
  gm.coinsImg = coin;
  ObjectRef coins = UiObject(world, "Coins", canvas, {1.0f, 1.0f}, {-160.0f, -72.0f}, {240.0f, 90.0f});
  gm.coinsText = Label(coins, "0000", 64.0f, HorizontalAlign::Left);
  coins->AddComponent<TextFlash>()->dontFlashStart = true;

  // Pause button.
  auto pause = MakeButton(world, "Pause Button", canvas, {0.0f, 1.0f}, {100.0f, -90.0f}, {124.0f, 124.0f},
                          "ui/pause_button", "", "", [run] {
                            // The Ref is captured by value because this runs after BuildHud has
                            // returned, when its parameters are gone. An empty Ref makes the press
                            // do nothing.
                            if (run) run->Pause();
                          });
  gm.pauseButton = pause->object();
  gm.pauseButton->SetActive(false);

  // Level-complete banner.
  ObjectRef banner = UiObject(world, "Level Complete", canvas, {0.5f, 0.5f}, {0.0f, 180.0f}, {1000.0f, 220.0f});
  Image(banner, "ui/banner")->raycastTarget = false;
  ObjectRef bannerText = UiObject(world, "Text", banner, {0.5f, 0.5f}, {0.0f, 18.0f}, {800.0f, 120.0f});
  FitToWidth(Label(bannerText, words.Translate("level-complete"), 76.0f), 780.0f);
  banner->SetActive(false);
  gm.levelCompleteScreen = banner;
}

// Builds two screens, the menu and the quit question. The question is a sibling of the menu on the
// canvas, not its child, so each can be shown and hidden without the other.
void BuildPauseMenu(World& world, ObjectRef canvas, GameManager& gm, Ref<GameManager> run) {
  Localization& words = Localization::Get(world);
  bool hub = world.HasScene(1);

  ObjectRef menu = UiFill(world, "Pause Menu", canvas);
  Dim(world, menu, 0.55f);
  // Tall enough that the three buttons and the round switches all sit inside the panel's inner border.
  ObjectRef panel = UiObject(world, "Panel", menu, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 800.0f});
  Image(panel, "ui/panel");
  ObjectRef title = UiObject(world, "Title", panel, {0.5f, 1.0f}, {0.0f, -95.0f}, {700.0f, 110.0f});
  FitToWidth(Label(title, words.Translate("paused"), 84.0f), 680.0f);

  // The three buttons stand 130 apart, at 160, 30 and -100. With a height of 120 that leaves a gap
  // of 10 between them, so a taller button needs a larger step.
  auto resume = MakeButton(world, "Resume", panel, {0.5f, 0.5f}, {0.0f, 160.0f}, {460.0f, 120.0f}, "ui/button",
                           "ui/icon_play", words.Translate("resume"), [run] {
                             if (run) run->Pause(false);
                           });
  auto restart = MakeButton(world, "Restart", panel, {0.5f, 0.5f}, {0.0f, 30.0f}, {460.0f, 120.0f}, "ui/button",
                            "ui/icon_restart", words.Translate("restart"), [run] {
                              if (run) run->Restart();
                            });
  auto quit = MakeButton(world, "Quit", panel, {0.5f, 0.5f}, {0.0f, -100.0f}, {460.0f, 120.0f}, "ui/button",
                         "ui/icon_quit", words.Translate("quit"), [run] {
                           if (run) run->ToggleQuitConfirmation(true);
                         });
  // Quit can be pressed only where scene 1 exists, the same condition the end screen puts on Home.
  quit->interactable = hub;
  for (const Ref<Button>& b : {resume, restart, quit}) FitButtonLabel(b);

  // Sound, music and vibration switches; the level run binds them to the options manager. The
  // reduced-flashing switch takes the fourth place of the row (kPauseSwitchRow).
  const float y = kPauseSwitchRow.y;
  const float step = kPauseSwitchStep;
  // Places in the row lie at -1.5, -0.5, 0.5 and 1.5 steps, which centres four of them on the
  // panel. The last, at 1.5, is left free here.
  gm.sfxButton = MakeButton(world, "Sound", panel, {0.5f, 0.5f}, {-1.5f * step, y}, {110.0f, 110.0f},
                            "ui/button_round", "ui/icon_sound", "", nullptr);
  gm.bgmButton = MakeButton(world, "Music", panel, {0.5f, 0.5f}, {-0.5f * step, y}, {110.0f, 110.0f},
                            "ui/button_round", "ui/icon_music", "", nullptr);
  gm.vibrationButton = MakeButton(world, "Vibration", panel, {0.5f, 0.5f}, {0.5f * step, y}, {110.0f, 110.0f},
                                  "ui/button_round", "ui/icon_vibrate", "", nullptr);
  // Live only with an options manager to switch; the level run shows its states on the icons.
  const bool switchable = static_cast<bool>(world.FindWithTag("Options Manager"));
  // The options manager is looked up once, during the build, so it must already be in the world or
  // these three are built disabled.
  for (auto* b : {&gm.sfxButton, &gm.bgmButton, &gm.vibrationButton}) (*b)->interactable = switchable;
  // The icon is reached as the button's first child, so this depends on the order in which
  // MakeButton adds its children. A change there would give the manager the wrong object or an
  // empty image.
  gm.sfxImage = gm.sfxButton->gameObject().child(0)->GetComponent<UiImage>();
  gm.bgmImage = gm.bgmButton->gameObject().child(0)->GetComponent<UiImage>();
  gm.vibrationImage = gm.vibrationButton->gameObject().child(0)->GetComponent<UiImage>();

  auto fan = menu->AddComponent<Pause>();
  // Listed in the order they stand on the panel, from top to bottom.
  fan->SetMenuOptions({resume->object(), restart->object(), quit->object()});
  fan->pauseButton = gm.pauseButton;
  menu->SetActive(false);
  gm.pauseMenu = menu;

  ObjectRef confirm = UiFill(world, "Quit Confirmation", canvas);
  Dim(world, confirm, 0.4f);
  ObjectRef box = UiObject(world, "Panel", confirm, {0.5f, 0.5f}, {0.0f, 0.0f}, {820.0f, 420.0f});
  Image(box, "ui/panel");
  // Room for two lines above the buttons: the question is long in some languages.
  ObjectRef question = UiObject(world, "Question", box, {0.5f, 0.5f}, {0.0f, 70.0f}, {700.0f, 190.0f});
  FitToWidth(Label(question, words.Translate("quit-confirm"), 64.0f), 680.0f, 2);
  auto yes = MakeButton(world, "Yes", box, {0.5f, 0.5f}, {-170.0f, -100.0f}, {280.0f, 110.0f}, "ui/button", "",
                        words.Translate("yes"), [run] {
                          // Only this answer calls Quit. The menu's own Quit button just opens the
                          // question, and No closes it again.
                          if (run) run->Quit(false);
                        });
  auto no = MakeButton(world, "No", box, {0.5f, 0.5f}, {170.0f, -100.0f}, {280.0f, 110.0f}, "ui/button", "",
                       words.Translate("no"), [run] {
                         if (run) run->ToggleQuitConfirmation(false);
                       });
  for (const Ref<Button>& b : {yes, no}) FitButtonLabel(b);
  confirm->SetActive(false);
  gm.quitConfirmation = confirm;
}

// Needs the level exactly as the catalogue has it, not the altered copy made in BuildLevelScene,
// because the Next button depends on the real tutorial flag.
void BuildEndScreen(World& world, ObjectRef canvas, GameManager& gm, Ref<GameManager> run, const LevelInfo& level,
                    std::shared_ptr<const AnimationSet> heroSet) {
  Localization& words = Localization::Get(world);
  ObjectRef screen = UiFill(world, "End Screen", canvas);
  Dim(world, screen, 0.5f);
  // The sign covers the panel's top; the level's name sits just under the sign, above the hero and the
  // rows, and the buttons along the foot.
  ObjectRef panel = UiObject(world, "Panel", screen, {0.5f, 0.5f}, {0.0f, -70.0f}, {900.0f, 770.0f});
  Image(panel, "ui/panel");
  // The panel's top is at -70 + 385 = 315, so the name is centred at 65 and reaches up to 97. The
  // signs end at 250 - 150 = 100, which leaves only 3 between them: move or resize one and the
  // other must follow.
  ObjectRef name = UiObject(world, "Level Name", panel, {0.5f, 1.0f}, {0.0f, -250.0f}, {800.0f, 64.0f});
  FitToWidth(Label(name, level.name, 52.0f), 780.0f);

  // Both signs occupy the same place and start hidden, so at most one should be switched on. They
  // hang from the screen rather than the panel, and are placed from the screen's centre.
  auto sign = [&](const char* objectName, const char* picture, const std::string& text) {
    // Low enough that its stars stay clear of the progress bar above.
    ObjectRef s = UiObject(world, objectName, screen, {0.5f, 0.5f}, {0.0f, 250.0f}, {700.0f, 300.0f});
    Image(s, picture)->raycastTarget = false;
    ObjectRef t = UiObject(world, "Text", s, {0.5f, 0.5f}, {0.0f, 10.0f}, {560.0f, 130.0f});
    FitToWidth(Label(t, text, 80.0f), 540.0f);
    s->SetActive(false);
    return s;
  };
  gm.victorySign = sign("Victory Sign", "ui/sign_victory", words.Translate("victory"));
  gm.gameOverSign = sign("Game Over Sign", "ui/sign_gameover", words.Translate("game-over"));

  ObjectRef hero = UiObject(world, "Hero", panel, {0.5f, 0.5f}, {-250.0f, -15.0f}, {200.0f, 200.0f});
  Image(hero, "zadoziz/celebrate_0")->raycastTarget = false;
  auto heroAnim = hero->AddComponent<Animator>();
  if (heroSet) heroAnim->SetSet(heroSet);
  // Unscaled time keeps the hero moving even if game time is slowed or stopped while the end
  // screen is up.
  heroAnim->useUnscaledTime = true;
  gm.zadozizHandle = hero;

  ObjectRef controls = UiObject(world, "Controls", panel, {0.5f, 0.0f}, {0.0f, 115.0f}, {820.0f, 140.0f});
  MakeButton(world, "Restart", controls, {0.5f, 0.5f}, {-270.0f, 0.0f}, {140.0f, 140.0f}, "ui/button_round",
             "ui/icon_restart", "", [run] {
               if (run) run->Restart();
             });
  // Next needs the scene right after this one: a level with build index 7 requires scene 8. Where
  // no scene follows, the button stays visible but cannot be pressed.
  auto next = MakeButton(world, "Next", controls, {0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 140.0f}, "ui/button_round",
                         "ui/icon_next", "", [run] {
                           if (run) run->NextLevel();
                         });
  // The opening level sits apart from the story order: the scene after it is not its next level.
  next->interactable = !level.tutorial && world.HasScene(level.buildIndex + 1);
  auto home = MakeButton(world, "Home", controls, {0.5f, 0.5f}, {270.0f, 0.0f}, {140.0f, 140.0f}, "ui/button_round",
                         "ui/icon_home", "", [run] {
                           if (run) run->GoHome();
                         });
  home->interactable = world.HasScene(1);
  // The buttons are hidden separately from the screen, so showing the screen alone does not bring
  // them up; both objects have to be switched on.
  controls->SetActive(false);
  gm.gameControls = controls;

  screen->SetActive(false);
  gm.gameOverScreen = screen;
}

// Unlike the pause menu and the end screen, this object is left active when it is built.
void BuildCountdown(World& world, ObjectRef canvas, GameManager& gm) {
  Localization& words = Localization::Get(world);
  ObjectRef c = UiFill(world, "Countdown", canvas);
  // Added before the tint, which takes its first colour from this component.
  auto count = c->AddComponent<Countdown>();
  ObjectRef tint = UiFill(world, "Tint", c);
  count->background = Image(tint, "", count->ogBGColor);
  // The tint fills the canvas, so it must not catch touches meant for what lies under it.
  count->background->raycastTarget = false;
  count->initialMoveSpeed = 5000.0f;
  count->middleMoveSpeed = 150.0f;
  const char* names[] = {"Three", "Two", "One", "Go"};
  std::string texts[] = {"3", "2", "1", words.Translate("countdown-go")};
  // Names, texts and slots run in parallel and are tied by index. Index 3 puts the translated word
  // into the slot called donuts, at size 190 instead of 260 because a word is wider than a digit.
  Ref<UiText>* slots[] = {&count->three, &count->two, &count->one, &count->donuts};
  for (int i = 0; i < 4; ++i) {
    // All four start from the same spot to the left, their boxes spanning -1740 to -840 from the
    // centre; the speeds set above are for moving them from there.
    ObjectRef t = UiObject(world, names[i], c, {0.5f, 0.5f}, {-1290.0f, 60.0f}, {900.0f, 320.0f});
    *slots[i] = Label(t, texts[i], i == 3 ? 190.0f : 260.0f, HorizontalAlign::Center, Color::Hex(0xFFD23F));
    FitToWidth(*slots[i], 860.0f);
  }
  gm.countdown = c;
}

// The doughjutsu backdrop on its own canvas, under the HUD and over the world: translucent, so the
// ball and the enemies still show through it. It pans by whole stripe periods of its picture.
void BuildJutsuScreen(World& world, GameManager& gm) {
  // The backdrop is 1920 + 2 * 240 = 2400 wide and starts centred at 240, so its left edge meets
  // the screen's at -960. It covers a screen of 1920 at every offset from 240 down to -240; a
  // longer pan would uncover an edge.
  constexpr float kPan = 240.0f;
  constexpr Vec2 kScreen{1920.0f, 1080.0f};
  constexpr Color kTint{0.85f, 0.55f, 1.0f, 0.35f};
  constexpr Color kFlashStart{1.0f, 1.0f, 1.0f, 0.8f};
  ObjectRef holder = BuildCanvas(world, "Jutsu Canvas", 5);
  ObjectRef backdrop = UiObject(world, "Jutsu Screen", holder, {0.5f, 0.5f}, {kPan, 0.0f},
                                {kScreen.x + 2.0f * kPan, kScreen.y});
  Image(backdrop, "ui/white", kTint)->raycastTarget = false;
  // A sibling of the backdrop, not a child, so it can be switched on and off by itself. It is
  // created later and so comes after the backdrop on the canvas.
  ObjectRef flash = UiFill(world, "Jutsu Flash", holder);
  Image(flash, "ui/white", kFlashStart)->raycastTarget = false;
  auto quick = flash->AddComponent<QuickFlash>();
  quick->startColor = kFlashStart;
  quick->endColor = Color::White();
  // Taken from JutsuScreen's own constant, so the flash and the screen that uses it keep the same
  // timing.
  quick->flashTime = JutsuScreen::kFlashInTime;
  quick->fullScreen = true;
  flash->SetActive(false);
  auto screen = backdrop->AddComponent<JutsuScreen>();
  // The image itself starts as tinted plain white; the name of the striped picture is handed to
  // the component here.
  screen->bgColor = "ui/jutsu_backdrop";
  screen->jutsuFlash = flash;
  screen->panTime = 0.6f;
  backdrop->SetActive(false);  // the level run shows it while the ball lasts
  gm.jutsuScreen = backdrop;
}

}  // namespace

// With a null boss the level is built without a fight, even if its catalogue row marks it as a
// boss level.
void BuildLevelScene(World& world, const LevelInfo& level, const ItemCatalogue& items,
                     const EnemyCatalogue& enemies, const BossInfo* boss) {
  // The runner on the progress bar and the hero of the end screen wear his outfit.
  std::vector<std::shared_ptr<const AnimationSet>> outfitSets;
  // One set for each outfit, in catalogue order, so an outfit's offset is also its index. The
  // catalogue must hold at least one outfit, since index 0 is the fallback below.
  for (const OutfitItem& o : items.outfits()) outfitSets.push_back(AnimationLibrary::Of(world).Get(o.RunSet()));
  int outfit = keys::ItemOffset(keys::Get(world.prefs(), keys::kCurrentOutfit), ItemCatalogue::kFirstOutfit,
                                 outfitSets.size());
  // A negative offset means the saved choice gives no usable index; the hero then wears the first
  // outfit.
  if (outfit < 0) outfit = 0;
  auto heroSet = outfitSets[static_cast<size_t>(outfit)];
  LevelLook look = BuildLevelLook(world, level);
  Ref<GameManager> run = BuildRun(world, level);
  // The opening level plays as an ordinary level until its tutorial scripting exists.
  LevelInfo played = level;
  // Only the player, enemy and food builders get this copy. The end screen, boss, stakes and
  // camera still receive the unchanged level.
  played.tutorial = false;
  BuildPlayer(world, played, items);
  BuildEnemyManager(world, played, enemies, *run);
  BuildFoodManager(world, played, *run);
  // The spawner was made along with the look, before there was a manager to hold it.
  run->foregroundSpawner = look.spawner;
  GameManager& gm = *run;
  ObjectRef hud = BuildCanvas(world, "Run Canvas", 10);
  BuildHud(world, hud, gm, run, outfitSets, heroSet);
  // A boss level whose fight is not in the catalogue runs and ends like any other level.
  gm.bossLevel = boss && BuildBoss(world, level, *boss, enemies, gm);
  // The flag now tells whether a fight was really built, no longer what the catalogue said, so a
  // health bar never appears without its boss.
  if (gm.bossLevel) BuildBossBar(world, hud, gm, *boss);
  BuildJutsuScreen(world, gm);
  BuildMeterBar(world, hud);
  // These calls share the HUD canvas, so their order is the order of its children: the count, the
  // end screen, then the pause menu and its quit question.
  BuildCountdown(world, hud, gm);
  BuildEndScreen(world, hud, gm, run, level, heroSet);
  BuildPauseMenu(world, hud, gm, run);
  BuildRunStakes(world, hud, gm, level);
  BuildScreenDoor(world);
  BuildMenuNavigator(world);
  BuildCameraRig(world, level, gm);
  BuildBannerParticles(world, gm);
}

}  // namespace zz
