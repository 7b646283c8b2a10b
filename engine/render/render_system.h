#pragma once
// The world's draw pass: after the late calls it turns the main camera's view of the sprites and
// particles, then every canvas, into a DrawList. It draws nothing itself; presenters replay the list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/picture_library.h"
#include "engine/scene/game_object.h"
#include "engine/scene/system.h"

namespace zz {

class World;
class TextEngine;
class Sprite;

struct RenderSettings {
  // Where rasterised pictures are kept between runs; empty: no disk cache.
  std::string cacheDir;
};

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(World& world, RenderSettings settings = {});
  ~RenderSystem() override;

  void Draw(World& world) override;
  // Resolves the picture names of every sprite, particle system and UI image of the new scene, shown
  // or hidden, and looks up the frames of its animators, so that a panel, sprite or animation frame
  // that shows up mid-level looks nothing up in the frame it does. Each sprite, image and frame also
  // names the size it will be drawn at (PictureLibrary::Expect), so its first raster is made at it.
  void SceneLoaded(World& world, int buildIndex) override;
  // Fills a list from the world as it stands (Draw does this into drawList()).
  void BuildDrawList(World& world, DrawList& out);

  const DrawList& drawList() const { return drawList_; }
  PictureLibrary& pictures() { return pictures_; }
  // Fonts, opened on first use.
  TextEngine& text();

  // The pose an object is drawn at. Physics fills this to draw bodies between steps (interpolated);
  // returning false draws the object's own pose.
  std::function<bool(const GameObject& object, Pose& pose)> drawPose;

 private:
  struct WorldEntry;
  Pose PoseOf(const GameObject& o) const;
  // Logical pixels per picture pixel a sprite is drawn at at its scale now; 0 when stretched.
  static float SpriteScale(const Sprite& sprite, float unitPixels);
  static bool Shown(const Sprite& sprite);
  std::vector<WorldEntry> entries_;  // kept between frames
  Log& log_;
  PictureLibrary pictures_;
  std::unique_ptr<TextEngine> text_;
  DrawList drawList_;
  int sceneFrame_ = 0;  // draw lists built since the scene loaded
  std::vector<ObjectRef> walk_;  // objects still to look at while resolving a scene's pictures
  std::vector<PictureId> frames_;  // the pictures of one object's animations
};

}  // namespace zz
