/*
 * Builds two nested objects: an outer rig that does the following and, as its child, a lens that
 * holds the camera and its shake, so the two movements add up without overwriting each other. The
 * level gives only the look that picks the sky colour. The countdown and revive screen are read
 * from the run once, here, so they have to be set on it before the call.
 */
#include "scenes/camera_rig.h"

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/camera/camera_shake.h"
#include "game/run/game_manager.h"
#include "game/camera/main_camera.h"

namespace zz {

namespace {

Color SkyColour(const std::string& look) {
  if (look == "water" || look == "grey-water") return Color::Hex(0x7FC8E8);
  if (look == "underwater") return Color::Hex(0x1D4E89);
  if (look == "canyon" || look == "grey-canyon") return Color::Hex(0xF2B872);
  if (look == "clouds") return Color::Hex(0xBFE6FF);
  if (look == "tower") return Color::Hex(0x3A2156);
  if (look == "noodle") return Color::Hex(0xFFE6A8);
  // Any look not listed above ends up with this orange sky.
  return Color::Hex(0xF59E6B);
}

}  // namespace

void BuildCameraRig(World& world, const LevelInfo& level, GameManager& run) {
  ObjectRef rig = world.CreateObject("Camera Rig");
  rig->SetTag("MainCamera");
  rig->SetLocalPosition({-1.6f, 0.8f});  // where the pan-in starts
  auto follow = rig->AddComponent<MainCamera>();
  follow->ogPosition = {0.0f, 0.0f};
  follow->restHeight = 0.0f;
  follow->offsetVector = {0.0f, 2.3f};  // a standing player's centre sits 2.3 below the view's centre
  follow->moveSpeed = 6.0f;
  follow->maxY = 1.2f;  // keeps the running ground in view at the top of a jump
  follow->minYRange = {0.0f, 0.0f};
  follow->countdown = run.countdown;
  // Without a revive screen the rig gets an empty reference instead of a call through a null one.
  follow->reviveScreen = run.reviveScreen ? run.reviveScreen->object() : ObjectRef{};

  ObjectRef lens = world.CreateObject("Camera", rig);
  lens->AddComponent<Camera>()->backgroundColor = SkyColour(level.look);
  auto shake = lens->AddComponent<CameraShake>();
  shake->countdown = run.countdown;
  shake->maxOffset = 0.35f;
}

}  // namespace zz
