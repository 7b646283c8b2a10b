/*
 * Moves the hub camera between named spots. SetLocation turns a name into targets, asks for a
 * music fade at some of them and tells StartMenu which button to mark or panel to toggle;
 * FixedUpdate then brings position and zoom toward the targets. The two run separately: isMoving
 * gates the position alone, while the zoom follows targetScale in every physics step.
 */
#include "game/frontend/start_camera.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/frontend/start_menu.h"

namespace zz {

void StartCamera::Start() {
  camera_ = gameObject().GetComponent<Camera>();
  if (!options) options = world().FindComponentWithTag<OptionsControl>("Options Manager");
}

float StartCamera::zoom() const { return camera_ ? camera_->orthographicSize : targetScale; }

void StartCamera::Aim(const Spot& s) {
  targetScale = s.scale;
  targetPos = s.pos;
  moveSpeed = s.speed;
}

bool StartCamera::SetLocation(const std::string& loc) {
  // Copied before targetLocation changes, because coming back from the shop's zoom-in makes the
  // fade to track 3 instant.
  const std::string previous = targetLocation;
  auto fade = [&](int track, bool instant) {
    if (options) options->SetFade(track, instant, false);
  };
  if (loc == "shop") {
    Aim(shop);
    isMoving = false;
    fade(3, previous == "shopZoomIn");
  } else if (loc == "doughjo" || loc == "vault") {
    fade(0, false);
    Aim(loc == "vault" ? vault : dojo);
    isMoving = false;
  } else if (loc == "shopZoomIn") {
    Aim(shopZoom);
    isMoving = true;
    fade(4, true);
  } else if (loc == "dividerZoomIn") {
    Aim(dividerZoom);
    isMoving = true;
  } else if (loc == "creditsZoomIn") {
    Aim(desktopZoom);
    isMoving = true;
  } else if (loc == "desktopZoomIn") {
    isMoving = true;
  } else {
    return false;
  }
  // An unknown name has returned by now, so targetLocation keeps the last accepted one.
  targetLocation = loc;
  world().trace().Emit("hub-camera", {{"location", loc}});
  if (!startMenu) return true;
  if (loc == "shop")
    startMenu->ToggleShopLocation();
  else if (loc == "doughjo")
    startMenu->ToggleDojoLocation();
  else if (loc == "vault")
    startMenu->ToggleVaultLocation();
  else if (loc == "shopZoomIn")
    startMenu->ToggleDonutShopMenu();
  else if (loc == "dividerZoomIn")
    startMenu->ToggleInventoryMenu();
  else if (loc == "creditsZoomIn")
    startMenu->ToggleCredits();
  else if (loc == "desktopZoomIn")
    startMenu->ToggleAchievementsList();
  return true;
}

void StartCamera::InstantShop() {
  SetLocation("shopZoomIn");
  // The jump skips the way to the shop; the pan that SetLocation started then runs from here to
  // the shopZoom spot.
  gameObject().SetLocalPosition(shop.pos);
}

void StartCamera::SetTargetPos(Vec2 pos, float speed, bool moves) {
  targetPos = pos;
  moveSpeed = speed;
  isMoving = moves;
}

void StartCamera::FixedUpdate() {
  const float step = time().deltaTime();
  GameObject& o = gameObject();
  if (isMoving) {
    Vec2 p = MoveTowards(o.localPosition(), targetPos, moveSpeed * step);
    if (p == targetPos) isMoving = false;
    // A target past the bounds could never be reached, so the pan ends at the edge: with bounds
    // -40 and 40, a target at x 45 stops at 40.
    if (p.x < positionBounds.x) {
      p.x = positionBounds.x;
      isMoving = false;
    } else if (p.x > positionBounds.y) {
      p.x = positionBounds.y;
      isMoving = false;
    }
    o.SetLocalPosition(p);
  }
  if (camera_) {
    float z = MoveTowards(camera_->orthographicSize, targetScale, scaleSpeed * step);
    // A targetScale outside the bounds is held at the nearer one: with bounds 2 and 8, a target of
    // 9 rests at 8.
    camera_->orthographicSize = std::clamp(z, scaleBounds.x, scaleBounds.y);
  }
}

}  // namespace zz
