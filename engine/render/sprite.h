#pragma once
// A picture drawn in the world at its object's pose.
#include <string>

#include "engine/render/picture_library.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace zz {

enum class SpriteMaterial {
  Default,
  White,  // solid fill in the sprite's colour, from the picture's silhouette
};

class Sprite : public Component {
 public:
  // Picture name: a path under assets/sprites/ without extension, e.g. "zadoziz/run_0". Empty draws nothing.
  std::string picture;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  // Drawing order: by layer, then by order within the layer, then by creation.
  int sortingLayer = 0;
  int sortingOrder = 0;
  SpriteMaterial material = SpriteMaterial::Default;
  // A hidden sprite keeps its state but is not drawn.
  bool visible = true;
  // World units per picture pixel at scale 1 (100 pixels make one unit).
  float pixelsPerUnit = 100.0f;
  // The point of the picture at the object's position, as shares of its size (0,0 lower-left).
  Vec2 pivot{0.5f, 0.5f};

  // The draw pass's look-up of `picture`, kept between frames.
  PictureHandle pictureHandle;
};

}  // namespace zz
