/*
 * Builds what a run needs for getting hurt, dying, reviving and finishing, and wires it into the
 * player and the game manager. FillDamage comes first, while the player is being built, and gives
 * him his auras, rings and dead body. BuildRunStakes later finds him by tag, hangs the power-up
 * bars on those auras and adds the screens' logic, reading the screens and controls that the game
 * manager must already hold. BuildBannerParticles comes after that, because it extends the banner
 * effects made there. Parts that start hidden are built once and switched on during play.
 */
#include "scenes/run_stakes.h"

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/localization.h"
#include "engine/ui/slider.h"
#include "game/effects/fade_away.h"
#include "game/effects/quick_flash.h"
#include "game/effects/scale_over_time.h"
#include "game/effects/text_flash.h"
#include "game/effects/white_flash.h"
#include "game/enemies/dummy.h"
#include "game/enemies/enemy_death.h"
#include "engine/anim/animator.h"
#include "game/options/flashing_switch.h"
#include "game/player/death_ghost.h"
#include "game/player/magnet.h"
#include "game/player/raz_eveza.h"
#include "game/player/shield.h"
#include "game/player/slow_mo_screen.h"
#include "game/run/death_flash.h"
#include "game/run/game_manager.h"
#include "game/run/game_over_effects.h"
#include "game/run/level_complete_effects.h"
#include "game/run/revive_screen.h"
#include "game/run/stat_manager.h"
#include "game/shop/coin_explosion.h"
#include "scenes/player_effects.h"
#include "scenes/scene_kit.h"
#include "scenes/shop_builder.h"

namespace zz {

namespace {

using namespace kit;

constexpr int kLayer = 0;
constexpr int kPlayerOrder = 10;
constexpr Color kGold = Color::Hex(0xFFD23F);

// Power-up bars, under the doughjutsu meter at the top left.
constexpr Vec2 kBarFirstSlot{300.0f, -310.0f};
// 80 below the first slot; with bars 56 tall that leaves a gap of 24 when two are shown at once.
constexpr Vec2 kBarBackUpSlot{300.0f, -390.0f};
constexpr Vec2 kBarSize{420.0f, 56.0f};

// A sprite that grows from one scale to another while it fades, both over the same time, so it is
// fully faded just as it reaches its final size. It serves the damage and revive circles and the
// burst of the revive doughnut.
Prefab Ring(std::string name, std::string picture, float from, float to, float seconds) {
  Prefab p;
  p.name = std::move(name);
  p.build = [picture, from, to, seconds](GameObject& o) {
    auto s = o.AddComponent<Sprite>();
    s->picture = picture;
    s->sortingLayer = kLayer;
    s->sortingOrder = kPlayerOrder + 2;
    // Set directly as well as in ScaleOverTime, so the ring already has its small size before that
    // component first runs.
    o.SetLocalScale({from, from});
    auto grow = o.AddComponent<ScaleOverTime>();
    grow->ogScale = {from, from};
    grow->targetScale = {to, to};
    grow->scaleTime = seconds;
    auto fade = o.AddComponent<FadeAway>();
    fade->fadeTime = seconds;
    fade->fading = true;
  };
  return p;
}

// The soul that DeathGhost receives as its ghostPre. It is built fully transparent, so nothing
// shows until other code gives it a colour.
Prefab Soul() {
  Prefab p;
  p.name = "Soul";
  p.build = [](GameObject& o) {
    o.SetTag("Ghost");
    auto s = o.AddComponent<Sprite>();
    s->picture = "zadoziz/ghost";
    s->sortingLayer = kLayer;
    s->sortingOrder = kPlayerOrder + 1;
    s->color = Color::Clear();
  };
  return p;
}

// The dead player's body. The three lists run in catalogue order with one entry per outfit, so the
// same index must mean the same outfit in each. They are collected here and copied into the build
// step, which therefore does not need the catalogue to live on.
Prefab Body(const ItemCatalogue& items) {
  std::vector<std::string> tumbling, lying, souls;
  for (const OutfitItem& o : items.outfits()) {
    tumbling.push_back(o.Picture("hurt"));
    lying.push_back(o.Picture("dead"));
    souls.push_back(o.Picture("ghost"));
  }
  Prefab p;
  p.name = "Dead Zadoziz";
  p.build = [tumbling, lying, souls](GameObject& o) {
    auto s = o.AddComponent<Sprite>();
    // An empty catalogue would make front() invalid, hence the fixed picture. Otherwise the body
    // starts with the first outfit's picture, whichever outfit is worn.
    s->picture = tumbling.empty() ? "zadoziz/hurt" : tumbling.front();
    s->sortingLayer = kLayer;
    s->sortingOrder = kPlayerOrder;
    auto body = o.AddComponent<Rigidbody2D>();
    body->SetBodyType(BodyType::Dynamic);
    body->SetFixedRotation(true);
    // The same gravity scale as the living player has, so the body falls at the pace of his jumps.
    body->SetGravityScale(4.0f);
    auto box = o.AddComponent<BoxCollider2D>();
    box->SetSize({0.9f, 0.8f});
    // Moves the box into the lower part of the picture: 0.8 tall around -0.35, it reaches from
    // -0.75 to 0.05 about the object's centre.
    box->SetOffset({0.0f, -0.35f});
    // Unlike the running player, whose capsule has no friction, the body should drag on the ground
    // and come to rest.
    box->SetFriction(1.0f);
    o.AddComponent<WhiteFlash>();
    auto ghost = o.AddComponent<DeathGhost>();
    ghost->knockBackSprite = tumbling;
    ghost->onFloor = lying;
    ghost->soulPicture = souls;
    ghost->ghostPre = Soul();
    ghost->dust = effects::LandPuff(kPlayerOrder + 1, Color::Hex(0xE9DCC4));
    ghost->cloudLand = effects::CloudPuff(kPlayerOrder + 1);
    ghost->knockForce = {-150.0f, 520.0f};
    ghost->belowFloorY = -5.2f;
  };
  return p;
}

// Just a picture at a given order. The callers spawn it at once and add the fading or power-up
// components themselves.
Prefab AuraPicture(std::string name, std::string picture, int order) {
  Prefab p;
  p.name = std::move(name);
  p.build = [picture, order](GameObject& o) {
    auto s = o.AddComponent<Sprite>();
    s->picture = picture;
    s->sortingLayer = kLayer;
    s->sortingOrder = order;
  };
  return p;
}

// Builds one power-up bar at the top left, hidden, and returns it with both slots. Every bar is
// placed in the first slot, so two bars showing together would overlap unless one is moved to the
// back-up slot. The 396 x 32 fill leaves a 12-wide border inside the 420 x 56 background.
PowerUpMeter BuildBar(World& world, ObjectRef canvas, const char* name, const std::string& fillPicture,
                      const std::string& iconPicture) {
  ObjectRef bar = UiObject(world, name, canvas, {0.0f, 1.0f}, kBarFirstSlot, kBarSize);
  Image(bar, "ui/powerup_bar_bg")->raycastTarget = false;
  ObjectRef fill = UiObject(world, "Fill", bar, {0.5f, 0.5f}, {0.0f, 0.0f}, {396.0f, 32.0f});
  auto fillImage = Image(fill, fillPicture);
  fillImage->type = ImageType::Filled;
  fillImage->raycastTarget = false;
  ObjectRef icon = UiObject(world, "Icon", bar, {0.0f, 0.5f}, {-10.0f, 0.0f}, {84.0f, 84.0f});
  Image(icon, iconPicture)->raycastTarget = false;
  auto slider = bar->AddComponent<Slider>();
  // The slider only displays a value through the fill image; a touch must not drag it.
  slider->interactable = false;
  slider->fillImage = fillImage;
  bar->SetActive(false);
  return PowerUpMeter{bar, slider, kBarFirstSlot, kBarBackUpSlot};
}

// Looks through direct children only, for an exact name, and returns the first match. A missing
// parent or no match gives an empty reference, so calls can be chained and the result tested once;
// renaming an object in its builder silently breaks the lookup here.
ObjectRef FindChild(ObjectRef parent, std::string_view name) {
  if (!parent) return {};
  for (size_t i = 0; i < parent->childCount(); ++i)
    if (ObjectRef c = parent->child(i); c && c->name() == name) return c;
  return {};
}

// The holder with the script stays active and only its white child is switched off, so the script
// can still run and show the screen when it is needed.
void BuildDeathFlash(World& world, GameManager& gm) {
  ObjectRef o = world.CreateObject("Death Flash");
  o->SetTag(DeathFlash::kTag);
  auto flash = o->AddComponent<DeathFlash>();
  flash->gameManager = gm.SelfAs<GameManager>();
  ObjectRef screen = world.CreateObject("Death Flash Screen", o);
  auto s = screen->AddComponent<Sprite>();
  s->picture = "ui/white";
  s->sortingLayer = kLayer;
  // Two below the flash's top order, so sprites raised to that order, or to the one under it,
  // still draw in front of the white.
  s->sortingOrder = flash->topSortingOrder - 2;
  screen->SetLocalScale({160.0f, 100.0f});  // the 16-pixel white picture: 25.6 x 16 units, wider than any view
  screen->SetActive(false);
  flash->flashScreen = s;
}

// Puts the slow-motion tint on a canvas of its own. The image starts with alpha 0, so switching it
// on changes nothing visible until its alpha is raised, and it lets touches through because the
// player aims while it is up.
void BuildSlowMoScreen(World& world, RazEveza& raz) {
  ObjectRef holder = world.CreateObject("Slow Motion Canvas");
  holder->AddComponent<Canvas>()->sortOrder = 4;
  holder->AddComponent<RectTransform>();
  ObjectRef tint = UiFill(world, "Slow Motion Screen", holder);
  auto img = Image(tint, "ui/white", Color{0.2f, 0.1f, 0.4f, 0.0f});
  img->raycastTarget = false;
  auto screen = tint->AddComponent<SlowMoScreen>();
  screen->img = img;
  screen->player = raz.object();
  tint->SetActive(false);
  raz.slowMoScreenScript = screen;
}

// Builds the hidden offer to pay for another life and stores it in the game manager. It copies the
// game manager's references to the controls and the game over screen, so both must be set before
// this call; later changes to them would not reach the offer.
void BuildReviveOffer(World& world, ObjectRef hud, GameManager& gm) {
  Localization& words = Localization::Get(world);
  Ref<GameManager> run = gm.SelfAs<GameManager>();
  ObjectRef screen = UiFill(world, "Revive Screen", hud);
  screen->SetTag("ContinueScreen");
  Image(screen, "", Color{0.08f, 0.05f, 0.12f, 0.45f});
  auto offer = screen->AddComponent<ReviveScreen>();
  offer->gameManager = run;
  offer->gameControls = gm.gameControls;
  offer->gameOverScreen = gm.gameOverScreen;

  // Above the body, which lies on the ground in the lower part of the view.
  ObjectRef panel = UiObject(world, "Panel", screen, {0.5f, 0.5f}, {0.0f, 170.0f}, {720.0f, 480.0f});
  Image(panel, "ui/panel");
  ObjectRef title = UiObject(world, "Title", panel, {0.5f, 1.0f}, {0.0f, -95.0f}, {640.0f, 110.0f});
  // The question's length depends on the language, so it is fitted to 620, inside the 640-wide
  // box.
  FitToWidth(Label(title, words.Translate("revive-question"), 84.0f), 620.0f);

  ObjectRef clock = UiObject(world, "Count", panel, {0.5f, 0.5f}, {-170.0f, 5.0f}, {150.0f, 150.0f});
  Image(clock, "ui/revive_clock")->raycastTarget = false;
  ObjectRef number = UiObject(world, "Number", clock, {0.5f, 0.5f}, {0.0f, 4.0f}, {160.0f, 140.0f});
  offer->numbers = Label(number, "5", 92.0f, HorizontalAlign::Center, kOutline);
  offer->numbersContainer = clock;

  ObjectRef coinIcon = UiObject(world, "Coin Icon", panel, {0.5f, 0.5f}, {40.0f, 5.0f}, {80.0f, 80.0f});
  Image(coinIcon, "ui/coin")->raycastTarget = false;
  ObjectRef coins = UiObject(world, "Coins", panel, {0.5f, 0.5f}, {190.0f, 5.0f}, {220.0f, 90.0f});
  offer->coinText = Label(coins, "0000", 64.0f, HorizontalAlign::Left);
  coins->AddComponent<TextFlash>()->dontFlashStart = true;

  // The buttons capture this reference instead of a raw pointer and test it at each press, so a
  // press after the offer is gone does nothing.
  Ref<ReviveScreen> self = offer;
  auto revive = MakeButton(world, "Revive", panel, {0.5f, 0.0f}, {-140.0f, 100.0f}, {240.0f, 130.0f}, "ui/button",
                           "ui/revive_donut", "", [self] {
                             if (self) self->AttemptRevive();
                           });
  auto close = MakeButton(world, "Close", panel, {0.5f, 0.0f}, {150.0f, 100.0f}, {240.0f, 130.0f}, "ui/button", "",
                          words.Translate("no"), [self] {
                            if (self) self->EndReviveScreen();
                          });
  // The word for "no" is translated too, so it may need shrinking to fit the button.
  FitButtonLabel(close);
  offer->reviveButton = revive->object();
  offer->closeButton = close->object();

  Prefab donut;
  donut.name = "Revive Donut";
  donut.build = [](GameObject& o) {
    auto s = o.AddComponent<Sprite>();
    s->picture = "ui/revive_donut";
    s->sortingLayer = kLayer;
    // Order 14 keeps the doughnut in front of the dead body at 10, the soul at 11 and the burst
    // ring at 12.
    s->sortingOrder = kPlayerOrder + 4;
  };
  offer->reviveDonut = donut;
  offer->eatEffect = Ring("Revive Burst", "zadoziz/revive_circle", 0.3f, 1.2f, 0.4f);

  // A child of the HUD, not of the revive screen: as a child of that screen it would disappear
  // with it the moment the screen is hidden.
  ObjectRef flash = UiFill(world, "Revive Flash", hud);
  Image(flash, "ui/white", Color::White())->raycastTarget = false;
  auto quick = flash->AddComponent<QuickFlash>();
  quick->startColor = Color{1.0f, 1.0f, 1.0f, 0.85f};
  quick->endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
  quick->flashTime = 0.4f;
  quick->fullScreen = true;
  flash->SetActive(false);
  offer->reviveFlash = flash;

  screen->SetActive(false);
  gm.reviveScreen = offer;
}

// Adds the behaviour of the end screen to a panel and controls that are already laid out: the coin
// counter, four result rows, the medal and the button row. Without a game over screen it does
// nothing, and the game manager's gameOverEffects stays unset.
void BuildEndScreenLogic(World& world, GameManager& gm, const LevelInfo& level) {
  ObjectRef screen = gm.gameOverScreen;
  if (!screen) return;
  ObjectRef panel = FindChild(screen, "Panel");
  auto fx = screen->AddComponent<GameOverEffects>();
  fx->gameOverObjects = panel;
  fx->controls = gm.gameControls;
  fx->bossLevel = level.bossLevel();
  static constexpr const char* kBossKeys[] = {"VavDefeat", "DodaDefeat", "DodeDefeat", "VuviDefeat", "KingDefeat"};
  // The index picks the boss's text key: 0 gives "VavDefeat", 4 gives "KingDefeat". Anything
  // outside 0 to 4 leaves bossString at its default instead of reading past the array.
  if (level.bossIndex >= 0 && level.bossIndex < 5) fx->bossString = kBossKeys[level.bossIndex];
  // Levels follow each other by build index, so level 7 has a next level only if scene 8 exists.
  fx->noNext = !world.HasScene(level.buildIndex + 1);
  // Takes the end position from the panel's own layout, so moving the panel in its builder needs
  // no change here.
  if (panel)
    if (auto r = panel->GetComponent<RectTransform>()) fx->endPosition = r->anchoredPosition();

  // The coin total, counting up by the level score.
  ObjectRef coinIcon = UiObject(world, "Coin Icon", panel, {0.5f, 0.5f}, {-300.0f, -152.0f}, {64.0f, 64.0f});
  Image(coinIcon, "ui/coin")->raycastTarget = false;
  ObjectRef coins = UiObject(world, "Coins", panel, {0.5f, 0.5f}, {-150.0f, -152.0f}, {214.0f, 70.0f});
  fx->coinsText = Label(coins, "00000", 56.0f, HorizontalAlign::Left, kGold);
  auto coinsFlash = coins->AddComponent<TextFlash>();
  coinsFlash->dontFlashStart = true;
  // The pile beside the counter grows while the rows pay out; it stays inside the panel's border.
  ObjectRef pile = UiObject(world, "Coin Pile", panel, {0.5f, 0.5f}, {-385.0f, -150.0f}, {84.0f, 68.0f});
  Image(pile, "ui/coin_pile_0")->raycastTarget = false;
  fx->coinExpAnim = pile->AddComponent<Animator>();
  // Runs on real time, so the pile keeps animating even if game time is slowed or stopped behind
  // the end screen.
  fx->coinExpAnim->useUnscaledTime = true;
  fx->coinExpAnim->SetSet("ui/coin_pile");

  // Four rows at the right of the hero: icon and percentage.
  struct Row {
    const char* name;
    const char* icon;
    // These point at the fields of fx that a row fills, so one loop can build all four rows and
    // store each text and burst in its own place. They are used only inside this function, while
    // fx is alive.
    Ref<UiText>* text;
    Ref<CoinExplosion>* burst;
  };
  const Row rows[] = {{"Distance", "ui/row_distance", &fx->distanceText, &fx->goalExp},
                      {"Food", "ui/row_food", &fx->donutsText, &fx->donutsExp},
                      {"Kills", "ui/row_kills", &fx->killsText, &fx->killExp},
                      {"Hits", "ui/row_hits", &fx->shurikensText, &fx->shurikensExp}};
  for (int i = 0; i < 4; ++i) {
    // The rows step down by 64 from 58: y is 58, -6, -70 and -134. At 60 tall, they have gaps of 4
    // between them.
    const float y = 58.0f - 64.0f * static_cast<float>(i);
    ObjectRef row = UiObject(world, rows[i].name, panel, {0.5f, 0.5f}, {150.0f, y}, {360.0f, 60.0f});
    ObjectRef icon = UiObject(world, "Icon", row, {0.0f, 0.5f}, {40.0f, 0.0f}, {56.0f, 56.0f});
    Image(icon, rows[i].icon)->raycastTarget = false;
    // Each row pays its coins out of its icon into the counter.
    auto burst = icon->AddComponent<CoinExplosion>();
    burst->maxCoins = 12;
    // All four bursts fly to the same coin icon and share the counter's flash, which is why the
    // counter is built before the rows.
    burst->target = coinIcon;
    burst->textFlash = coinsFlash;
    burst->coin = CoinParticlePrefab();
    *rows[i].burst = burst;
    ObjectRef value = UiObject(world, "Value", row, {0.0f, 0.5f}, {210.0f, 0.0f}, {220.0f, 60.0f});
    *rows[i].text = Label(value, "0%", 50.0f, HorizontalAlign::Left, kOutline);
    value->AddComponent<TextFlash>()->dontFlashStart = true;
  }
  // The medal at the top right, over a puff.
  ObjectRef smoke = UiObject(world, "Rank Smoke", panel, {1.0f, 1.0f}, {-90.0f, -90.0f}, {190.0f, 190.0f});
  fx->rankSmoke = Image(smoke, "world/common/smoke_1");
  fx->rankSmoke->raycastTarget = false;
  ObjectRef medal = UiObject(world, "Medal", panel, {1.0f, 1.0f}, {-90.0f, -90.0f}, {150.0f, 150.0f});
  fx->shurikenRank = Image(medal, "ui/medal_gold");
  fx->shurikenRank->raycastTarget = false;
  for (ObjectRef o : {smoke, medal}) {
    auto anim = o->AddComponent<Animator>();
    anim->useUnscaledTime = true;
    anim->SetSet(o == smoke ? "ui/smoke_ui" : "ui/medal");
  }

  // Buttons: the end screen's own, plus the shop.
  ObjectRef controls = gm.gameControls;
  // Found by the names their builder gave them. A button that is missing leaves an empty
  // reference, which the placing loop below skips.
  fx->retryButton = FindChild(controls, "Restart");
  fx->nextButton = FindChild(controls, "Next");
  fx->homeButton = FindChild(controls, "Home");
  Ref<GameManager> run = gm.SelfAs<GameManager>();
  if (controls) {
    auto shop = MakeButton(world, "Shop", controls, {0.5f, 0.5f}, {135.0f, 0.0f}, {140.0f, 140.0f}, "ui/button_round",
                           "ui/coin", "", [run] {
                             if (run) run->Quit(true);
                           });
    // The button stays visible but takes no presses when there is no scene 1.
    shop->interactable = world.HasScene(1);
    fx->shopButton = shop->object();
    // Four buttons in a row: restart, next, shop, home.
    const float xs[] = {-270.0f, -90.0f, 90.0f, 270.0f};
    // Same order as xs, so the two arrays must change together. The places are 180 apart, and the
    // shop button's first position of 135 is replaced here by 90. A missing button leaves its
    // place empty; the others do not close up.
    ObjectRef order[] = {fx->retryButton, fx->nextButton, fx->shopButton, fx->homeButton};
    for (int i = 0; i < 4; ++i)
      if (order[i])
        if (auto r = order[i]->GetComponent<RectTransform>()) r->SetAnchoredPosition({xs[i], 0.0f});
    fx->failRetryPos = {-230.0f, 0.0f};
    fx->failShopPos = {230.0f, 0.0f};
  }
  gm.gameOverEffects = fx;
}

// Adds the effects to the level complete banner. Without a banner, or without a child named
// "Text", it adds no LevelCompleteEffects at all, and BuildBannerParticles then finds none and
// stops as well.
void BuildBannerEffects(World& world, GameManager& gm) {
  ObjectRef banner = gm.levelCompleteScreen;
  ObjectRef text = FindChild(banner, "Text");
  if (!banner || !text) return;
  auto fx = banner->AddComponent<LevelCompleteEffects>();
  fx->victoryText = text;
  // Puts the words at the effect's own starting scale from the outset, so they do not jump when it
  // begins.
  text->SetLocalScale(fx->ogVictoryScale);
  Ref<UiText> words = text->GetComponent<UiText>();
  // The echo is a second label with the same place, size, words and font size as the banner text.
  // At scale 0 it cannot be seen until the effect enlarges it.
  if (Ref<RectTransform> r = text->GetComponent<RectTransform>(); r && words) {
    ObjectRef echo = UiObject(world, "Echo", banner, {0.5f, 0.5f}, r->anchoredPosition(), r->sizeDelta());
    Label(echo, words->text, words->fontSize, HorizontalAlign::Center, kCream)->raycastTarget = false;
    echo->SetLocalScale({0.0f, 0.0f});
    fx->victoryAfterImage = echo;
  }
  ObjectRef flash = UiFill(world, "Flash", banner);
  Image(flash, "ui/banner", fx->ogFlashColor)->raycastTarget = false;
  flash->GetComponent<UiImage>()->material = SpriteMaterial::White;
  fx->flash = flash;
}

void BuildFlashingSwitch(World& world, GameManager& gm) {
  if (!gm.pauseMenu) return;
  ObjectRef panel = FindChild(gm.pauseMenu, "Panel");
  if (!panel) return;
  // The last of the pause menu's row of round switches.
  auto button = MakeButton(world, "Reduce Flashing", panel, {0.5f, 0.5f},
                           {kPauseSwitchRow.x + 1.5f * kPauseSwitchStep, kPauseSwitchRow.y}, {110.0f, 110.0f},
                           "ui/button_round", "ui/icon_flash", "", nullptr);
  // The switch sits on the button's own object, so it can only be added once the button exists.
  // That is why the button was made without a handler and gets its listener afterwards.
  Ref<FlashingSwitch> toggle = button->gameObject().AddComponent<FlashingSwitch>();
  // Child 0 of a button made by MakeButton is its icon, the picture the switch is given to work
  // on.
  toggle->image = button->gameObject().child(0)->GetComponent<UiImage>();
  button->onClick.AddListener([toggle] {
    if (toggle) toggle->Toggle();
  });
}

}  // namespace

// The decoy that a thrown kunai carries as its dummy. Its order of 6 places it behind the player,
// his pet and his shadow.
Prefab DummyTemplate() {
  Prefab p;
  p.name = "Dummy";
  p.build = [](GameObject& o) {
    auto s = o.AddComponent<Sprite>();
    s->picture = "enemies/dummy_0";
    s->sortingLayer = kLayer;
    s->sortingOrder = kPlayerOrder - 4;
    // At five times the usual 100 pixels per unit the picture is a fifth of its normal size, which
    // the scaling by five brings back.
    s->pixelsPerUnit = 500.0f;  // the enemy's death scales it by five
    o.AddComponent<Animator>()->SetSet("enemies/dummy");
    auto body = o.AddComponent<Rigidbody2D>();
    body->SetBodyType(BodyType::Kinematic);
    body->SetGravityScale(0.0f);
    auto box = o.AddComponent<BoxCollider2D>();
    // Measured on the small, unscaled picture; five times this is 1.5 x 2.2 units.
    box->SetSize({0.3f, 0.44f});
    box->SetTrigger(true);
    o.AddComponent<EnemyDeath>();  // stays on the ground as it scrolls past
    o.AddComponent<Dummy>();
  };
  return p;
}

// The tag is how other code can find the manager. No check is made for an existing one, so call
// this once per scene.
void BuildStatManager(World& world) {
  ObjectRef o = world.CreateObject("Stats Manager");
  o->SetTag(StatManager::kTag);
  o->AddComponent<StatManager>();
}

// Gives the player his shield, magnet and invincibility auras and the templates for being hit,
// revived and killed. BuildPlayer calls it last; the shield and magnet get their meters later, in
// BuildRunStakes, which needs the references stored here.
void FillDamage(World& world, const ItemCatalogue& items, RazEveza& raz) {
  ObjectRef player = raz.object();
  // The shield aura rides on him; the magnet's area is an object of its own so what it touches is not
  // taken for a touch of his body.
  ObjectRef shieldAura = world.Spawn(AuraPicture("Shield Aura", "zadoziz/shield_aura", kPlayerOrder + 1), player);
  shieldAura->SetLocalPosition({0.0f, 0.0f});
  // The same aura object is used again for each shield, so finishing a fade must not destroy it
  // and leave raz.aura empty.
  shieldAura->AddComponent<FadeAway>()->dontDestroy = true;
  auto shield = shieldAura->AddComponent<Shield>();
  shield->player = raz.SelfAs<RazEveza>();
  shield->shieldTime = {8.0f, 10.0f, 12.0f};
  shield->superShieldTime = 20.0f;
  shieldAura->SetActive(false);
  raz.aura = shield;

  // Without a parent it does not move along with him, so Magnet is given the player to follow. The
  // kinematic body makes the trigger, 9 units across, report touches as its own.
  ObjectRef magnetArea = world.CreateObject("Magnet Aura");
  magnetArea->SetTag("Magnet");
  auto body = magnetArea->AddComponent<Rigidbody2D>();
  body->SetBodyType(BodyType::Kinematic);
  auto area = magnetArea->AddComponent<CircleCollider2D>();
  area->SetRadius(4.5f);
  area->SetTrigger(true);
  ObjectRef magnetPicture = world.Spawn(AuraPicture("Magnet Picture", "zadoziz/magnet_aura", kPlayerOrder - 1), magnetArea);
  auto magnet = magnetArea->AddComponent<Magnet>();
  magnet->player = raz.SelfAs<RazEveza>();
  magnet->picture = magnetPicture;
  magnet->magnetTime = {8.0f, 10.0f, 12.0f};
  // Switching off the area also hides the picture, which is its child.
  magnetArea->SetActive(false);
  raz.magnetAura = magnet;

  ObjectRef inv = world.Spawn(AuraPicture("Invincible Aura", "zadoziz/invincible_aura", kPlayerOrder - 1), player);
  auto fade = inv->AddComponent<FadeAway>();
  fade->dontDestroy = true;
  fade->fadeTime = 0.3f;
  fade->endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
  // Unlike the other two auras this one stays active and is hidden by alpha 0 alone. Its fade ends
  // at the same colour, so it returns to this state.
  inv->GetComponent<Sprite>()->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
  raz.tmpInvAura = inv;

  raz.damageCircle = Ring("Damage Circle", "zadoziz/damage_circle", 0.5f, 1.6f, 0.35f);
  raz.reviveCircle = Ring("Revive Circle", "zadoziz/revive_circle", 0.4f, 1.8f, 0.6f);
  raz.deathAnimation = Body(items);
}

// Must run after BuildRunStakes, which adds the LevelCompleteEffects this fills, and once the main
// camera exists. If the banner, its effects or the camera is missing it does nothing.
void BuildBannerParticles(World& world, GameManager& gm) {
  ObjectRef banner = gm.levelCompleteScreen;
  ObjectRef camera = world.FindWithTag("MainCamera");
  if (!banner || !camera) return;
  auto fx = banner->GetComponent<LevelCompleteEffects>();
  if (!fx) return;
  // Two fountains of doughnuts from the bottom corners of the view, crossing behind the banner.
  auto fountain = [&](const char* name, const char* picture, float side) {
    // Children of the camera, so the fountains stay in the corners of the view however the camera
    // moves.
    ObjectRef o = world.CreateObject(name, camera);
    o->SetLocalPosition({8.6f * side, -6.0f});
    auto ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->emissionRate = 24.0f;
    ps->bursts = {{0.0f, 10}};
    ps->picture = picture;
    ps->startLifetime = {1.6f, 2.2f};
    ps->startSpeed = {9.0f, 13.0f};
    ps->startSize = {0.5f, 0.8f};
    // Mirrored angles, 180 - 62 = 118: the left fountain leans right and the right one leans left,
    // which makes them cross.
    ps->direction = side < 0.0f ? 62.0f : 118.0f;
    ps->spreadAngle = 26.0f;
    ps->startRotation = {0.0f, 360.0f};
    ps->angularVelocity = {-240.0f, 240.0f};
    // This sets how high the doughnuts fly. Fired at 62 degrees, speed 9 rises about 3.5 units and
    // speed 13 about 7.3, so from y = -6 they turn back between -2.5 and 1.3, around the middle of
    // the view.
    ps->gravity = {0.0f, -9.0f};
    ps->endColor = {1.0f, 1.0f, 1.0f, 0.7f};
    ps->sortingLayer = kLayer;
    ps->sortingOrder = 200;
    return o;
  };
  fx->goldDonutsParticles = fountain("Gold Donuts", "world/common/donut_gold", -1.0f);
  fx->pinkDonutsParticles = fountain("Pink Donuts", "world/common/donut_pink", 1.0f);
}

void BuildRunStakes(World& world, ObjectRef hud, GameManager& gm, const LevelInfo& level) {
  // Found by tag, so the player must be built before this runs. Without him the slow-motion screen
  // and the bars are left out, but the end screen, revive offer and banner are still built.
  Ref<RazEveza> raz = world.FindComponentWithTag<RazEveza>("Player");
  BuildDeathFlash(world, gm);
  if (raz) {
    BuildSlowMoScreen(world, *raz);
    // The bar goes straight into the aura's meter; an aura that FillDamage did not set gets no
    // bar.
    if (raz->aura) raz->aura->shieldMeter = BuildBar(world, hud, "Shield Bar", "ui/powerup_bar_shield", "ui/powerup_shield");
    if (raz->magnetAura)
      raz->magnetAura->magnetMeter = BuildBar(world, hud, "Magnet Bar", "ui/powerup_bar_magnet", "ui/powerup_magnet");
  }
  BuildEndScreenLogic(world, gm, level);
  BuildReviveOffer(world, hud, gm);
  BuildBannerEffects(world, gm);
  BuildFlashingSwitch(world, gm);
}

}  // namespace zz
