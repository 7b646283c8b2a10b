#pragma once
// The pad drawn under the aiming finger: a ring, the finger point and an arrow on a pivot that turns
// to the aim. It lives while the finger is down and fades out after the release.
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/ui_image.h"

namespace zz {

class RazEveza;
class GameObject;

// Puts an element spawned under the full-screen player interface at a point of the logical screen.
// Setting its position alone is undone by the element's first layout, which centres it.
void PlaceOnScreen(GameObject& element, Vec2 screen);

class TouchPad : public Component {
 public:
  bool invisible = false;
  ObjectRef touchPoint;
  ObjectRef pivotPoint;
  ObjectRef arrow;
  ObjectRef circle;
  Ref<RazEveza> zadoziz;
  Ref<UiImage> throwImg;
  std::string shuriken = "zadoziz/kunai";
  std::string doughjutsu = "zadoziz/ball";
  bool activeTouch = false;  // not used
  float touchDecayCounter = 0.0f;  // not used
  float touchDecayTime = 0.0f;  // not used
  bool touchDone = false;
  Color touchFadeStart = Color::White();
  Color touchFadeEnd = Color::Clear();
  float touchFadeCounter = 0.0f;
  float touchFadeTime = 0.2f;
  float touchCounter = 0.0f;
  float touchTime = 0.1f;  // a finger silent this long counts as lifted

  void RotatePivot(Vec2 direction);
  void IsTouching() { touchCounter = touchTime; }
  void SetInvisible();

  void Update() override;

 private:
  void Tint(ObjectRef part, Color c);
};

}  // namespace zz
