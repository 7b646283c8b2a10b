#pragma once
// Something a canvas draws: an image or a text on a RectTransform of the same object.
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

class RectTransform;

// What a graphic needs to add itself to a frame's draw list.
struct UiDrawContext {
  PictureLibrary& pictures;
  DrawList& list;
  float screenHeight;
  // Logical screen (y up) to draw-list space (y down).
  Vec2 ToDrawSpace(Vec2 screen) const { return {screen.x, screenHeight - screen.y}; }
};

inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class UiGraphic : public Component {
 public:
  Color color = Color::White();
  // Hit by pointers (and so blocks what lies below), even when fully transparent.
  bool raycastTarget = true;
  SpriteMaterial material = SpriteMaterial::Default;
  // Multiplied into the colour when drawn; a button's colour transition sets it.
  Color transitionTint = Color::White();

  Color DrawColor() const { return Multiply(color, transitionTint); }
  // The layout of this object, or null when it has none (then nothing is drawn).
  RectTransform* rectTransform() const;

  virtual void AppendDrawItems(UiDrawContext& context) const = 0;
  // Looks up the pictures it names ahead of drawing (a scene's graphics, shown or not, when it loads).
  virtual void ResolvePictures(PictureLibrary& /*pictures*/) const {}
};

}  // namespace zz
