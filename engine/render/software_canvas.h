#pragma once
// A frame drawn by SDL's software renderer onto a plain surface: screenshots, and tests that check
// pixels. It needs no display and no video subsystem.
#include <memory>
#include <string>

#include "engine/render/draw_list_renderer.h"

namespace zz {

class SoftwareCanvas {
 public:
  SoftwareCanvas(int width, int height, Log& log);
  bool ok() const { return drawer_ != nullptr; }
  const std::string& error() const { return error_; }

  // Draws the list over the whole surface (the logical screen is the given size).
  void Render(const DrawList& list, PictureLibrary& pictures, TextEngine& text, Vec2 logicalSize);
  SDL_Surface& surface() { return *surface_; }
  // The colour at a pixel (x right, y down).
  Color PixelAt(int x, int y) const;
  bool SavePng(const std::string& path, std::string& error) const;
  DrawListRenderer& drawer() { return *drawer_; }

 private:
  // Declared in the order they must be made; destroyed the other way round.
  SurfacePtr surface_;
  RendererPtr renderer_;
  std::unique_ptr<DrawListRenderer> drawer_;
  std::string error_;
};

}  // namespace zz
