#pragma once
// The hub camera: it pans and zooms toward a named location in the physics step, inside its bounds.
// The three walkable locations only set the target (the camera follows while Zadoziz walks); the
// zoom-ins move at once and open their panel.
#include <string>

#include "engine/scene/math.h"
#include "game/options/hub_camera_control.h"
#include "game/run/run_ports.h"

namespace zz {

class StartMenu;
class Camera;

class StartCamera : public HubCameraControl {
 public:
  // Zoom is the camera's half view height (its orthographic size): smaller is closer.
  struct Spot {
    float scale = 5.4f;
    Vec2 pos;
    float speed = 20.0f;
  };
  Spot shop, shopZoom, dojo, vault, dividerZoom, desktopZoom;
  Ref<StartMenu> startMenu;
  Ref<OptionsControl> options;
  Vec2 targetPos;
  float targetScale = 5.4f;
  float moveSpeed = 20.0f;
  float scaleSpeed = 6.0f;
  std::string targetLocation;
  bool isMoving = false;
  Vec2 positionBounds{-40.0f, 40.0f};  // lowest and highest x
  Vec2 scaleBounds{2.0f, 8.0f};        // smallest and largest zoom

  static constexpr float kDepth = -10.0f;  // kept for the record: a 2D camera has no depth

  // False (and nothing changes) for a name the hub does not know.
  bool SetLocation(const std::string& loc);
  void InstantShop();
  void SetTargetPos(Vec2 pos, float speed, bool moves);
  void SetTargetScale(float scale) { targetScale = scale; }
  void SetMove(bool move) { isMoving = move; }
  void SetSpeed(float speed) { moveSpeed = speed; }
  const std::string& GetTargetLocation() const { return targetLocation; }
  std::string TargetLocation() const override { return targetLocation; }
  float zoom() const;

  void Start() override;
  void FixedUpdate() override;

 private:
  void Aim(const Spot& s);
  Ref<Camera> camera_;
};

}  // namespace zz
