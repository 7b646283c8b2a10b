#pragma once
// The picture an effect tints: the object's interface image if it has one, else its sprite.
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_image.h"

namespace zz {

struct EffectTarget {
  Ref<UiImage> image;
  Ref<Sprite> sprite;

  static EffectTarget Of(const GameObject& o) { return {o.GetComponent<UiImage>(), o.GetComponent<Sprite>()}; }
  explicit operator bool() const { return image || sprite; }

  Color color() const { return image ? image->color : sprite ? sprite->color : Color::White(); }
  void SetColor(Color c) const {
    if (image)
      image->color = c;
    else if (sprite)
      sprite->color = c;
  }
  // For effects made for world pictures: the sprite wins when the object has both.
  void SetColorSpriteFirst(Color c) const {
    if (sprite)
      sprite->color = c;
    else if (image)
      image->color = c;
  }
  void SetMaterial(SpriteMaterial m) const {
    if (image)
      image->material = m;
    else if (sprite)
      sprite->material = m;
  }
};

// Triangle wave: rises from 0 to length and falls back to 0 as x grows by 2 * length.
inline float Triangle(float x, float length) {
  if (length <= 0.0f) return 0.0f;
  float period = 2.0f * length;
  float m = std::fmod(x, period);
  if (m < 0) m += period;
  return m <= length ? m : period - m;
}

}  // namespace zz
