/*
 * Assembles two gift screens from UI objects and wires them to their components: a prize wheel
 * with eight segments, and a television that opens a coin panel. Each builder creates the objects,
 * stores references to them in the component that will drive them, and hides what should not show
 * yet. Button callbacks forward to the component, and both components receive the same kind of
 * PurchaseScreen reference for handing out the gift. Neither builder sets startMenu; the hub does
 * that on the returned component.
 */
#include "scenes/gift_builder.h"

#include <cmath>

#include "engine/ui/localization.h"
#include "game/effects/hover.h"
#include "game/shop/roulette.h"
#include "scenes/scene_kit.h"

namespace zz {

namespace {

using namespace kit;
using Reward = Roulette::Reward;

constexpr float kWheel = 640.0f;
// Degrees per segment. The wheel's reward list has to fill the circle at this step: 8 rewards x 45
// = 360.
constexpr float kStep = 45.0f;
// A point on a segment's overlay, `radius` from the centre through the middle of the segment.
Vec2 OnSegment(float radius) {
  // Half a step is 22.5 degrees, measured clockwise from straight up, hence sine for x and cosine
  // for y. A radius of 185 gives about (70.8, 170.9).
  float a = kStep * 0.5f * 3.14159265f / 180.0f;
  return {radius * std::sin(a), radius * std::cos(a)};
}

}  // namespace

// The screen and the wheel hold references to each other, and both get the same spin and close
// buttons, so replacing a button means updating both.
Ref<RouletteScreen> BuildRoulette(World& world, ObjectRef canvas, Ref<PurchaseScreen> purchaseScreen) {
  Localization& words = Localization::Get(world);
  ObjectRef container = UiFill(world, "Roulette", canvas);
  auto screen = container->AddComponent<RouletteScreen>();
  screen->rouletteContainer = container;
  ObjectRef bg = UiFill(world, "Dim", container);
  Image(bg, "", Color{0.08f, 0.05f, 0.12f, 0.7f});
  screen->bg = bg;
  ObjectRef window = UiObject(world, "Window", container, {0.5f, 0.5f}, {0.0f, 60.0f}, {kWheel + 80.0f, kWheel + 80.0f});
  screen->rouletteWindow = window;
  ObjectRef wheelObject = UiObject(world, "Wheel", window, {0.5f, 0.5f}, {}, {kWheel, kWheel});
  Image(wheelObject, "shop/wheel")->raycastTarget = false;
  auto wheel = wheelObject->AddComponent<Roulette>();
  screen->roulette = wheel;
  wheel->rouletteScreen = screen;
  wheel->purchaseScreen = purchaseScreen;
  wheel->rouletteStepRot = kStep;
  wheel->rewardSprites = {"shop/coins_small", "shop/coins_big", "shop/powerup"};
  // The index in this list is also the segment's index in optionBGs, so the loop below must add
  // the overlays in the same order.
  wheel->rewards = {Reward::SmallGold, Reward::BigGold, Reward::SmallGold, Reward::PowerUp,
                    Reward::SmallGold, Reward::BigGold, Reward::SmallGold, Reward::PowerUp};
  const char* icons[] = {"shop/seg_small", "shop/seg_big", "shop/seg_power"};
  for (size_t k = 0; k < wheel->rewards.size(); ++k) {
    // Overlay k lies under the pointer while the wheel's turn is in [(k + 1) step, (k + 2) step).
    ObjectRef glow = UiFill(world, "Segment " + std::to_string(k), wheelObject);
    // Overlay 0 is turned to -45, which puts its middle 67.5 degrees clockwise from the top;
    // overlay 7 is turned a full circle, so its middle is at 22.5.
    glow->SetLocalRotation(-kStep * static_cast<float>(k + 1));
    auto overlay = Image(glow, "shop/wheel_glow", wheel->ogColor);
    overlay->raycastTarget = false;
    wheel->optionBGs.push_back(overlay);
    // The icon is a child of the turned overlay, so one local point serves all segments and the
    // icon travels with the wheel.
    ObjectRef icon = UiObject(world, "Reward", glow, {0.5f, 0.5f}, OnSegment(185.0f), {96.0f, 96.0f});
    // The reward's numeric value indexes icons, so that array must follow the enum's order and
    // needs an entry for each reward used.
    Image(icon, icons[static_cast<int>(wheel->rewards[k])])->raycastTarget = false;
  }
  ObjectRef marker = UiObject(world, "Shuriken", wheelObject, {0.5f, 0.5f}, {}, {84.0f, 84.0f});
  Image(marker, "weapons/shuriken/fly_0")->raycastTarget = false;
  marker->SetActive(false);
  wheel->shuriken = marker;
  // Further out than the reward icons at 185, yet inside the wheel's radius of 320.
  wheel->shurikenOffset = OnSegment(272.0f);
  // Parented to the window and not to the wheel, so it stays put while the wheel turns beneath it.
  ObjectRef pointer = UiObject(world, "Pointer", window, {0.5f, 1.0f}, {0.0f, -30.0f}, {100.0f, 120.0f});
  Image(pointer, "shop/wheel_pointer")->raycastTarget = false;
  auto hover = pointer->AddComponent<Hover>();
  hover->change = 6.0f;
  hover->timeFactor = 2.0f;
  wheel->hand = hover;
  Ref<RouletteScreen> me = screen;
  auto spin = MakeButton(world, "Spin Button", container, {0.5f, 0.0f}, {0.0f, 95.0f}, {360.0f, 130.0f}, "ui/button", "",
                         words.Translate("spin"), [me] {
                           if (me) me->PressSpinButton();
                         });
  screen->spinButton = spin->object();
  wheel->spinButton = spin->object();
  auto close = MakeButton(world, "Close Button", container, {0.0f, 1.0f}, {90.0f, -90.0f}, {120.0f, 120.0f},
                          "ui/button_round", "ui/icon_quit", "", [me] {
                            if (me) me->TurnOffScreen();
                          });
  screen->closeButton = close->object();
  wheel->exitButton = close->object();
  // The container carrying the RouletteScreen stays active; only the window and the two buttons
  // are switched off here.
  window->SetActive(false);
  spin->object()->SetActive(false);
  close->object()->SetActive(false);
  return screen;
}

Ref<TVCanvas> BuildTelevision(World& world, ObjectRef canvas, Vec2 anchor, Vec2 at, float height,
                              Ref<PurchaseScreen> purchaseScreen) {
  Localization& words = Localization::Get(world);
  ObjectRef holder = UiObject(world, "Television", canvas, anchor, at, {height * 370.0f / 360.0f, height});
  auto tv = holder->AddComponent<TVCanvas>();
  tv->purchaseScreen = purchaseScreen;
  // Set before the panel is built, because the coin picture below reads it.
  tv->rewardSprite = "shop/coins_big";
  Image(holder, "shop/tv_off");
  Ref<TVCanvas> me = tv;
  tv->turnOnTVButt = holder->AddComponent<Button>();
  tv->turnOnTVButt->onClick.AddListener([me] {
    // The button exists even while the set is dark, so the lit check is what makes such a tap do
    // nothing.
    if (me && me->lit()) me->TurnOnScreen();
  });
  ObjectRef lit = UiFill(world, "Picture", holder);
  Image(lit, "shop/tv_on")->raycastTarget = false;
  tv->tvPicture = lit;
  ObjectRef outline = UiObject(world, "Outline", holder, {0.5f, 1.0f}, {0.0f, height * 0.12f}, {height * 0.27f, height * 0.27f});
  Image(outline, "ui/icon_next")->raycastTarget = false;
  outline->SetLocalRotation(-90.0f);
  outline->AddComponent<Hover>()->change = 10.0f;
  tv->tvOutline = outline;

  // A child of the canvas, not of the set, so it fills the canvas and stays in place when the hub
  // anchors the set to a world point.
  ObjectRef screen = UiFill(world, "TV Screen", canvas);
  Image(screen, "", Color{0.08f, 0.05f, 0.12f, 0.6f});
  ObjectRef panel = UiObject(world, "Panel", screen, {0.5f, 0.5f}, {}, {900.0f, 600.0f});
  Image(panel, "ui/panel");
  Label(UiObject(world, "Title", panel, {0.5f, 1.0f}, {0.0f, -90.0f}, {800.0f, 100.0f}), words.Translate("tv-gift"), 60.0f);
  ObjectRef pile = UiObject(world, "Coins", panel, {0.5f, 0.5f}, {0.0f, 10.0f}, {240.0f, 220.0f});
  Image(pile, tv->rewardSprite)->preserveAspect = true;
  MakeButton(world, "Claim", panel, {0.5f, 0.0f}, {0.0f, 110.0f}, {360.0f, 130.0f}, "ui/button", "ui/coin",
             words.Translate("claim"), [me] {
               if (me) me->ClaimTVReward();
             });
  MakeButton(world, "Close", panel, {1.0f, 1.0f}, {-40.0f, -40.0f}, {120.0f, 120.0f}, "ui/button_round", "ui/icon_quit",
             "", [me] {
               if (me) me->TurnOffScreen();
             });
  screen->SetActive(false);
  tv->tvScreen = screen;
  return tv;
}

}  // namespace zz
