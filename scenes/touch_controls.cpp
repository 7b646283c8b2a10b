#include "scenes/touch_controls.h"

#include "engine/ui/canvas.h"
#include "game/player/screen_area.h"
#include "game/player/touch_pad.h"
#include "scenes/player_effects.h"
#include "scenes/scene_kit.h"

namespace zz {

namespace {

using namespace kit;

// Above the world and the run's progress bar, under the pause menu and the end screen.
constexpr int kPlayerUiOrder = 5;
constexpr float kPadSize = 220.0f;
constexpr float kPointSize = 72.0f;
constexpr float kIconSize = 64.0f;
constexpr Vec2 kArrowSize{160.0f, 60.0f};
constexpr float kArrowGap = 70.0f;  // from the pad's centre to the arrow's tail
constexpr Color kAreaTint{1.0f, 1.0f, 1.0f, 0.12f};

void ScreenHalf(World& world, ObjectRef parent, const char* name, float xPerc) {
  ObjectRef o = world.CreateObject(name, parent);
  o->AddComponent<RectTransform>();
  Image(o, "ui/white", kAreaTint)->raycastTarget = false;
  auto area = o->AddComponent<ScreenArea>();
  area->xPosPerc = xPerc;
  area->yPosPerc = 0.5f;
  area->widthPerc = 0.5f;
  area->heightPerc = 1.0f;
  o->SetActive(false);  // shown by the tutorial
}

}  // namespace

Prefab TouchPadTemplate() {
  Prefab p;
  p.name = "Touch Pad";
  p.build = [](GameObject& o) {
    World& w = o.world();
    ObjectRef root = o.self();
    o.AddComponent<RectTransform>()->SetSizeDelta({kPadSize, kPadSize});
    auto pad = o.AddComponent<TouchPad>();

    ObjectRef ring = UiObject(w, "Circle", root, {0.5f, 0.5f}, {}, {kPadSize, kPadSize});
    Image(ring, "ui/touchpad_ring")->raycastTarget = false;
    ObjectRef icon = UiObject(w, "Icon", root, {0.5f, 0.5f}, {}, {kIconSize, kIconSize});
    pad->throwImg = Image(icon, "ui/touchpad_shuriken");
    pad->throwImg->raycastTarget = false;
    pad->shuriken = "ui/touchpad_shuriken";
    pad->doughjutsu = "ui/touchpad_doughjutsu";
    // The pivot turns the arrow about the pad's centre; the arrow's tail starts a little way out.
    ObjectRef pivot = UiObject(w, "Pivot", root, {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    ObjectRef arrow = UiObject(w, "Arrow", pivot, {0.5f, 0.5f}, {kArrowGap + kArrowSize.x * 0.5f, 0.0f}, kArrowSize);
    Image(arrow, "ui/touchpad_arrow")->raycastTarget = false;
    ObjectRef point = UiObject(w, "Touch Point", root, {0.5f, 0.5f}, {}, {kPointSize, kPointSize});
    Image(point, "ui/touchpad_point")->raycastTarget = false;

    pad->circle = ring;
    pad->pivotPoint = pivot;
    pad->arrow = arrow;
    pad->touchPoint = point;
    pad->touchFadeStart = Color::White();
    pad->touchFadeEnd = Color::Clear();
    pad->touchFadeTime = 0.25f;
    pad->touchTime = 0.15f;
  };
  return p;
}

TouchControls BuildTouchControls(World& world) {
  TouchControls c;
  world.Build([&] {
    c.playerUI = world.CreateObject("Player UI");
    // The body of a death and the boss endings hide the run's controls by this tag.
    c.playerUI->SetTag("GameControls");
    c.playerUI->AddComponent<Canvas>()->sortOrder = kPlayerUiOrder;
    c.playerUI->AddComponent<RectTransform>();
    ScreenHalf(world, c.playerUI, "Jump Area", 0.25f);
    ScreenHalf(world, c.playerUI, "Throw Area", 0.75f);
  });
  c.touchPad = TouchPadTemplate();
  c.firstJumpImg = effects::JumpIndicator("First Jump", "ui/jump_first");
  c.secondJumpImg = effects::JumpIndicator("Second Jump", "ui/jump_second");
  c.noJumpImg = effects::JumpIndicator("No Jump", "ui/jump_none");
  c.teleJumpImg = effects::JumpIndicator("Teleport Jump", "ui/jump_tele");
  return c;
}

}  // namespace zz
