// Scene builders are compiled into zz_game (see game/CMakeLists.txt).
#include "scenes/demo_scene.h"

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "scenes/scene_kit.h"

namespace zz {

namespace {

constexpr Color kOutline = Color::Hex(0x1E1430);

// Bobs up and down around where it started and turns at spinSpeed; Hop() adds a quick jump.
class DemoBob : public Component {
 public:
  float height = 0.15f;
  float period = 1.6f;
  float spinSpeed = 0.0f;  // degrees per second

  // The resting place is read once, so the object must be placed before this runs; a later move
  // from outside is overwritten by the next Update.
  void Start() override { rest_ = gameObject().localPosition(); }
  void Update() override {
    t_ += time().deltaTime();
    // Counts down from kHopTime and stops at zero, where the hop formula below gives no height.
    hop_ = std::max(0.0f, hop_ - time().deltaTime());
    // A parabola over the remaining time: it is 0 at both ends and 1 halfway, so the jump starts
    // and lands without a jerk. With 0.25 s left it is 4 * 0.25 * 0.25 / 0.25 = 1, times 1.2 units
    // of height.
    float hopHeight = 4.0f * hop_ * (kHopTime - hop_) / (kHopTime * kHopTime) * 1.2f;
    float bob = std::sin(t_ * 6.2831853f / period) * height;
    gameObject().SetLocalPosition(rest_ + Vec2{0.0f, bob + hopHeight});
    // The angle is added up frame by frame, so a new spinSpeed changes the rate without making the
    // picture jump to another angle.
    gameObject().SetLocalRotation(gameObject().localRotation() + spinSpeed * time().deltaTime());
  }
  // A call in mid-jump starts the jump again from the resting height, as the formula gives 0 at
  // the full kHopTime.
  void Hop() { hop_ = kHopTime; }

 private:
  static constexpr float kHopTime = 0.5f;
  Vec2 rest_;
  float t_ = 0.0f;
  float hop_ = 0.0f;
};

// Drifts sideways and comes back in from the other edge.
class DemoDrift : public Component {
 public:
  float speed = 0.3f;
  float wrapAt = 12.0f;
  void Update() override {
    Vec2 p = gameObject().localPosition();
    p.x += speed * time().deltaTime();
    // Only the right edge is tested, so the wrap needs a positive speed: past 12.0 the object
    // reappears at -12.0.
    if (p.x > wrapAt) p.x = -wrapAt;
    gameObject().SetLocalPosition(p);
  }
};

// Throws a small puff of sprinkles every second and reports it to the trace.
class DemoSprinkles : public Component {
 public:
  Ref<ParticleSystem> particles;
  void Start() override { StartSequence(Puffs()); }

 private:
  Sequence Puffs() {
    // The wait hands control back to the engine on each round; without it the loop would never
    // return. The first puff therefore comes one second after the start.
    for (;;) {
      co_await WaitSeconds{1.0f};
      if (particles) particles->Emit(6);
      // The count goes up and is traced even when there is no particle system to emit from.
      world().trace().Emit("demo-spark", {{"count", ++puffs_}});
    }
  }
  int puffs_ = 0;
};

ObjectRef SpriteObject(World& world, const char* name, const char* picture, Vec2 at, int order, Vec2 scale = {1, 1}) {
  ObjectRef o = world.CreateObject(name);
  o->SetLocalPosition(at);
  o->SetLocalScale(scale);
  auto s = o->AddComponent<Sprite>();
  s->picture = picture;
  s->sortingOrder = order;
  return o;
}

using kit::Label;
using kit::UiObject;

// Rounds instead of cutting off, so a product that lands just below 35 still reads 35%.
std::string SpinLabel(float value) { return "Spin " + std::to_string(static_cast<int>(std::lround(value * 100))) + "%"; }

}  // namespace

// The listeners at the end capture handles to the doughnut, the ninja ball and the labels, so
// those have to be created before the button and slider are wired up.
void BuildDemoScene(World& world) {
  ObjectRef cam = world.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x86D3F7);

  // Back to front: far hill, clouds, near hill, ground, then the characters.
  auto far = SpriteObject(world, "Far Hill", "demo/hill", {-6.5f, -1.6f}, -30, {0.9f, 0.9f});
  far->GetComponent<Sprite>()->color = Color::Hex(0xA9CDEB);
  far->GetComponent<Sprite>()->flipX = true;
  auto cloudA = SpriteObject(world, "Cloud", "demo/cloud", {-6.2f, 1.9f}, -20);
  cloudA->AddComponent<DemoDrift>()->speed = 0.25f;
  auto cloudB = SpriteObject(world, "Cloud", "demo/cloud", {6.4f, 2.6f}, -20, {0.7f, 0.7f});
  cloudB->AddComponent<DemoDrift>()->speed = 0.15f;
  SpriteObject(world, "Hill", "demo/hill", {3.6f, -2.3f}, -10);
  SpriteObject(world, "Ground", "demo/ground", {-4.8f, -4.6f}, 0);
  SpriteObject(world, "Ground", "demo/ground", {4.8f, -4.6f}, 0);

  auto ninja = SpriteObject(world, "Ninja Ball", "demo/ninja_ball", {-4.2f, -2.2f}, 10);
  auto ninjaBob = ninja->AddComponent<DemoBob>();
  ninjaBob->height = 0.12f;
  // 126 degrees per second, the same 0.35 that the slider and its label start with further down;
  // change all three together.
  ninjaBob->spinSpeed = 0.35f * 360.0f;
  // Zadoziz himself, running on the spot from his animation set.
  auto runner = SpriteObject(world, "Zadoziz", "zadoziz/run_0", {0.0f, -2.85f}, 10);
  runner->AddComponent<Animator>()->SetSet("zadoziz/plain");

  auto donut = SpriteObject(world, "Donut", "demo/donut", {4.2f, -2.6f}, 10);
  auto donutBob = donut->AddComponent<DemoBob>();
  donutBob->period = 2.2f;
  auto sprinkles = donut->AddComponent<ParticleSystem>();
  sprinkles->picture = "demo/sparkle";
  sprinkles->loop = true;
  sprinkles->duration = 2.0f;
  // With no steady rate, the sprinkles come from the burst below and from the Emit calls of
  // DemoSprinkles and the button.
  sprinkles->emissionRate = 0.0f;
  sprinkles->bursts = {{0.0f, 30}};
  sprinkles->startLifetime = {1.0f, 1.6f};
  sprinkles->startSpeed = {3.0f, 6.0f};
  sprinkles->startSize = {0.35f, 0.6f};
  sprinkles->endSizeFactor = 0.3f;
  sprinkles->startRotation = {0.0f, 90.0f};
  sprinkles->angularVelocity = {-180.0f, 180.0f};
  sprinkles->spreadAngle = 110.0f;
  sprinkles->gravity = {0.0f, -9.0f};
  // Sprinkles already in flight stay on their own path instead of bobbing along with the doughnut.
  sprinkles->simulationSpace = SimulationSpace::World;
  sprinkles->sortingOrder = 20;
  sprinkles->endColor = {1.0f, 1.0f, 1.0f, 0.0f};
  donut->AddComponent<DemoSprinkles>()->particles = sprinkles;

  // Interface.
  ObjectRef canvasObject = world.CreateObject("Canvas");
  canvasObject->AddComponent<Canvas>();

  ObjectRef title = UiObject(world, "Title", canvasObject, {0.5f, 1.0f}, {0.0f, -130.0f}, {1800.0f, 160.0f});
  Label(title, "Zadoziz · Задозиз · ザドジズ", 104.0f)->color = Color::Hex(0xFFF3D6);

  // The button: each click throws sprinkles, makes the doughnut hop and counts.
  ObjectRef buttonObject = UiObject(world, "Sprinkle Button", canvasObject, {1.0f, 0.0f}, {-300.0f, 150.0f}, {420.0f, 130.0f});
  auto buttonImage = buttonObject->AddComponent<UiImage>();
  buttonImage->picture = "demo/button";
  auto button = buttonObject->AddComponent<Button>();
  ObjectRef buttonLabel = world.CreateObject("Label", buttonObject);
  buttonLabel->AddComponent<RectTransform>()->StretchToParent();
  Label(buttonLabel, "Sprinkles!", 56.0f);

  ObjectRef counterObject = UiObject(world, "Click Count", canvasObject, {1.0f, 0.0f}, {-300.0f, 270.0f}, {520.0f, 70.0f});
  auto counter = Label(counterObject, "Clicks: 0", 44.0f);
  counter->color = Color::Hex(0xFFFFFF);

  // The counter lives on the heap because the listener outlasts this function, and copies of the
  // listener then share one count.
  auto clicks = std::make_shared<int>(0);
  // The handles are tested on each click because their objects may be gone by then. The world is
  // held by plain pointer, so it has to outlive the button.
  button->onClick.AddListener([sprinkles, donutBob, counter, clicks, w = &world] {
    ++*clicks;
    if (sprinkles) sprinkles->Emit(40);
    if (donutBob) donutBob->Hop();
    if (counter) counter->text = "Clicks: " + std::to_string(*clicks);
    w->trace().Emit("demo-click", {{"count", *clicks}});
  });

  // The slider sets how fast the ninja ball turns.
  ObjectRef sliderObject = UiObject(world, "Spin Slider", canvasObject, {0.0f, 0.0f}, {420.0f, 130.0f}, {600.0f, 60.0f});
  auto track = sliderObject->AddComponent<UiImage>();
  track->picture = "demo/bar";
  track->color = Color::Hex(0x3B2A4A);
  ObjectRef fillObject = world.CreateObject("Fill", sliderObject);
  auto fillRt = fillObject->AddComponent<RectTransform>();
  fillRt->StretchToParent();
  // On a stretched rectangle the size is relative to the parent, so the 600 by 60 track gets a
  // fill of 584 by 44 and shows as a border.
  fillRt->SetSizeDelta({-16.0f, -16.0f});
  auto fill = fillObject->AddComponent<UiImage>();
  fill->picture = "demo/bar";
  fill->color = Color::Hex(0x57D9FF);
  // The fill lies over the track and must not catch the pointer in its place.
  fill->raycastTarget = false;
  auto slider = sliderObject->AddComponent<Slider>();
  slider->fillImage = fill;

  ObjectRef sliderLabelObject = UiObject(world, "Spin Label", canvasObject, {0.0f, 0.0f}, {420.0f, 215.0f}, {600.0f, 70.0f});
  auto sliderLabel = Label(sliderLabelObject, SpinLabel(0.35f), 44.0f);
  // The slider's value is a fraction of one full turn per second: 0.5 gives 180 degrees per second
  // and the text "Spin 50%".
  slider->onValueChanged.AddListener([ninjaBob, sliderLabel](float v) {
    if (ninjaBob) ninjaBob->spinSpeed = v * 360.0f;
    if (sliderLabel) sliderLabel->text = SpinLabel(v);
  });
  // The ball and the label already hold 0.35, so the listener need not run for the starting value.
  slider->SetValueWithoutNotify(0.35f);
}

}  // namespace zz
