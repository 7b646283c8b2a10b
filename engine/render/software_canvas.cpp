/*
 * Draws a draw list into a surface in memory and reads the result back as single colours or a PNG
 * file. The constructor makes surface, renderer and drawer in turn, each built on the one before,
 * and stops at the first failure with error_ set; a non-null drawer_ therefore means that all
 * three exist.
 */
#include "engine/render/software_canvas.h"

#include <SDL_image.h>

namespace zz {

SoftwareCanvas::SoftwareCanvas(int width, int height, Log& log) {
  surface_ = MakeSurface(width, height);
  if (!surface_) {
    error_ = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
             " surface: " + SDL_GetError();
    return;
  }
  renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) {
    error_ = std::string("cannot make the software renderer: ") + SDL_GetError();
    return;
  }
  drawer_ = std::make_unique<DrawListRenderer>(renderer_.get(), log);
  // A screenshot is one frame: every picture gets a raster of the size it is shown at.
  drawer_->exactRasterFrames = 0;
}

void SoftwareCanvas::Render(const DrawList& list, PictureLibrary& pictures, TextEngine& text, Vec2 logicalSize) {
  if (!drawer_) return;
  Viewport full{0.0f, 0.0f, static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
  drawer_->Render(list, pictures, text, full, logicalSize);
  // SDL may queue draw commands; the flush puts them into the surface before PixelAt or SavePng
  // reads it.
  SDL_RenderFlush(renderer_.get());
}

Color SoftwareCanvas::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
  // Rows lie pitch bytes apart, which can be more than w * 4: with a pitch of 400, pixel (3, 2)
  // starts at byte 812.
  Uint32 px = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4);
  Uint8 r, g, b, a;
  SDL_GetRGBA(px, surface_->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool SoftwareCanvas::SavePng(const std::string& path, std::string& error) const {
  if (!surface_) {
    error = error_;
    return false;
  }
  if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace zz
