#include "scenes/food_builder.h"

#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "game/player/pet.h"
#include "game/player/raz_eveza.h"
#include "game/effects/auto_destroy_animation.h"
#include "game/effects/auto_destroy_particles.h"
#include "game/effects/auto_destroy_sound.h"
#include "game/effects/meter_flash.h"
#include "game/effects/white_flash.h"
#include "game/food/food.h"
#include "game/food/food_manager.h"
#include "scenes/player_effects.h"
#include "scenes/scene_kit.h"

namespace zz {

namespace {

using namespace kit;

// Just past the right edge of the widest play area, level with the flyers, so food drifts in.
constexpr Vec2 kEnter{13.5f, 0.6f};
// The player's centre stands 0.8 over the ground line y = -3.1 and a first jump lifts him 3.2: at
// its top his body spans 0.1 to 1.6, so the low line is met by one jump and not while running.
// A second jump at the top reaches 6.4 over the ground (body 3.3 to 4.8): the high line needs both,
// and even at the top of its bob a high food stays under the controls at the top of the screen.
constexpr float kLow = 0.6f;
constexpr float kHigh = 2.5f;
constexpr float kFloatSpeed = 0.6f;     // seconds from the bottom of a bob to its top
constexpr float kFloatDistance = 0.25f;
constexpr float kRadius = 0.45f;        // pictures are 120 pixels: 1.2 units across
constexpr float kLeftBoundary = -13.0f;  // past the play area's left edge
constexpr float kMagnetSpeed = 14.0f;
constexpr int kLayer = 0;
constexpr int kOrder = 8;  // in front of enemies, behind the player

// Three in four attempts make a food: about one full meter in a first level's length.
constexpr int kDonutChance = 75;
constexpr float kFirstAttempt = 1.0f;  // seconds after the count before the first attempt
constexpr Vec2 kSpecialRange{15.0f, 25.0f};  // boss levels and the buffet

// Eating.
constexpr int kEatSoundTiers = 4;
constexpr float kEatPitchStep = 0.08f;

// The meter in the run's interface, under the progress bar (anchored at the top centre), so the
// band of controls at the top of the screen stays thin.
constexpr Vec2 kIconAt{-240.0f, -150.0f};
constexpr Vec2 kIconSize{84.0f, 84.0f};
constexpr Vec2 kBarAt{0.0f, -150.0f};
constexpr Vec2 kBarSize{360.0f, 44.0f};
constexpr Vec2 kFillSize{346.0f, 30.0f};
static_assert(kControlsBandBottomY <= 5.4f - (-kIconAt.y + kIconSize.y * 0.5f) / 100.0f,
              "the meter is the lowest control at the top");
// The fill rests a little dim so that a flash to white shows.
constexpr Color kFillRest{0.78f, 0.78f, 0.78f, 1.0f};
constexpr float kPulseTime = 0.35f;
constexpr float kFastPulseTime = 0.15f;
constexpr float kQuickFlashTime = 0.25f;

struct FoodKind {
  const char* name;
  const char* picture;
  bool shield, magnet, jutsu, pigeon;
};

Prefab Burst(const char* name, const char* picture, int count, FloatRange speed, FloatRange size, Color tint) {
  Prefab p;
  p.name = name;
  p.build = [=](GameObject& o) {
    auto ps = o.AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->emissionRate = 0.0f;
    ps->duration = 0.6f;
    ps->bursts = {{0.0f, count}};
    ps->picture = picture;
    ps->simulationSpace = SimulationSpace::World;
    ps->startLifetime = {0.35f, 0.6f};
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->endSizeFactor = 0.6f;
    ps->direction = 90.0f;
    ps->spreadAngle = 300.0f;
    ps->startRotation = {0.0f, 360.0f};
    ps->angularVelocity = {-360.0f, 360.0f};
    ps->gravity = {0.0f, -14.0f};
    ps->startColor = tint;
    ps->endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    ps->sortingLayer = kLayer;
    ps->sortingOrder = kOrder + 1;
    auto end = o.AddComponent<AutoDestroyParticles>();
    end->ps = ps;
    end->stopTime = 0.6f;
    end->destroyTime = 1.2f;
  };
  return p;
}

Prefab Crumbs() { return Burst("Crumbs", "food/crumbs_1", 7, {2.5f, 5.0f}, {0.25f, 0.45f}, Color::White()); }

Prefab Sparkle() {
  return Burst("Eat Sparkle", "", 10, {3.0f, 6.0f}, {0.12f, 0.22f}, Color{1.0f, 0.95f, 0.7f, 1.0f});
}

Prefab FoodTemplate(const FoodKind& k) {
  Prefab p;
  p.name = k.name;
  p.pose.position = kEnter;
  p.build = [k](GameObject& o) {
    o.SetTag(Food::kTag);
    auto s = o.AddComponent<Sprite>();
    s->picture = k.picture;
    s->sortingLayer = kLayer;
    s->sortingOrder = kOrder;
    auto body = o.AddComponent<Rigidbody2D>();
    body->SetBodyType(BodyType::Kinematic);
    body->SetGravityScale(0.0f);
    auto circle = o.AddComponent<CircleCollider2D>();
    circle->SetRadius(kRadius);
    circle->SetTrigger(true);
    auto f = o.AddComponent<Food>();
    f->shield = k.shield;
    f->magnet = k.magnet;
    f->jutsu = k.jutsu;
    f->pigeonDonut = k.pigeon;
    f->low = kLow;
    f->high = kHigh;
    f->floatSpeed = kFloatSpeed;
    f->floatDistance = kFloatDistance;
    f->leftBoundary = kLeftBoundary;
    f->magnetSpeed = kMagnetSpeed;
    f->chunks = Crumbs();
  };
  return p;
}

Prefab EatSoundTemplate() {
  Prefab p;
  p.name = "Eat Sound";
  p.build = [](GameObject& o) {
    auto s = o.AddComponent<AutoDestroySound>();
    s->maxTier = kEatSoundTiers;
    s->pitchStep = kEatPitchStep;
  };
  return p;
}

// A ring around him in the power's colour, fading as it plays. The one-shot's own colour blend
// would repaint a plain tint white, so the tint goes into the blend.
Prefab PowerRing(Color tint) {
  Prefab p = effects::JumpRing(kOrder + 3, tint, 1.6f);
  p.name = "Power Ring";
  p.build = [base = p.build, tint](GameObject& o) {
    base(o);
    if (auto a = o.GetComponent<AutoDestroyAnimation>()) {
      a->startColor = tint;
      a->endColor = {tint.r, tint.g, tint.b, 0.0f};
    }
  };
  return p;
}

// What eating shows and plays on the player's side.
void GiveEating(RazEveza& raz) {
  raz.eatEffect = Sparkle();
  raz.jutsuEffect = PowerRing(Color{1.0f, 0.45f, 0.8f, 1.0f});
  raz.shieldEffect = PowerRing(Color{0.4f, 0.75f, 1.0f, 1.0f});
  raz.magnetEffect = PowerRing(Color{1.0f, 0.35f, 0.3f, 1.0f});
  raz.audioObj = EatSoundTemplate();
  // The pet flashes with him when he eats.
  if (raz.pet && !raz.pet->gameObject().GetComponent<WhiteFlash>()) raz.pet->gameObject().AddComponent<WhiteFlash>();
}

}  // namespace

Prefab DonutTemplate() { return FoodTemplate({"Donut", "food/donut", false, false, false, false}); }
Prefab PigeonDonutTemplate() { return FoodTemplate({"Pigeon Donut", "food/donut_pink", false, false, false, true}); }
Prefab TutorialDonutTemplate() { return FoodTemplate({"Tutorial Donut", "food/donut", false, false, false, false}); }

std::vector<Prefab> SpecialFoodTemplates() {
  return {FoodTemplate({"Shield Food", "food/shield_food", true, false, false, false}),
          FoodTemplate({"Magnet Food", "food/magnet_food", false, true, false, false}),
          FoodTemplate({"Doughjutsu Food", "food/super_donut", false, false, true, false})};
}

void BuildFoodManager(World& world, const LevelInfo& level, GameManager& run) {
  world.Build([&] {
    ObjectRef o = world.CreateObject("Food Manager");
    o->SetTag("Food Manager");
    auto fm = o->AddComponent<FoodManager>();
    fm->donut = DonutTemplate();
    fm->tutorialDonuts = TutorialDonutTemplate();
    fm->specialDonuts = SpecialFoodTemplates();
    fm->specialDonutTimeRange = kSpecialRange;
    fm->donutChance = kDonutChance;
    fm->tutorial = level.tutorial;
    fm->ogSpawnTime = level.hardDonutSpawn > 0.0f ? level.hardDonutSpawn : 2.0f;
    fm->spawnTime = kFirstAttempt;
    run.foodManager = fm;
    if (auto raz = world.FindComponentWithTag<RazEveza>("Player")) GiveEating(*raz);
  });
}

float LowFoodLine() { return kLow; }
float HighFoodLine() { return kHigh; }
float FoodBob() { return kFloatDistance; }
float FoodRadius() { return kRadius; }

void BuildMeterBar(World& world, ObjectRef canvas) {
  auto raz = world.FindComponentWithTag<RazEveza>("Player");
  ObjectRef icon = UiObject(world, "Meter Icon", canvas, {0.5f, 1.0f}, kIconAt, kIconSize);
  Image(icon, "ui/touchpad_doughjutsu")->raycastTarget = false;
  auto iconFlash = icon->AddComponent<WhiteFlash>();

  ObjectRef bar = UiObject(world, "Doughjutsu Meter", canvas, {0.5f, 1.0f}, kBarAt, kBarSize);
  Image(bar, "ui/meter_bg")->raycastTarget = false;
  ObjectRef fill = UiObject(world, "Fill", bar, {0.5f, 0.5f}, {0.0f, 0.0f}, kFillSize);
  auto fillImage = Image(fill, "ui/meter_fill", kFillRest);
  fillImage->type = ImageType::Filled;
  fillImage->raycastTarget = false;
  auto flash = fill->AddComponent<MeterFlash>();
  flash->fullTime = kPulseTime;
  flash->secondaryFullTime = kFastPulseTime;
  flash->quickTime = kQuickFlashTime;
  flash->flashColor = Color::White();
  auto slider = bar->AddComponent<Slider>();
  slider->interactable = false;
  slider->fillImage = fillImage;
  if (!raz) {
    world.log().Warning("meter bar: no player in the scene; the bar stays empty");
    return;
  }
  slider->SetMaxValue(raz->donutMax);
  slider->SetValueWithoutNotify(raz->donutMeter);
  raz->donutSlider = slider;
  raz->subIcon = icon;
  raz->subFill = fill;
  raz->subFlash = iconFlash;
  raz->meterFlash = flash;
}

}  // namespace zz
