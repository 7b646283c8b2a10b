#pragma once
// An orthographic camera at its object's position. The screen is the logical screen (world.screen()),
// in pixels with the origin bottom-left and y up, as input reports touches.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

struct Screen;

class Camera : public Component {
 public:
  // Half the view height in world units: 5.4 shows 10.8 units, so 100 pixels make a unit at 1080p.
  float orthographicSize = 5.4f;
  Color backgroundColor = Color::Hex(0x7EC8F0);

  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  // World units per logical pixel, and its inverse.
  float PixelSize() const;
  float PixelsPerUnit() const;
  // Width and height of the view in world units.
  Vec2 ViewSize() const;

  // The camera the game draws with: the first tagged "MainCamera", else the first camera; empty if none.
  static Ref<Camera> Main(World& world);

  // The conversions for any camera pose, for code that has no Camera component.
  static Vec2 WorldToScreen(Vec2 world, Vec2 cameraPosition, float orthographicSize, Vec2 screenSize);
  static Vec2 ScreenToWorld(Vec2 screen, Vec2 cameraPosition, float orthographicSize, Vec2 screenSize);

  // Live cameras register with the world, so Main reads a short list.
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 ScreenSize() const;
};

}  // namespace zz
