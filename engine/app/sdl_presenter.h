#pragma once
// The desktop presenter on SDL2: a resizable HiDPI window with the logical 1920x1080 screen
// letterboxed in it, input from mouse, touch, keyboard and game controllers, a 60 fps cap, and
// screenshots through the software renderer. Windowless, it only makes screenshots (headless runs).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/native_window_size.h"
#include "engine/app/presenter.h"
#include "engine/input/input.h"
#include "engine/render/draw_list_renderer.h"
#include "engine/render/screen_mapping.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/software_canvas.h"

namespace zz {

class RenderSystem;

class SdlPresenter : public Presenter {
 public:
  explicit SdlPresenter(bool windowless);
  ~SdlPresenter() override;

  bool Start(World& world, const AppOptions& options, std::string& error) override;
  bool PumpEvents(World& world) override;
  void Present(World& world) override;
  bool SaveScreenshot(World& world, const std::string& path, std::string& error) override;
  double WaitFrame(World& world) override;
  void Stop(World& world) override;

  const ScreenMapping& mapping() const { return mapping_; }
  bool windowless() const { return windowless_; }

  // SDL keys and controller buttons as the game's keys (Key::Unknown when not used).
  static Key KeyFromSdl(SDL_Keycode key);
  static Key KeyFromController(uint8_t button);

 private:
  void HandleEvent(World& world, const SDL_Event& e, bool& quit);
  void RefreshMapping(World& world);
  void ToggleFullscreen(World& world);
  void CheckFullscreenGranted(World& world);
  int FingerSlot(SDL_FingerID id, bool create);
  void StickAsPad(World& world, uint8_t axis, int16_t value);
  void StartControllers(World& world);

  bool windowless_;
  bool videoStarted_ = false;
  bool padsTried_ = false;
  bool padsStarted_ = false;
  // Declared in the order they are made; the destructor tears them down the other way round.
  WindowPtr window_;
  RendererPtr renderer_;
  std::unique_ptr<DrawListRenderer> drawer_;
  std::unique_ptr<SoftwareCanvas> shot_;
  std::vector<std::pair<SDL_JoystickID, ControllerPtr>> controllers_;
  std::vector<std::pair<SDL_FingerID, int>> fingers_;  // device finger -> game finger id
  std::array<int, 4> stickState_{};                   // -1, 0, +1 per left-stick direction held
  ScreenMapping mapping_;
  uint64_t lastFrame_ = 0;
  bool minimized_ = false;
  bool focused_ = true;  // the game starts focused
  NativeWindowSize nativeSize_;
  int fullscreenCheckFrames_ = 0;  // frames left for the desktop to grant a full-screen request
};

}  // namespace zz
