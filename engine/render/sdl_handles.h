#pragma once
// Owning handles for SDL resources: each frees its resource exactly once.
#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace zz {

struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct SdlTextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SdlRendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SdlWindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SdlFontDeleter {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
struct SdlControllerDeleter {
  void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlFontDeleter>;
using ControllerPtr = std::unique_ptr<SDL_GameController, SdlControllerDeleter>;

// Every picture, page and text surface the renderer makes uses this layout.
inline constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// A blank surface in kPixelFormat, or empty when SDL cannot make one.
inline SurfacePtr MakeSurface(int w, int h) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPixelFormat));
}

}  // namespace zz
