#pragma once
// The size a window really has on the desktop, as its window system reports it. SDL keeps its own
// idea of the size, which goes wrong when a desktop refuses full screen: SDL then believes the window
// covers the display while it stays as it was. Only X11 is asked (through libX11, loaded when first
// needed); elsewhere, and when the library is missing, there is no answer.
#include <optional>
#include <utility>

struct SDL_Window;

namespace zz {

class NativeWindowSize {
 public:
  NativeWindowSize() = default;
  NativeWindowSize(const NativeWindowSize&) = delete;
  NativeWindowSize& operator=(const NativeWindowSize&) = delete;
  ~NativeWindowSize();

  std::optional<std::pair<int, int>> Of(SDL_Window* window);

 private:
  void* library_ = nullptr;
  void* getAttributes_ = nullptr;  // XGetWindowAttributes
  bool tried_ = false;
};

}  // namespace zz
