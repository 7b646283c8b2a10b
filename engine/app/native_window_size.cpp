/*
 * Asks the X server, through libX11, how large a window really is. The library is loaded at the
 * first call for an X11 window, kept for later calls and unloaded with the object. A step that
 * fails gives no answer.
 */
#include "engine/app/native_window_size.h"

#include <SDL.h>

#if defined(__linux__) && !defined(SDL_VIDEO_DRIVER_X11)
#define SDL_VIDEO_DRIVER_X11 1  // the X11 part of SDL_syswm.h; the library itself is loaded at run time
#endif
#include <SDL_syswm.h>

namespace zz {

NativeWindowSize::~NativeWindowSize() {
  if (library_) SDL_UnloadObject(library_);
}

std::optional<std::pair<int, int>> NativeWindowSize::Of(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!window) return std::nullopt;
  SDL_SysWMinfo info;
  // SDL needs the version filled in before the call below.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  if (!tried_) {
    // Set before loading, so a missing library is looked for once per object.
    tried_ = true;
    library_ = SDL_LoadObject("libX11.so.6");
    if (library_) getAttributes_ = SDL_LoadFunction(library_, "XGetWindowAttributes");
  }
  if (!getAttributes_) return std::nullopt;
  using GetAttributes = int (*)(Display*, Window, XWindowAttributes*);
  XWindowAttributes attributes{};
  if (!reinterpret_cast<GetAttributes>(getAttributes_)(info.info.x11.display, info.info.x11.window, &attributes))
    return std::nullopt;
  return std::make_pair(attributes.width, attributes.height);
#else
  (void)window;
  return std::nullopt;
#endif
}

}  // namespace zz
