/*
 * Runs the game in an SDL2 window: Start opens video, window and renderer, then for each frame
 * PumpEvents turns SDL events into queued world input, Present draws the world's draw list, and
 * WaitFrame paces the loop and reports the frame time. The shared mapping_ ties input to drawing,
 * since it both places the picture and turns mouse and finger positions into logical ones, so it
 * is refreshed whenever the window may have changed. Start must come first. In windowless mode
 * Start opens no SDL subsystem, and events and drawing are skipped.
 */
#include "engine/app/sdl_presenter.h"

#include "engine/app/physics_draw_pose.h"
#include "engine/audio/audio_system.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/render/render_system.h"
#include "engine/render/text_engine.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_event_system.h"

namespace zz {

namespace {

constexpr Uint32 kVideoSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr int16_t kStickPress = 16000;    // past this a stick counts as a d-pad press
constexpr int16_t kStickRelease = 8000;   // and back under this as released
constexpr int kFullscreenGrace = 30;      // frames a desktop has to grant full screen

// F11 or Alt+Enter, pressed (not repeated).
bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
  SDL_Keycode k = key.keysym.sym;
  return !key.repeat && (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT)));
}

// A 16:9 window that fits comfortably on the first display.
std::pair<int, int> DefaultWindowSize() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // The tighter of the two limits wins: a usable area of 1920x1040 allows a height of 884 by
    // height and 918 by width, so the window becomes 1571x884.
    int h = std::min(static_cast<int>(usable.h * 0.85), static_cast<int>(usable.w * 0.85 * 9 / 16));
    h = std::clamp(h, 360, 1080);
    return {h * 16 / 9, h};
  }
  return {1280, 720};
}

std::string RenderCacheDir(const AppOptions& options) {
  // An explicit data folder (tests, portable installs) keeps its cache beside the progress.
  if (!options.dataDir.empty()) return options.dataDir + "/cache";
  return PictureLibrary::DefaultCacheDir();
}

}  // namespace

SdlPresenter::SdlPresenter(bool windowless) : windowless_(windowless) {}

SdlPresenter::~SdlPresenter() {
  // Textures before their renderers, renderers before the window, all before the subsystem goes.
  shot_.reset();
  drawer_.reset();
  renderer_.reset();
  window_.reset();
  // Controllers must be closed while their subsystem is still running. Each subsystem is quit only
  // if this presenter started it, which also covers a Start that failed halfway.
  controllers_.clear();
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (videoStarted_) SDL_QuitSubSystem(kVideoSubsystems);
}

Key SdlPresenter::KeyFromSdl(SDL_Keycode k) {
  // SDL's letter and digit keycodes are consecutive ASCII values, so an offset is enough: 'c'
  // gives Key::A + 2. This relies on Key keeping its letters, and its digits, in the same unbroken
  // order.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
  switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_F11: return Key::F11;
    default: return Key::Unknown;
  }
}

Key SdlPresenter::KeyFromController(uint8_t button) {
  switch (static_cast<SDL_GameControllerButton>(button)) {
    case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B: return Key::PadB;
    case SDL_CONTROLLER_BUTTON_X: return Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y: return Key::PadY;
    case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
    case SDL_CONTROLLER_BUTTON_BACK: return Key::PadBack;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDown;
    default: return Key::Unknown;
  }
}

bool SdlPresenter::Start(World& world, const AppOptions& options, std::string& error) {
  // A render system that is already in the world is kept with its own settings; only its drawPose
  // hook is set here.
  if (!world.GetSystem<RenderSystem>()) world.AddSystem<RenderSystem>(world, RenderSettings{RenderCacheDir(options)});
  world.GetSystem<RenderSystem>()->drawPose = PhysicsDrawPose;
  UiEventSystem& events = EnsureUiEventSystem(world);
  // The first WaitFrame measures from here.
  lastFrame_ = SDL_GetPerformanceCounter();
  if (windowless_) {
    // With no window, the window, output and logical sizes are all the same, so the mapping
    // changes nothing.
    mapping_.Update(world.screen().size(), world.screen().size(), world.screen().size());
    return true;
  }

  // Touch and mouse stay apart: a finger is never also reported as the mouse, nor the mouse as a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The Android back button then arrives as a key, SDLK_AC_BACK, which KeyFromSdl turns into
  // Key::Back.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(kVideoSubsystems) != 0) {
    error = std::string("no display for a window (") + SDL_GetError() + "); --headless runs without one";
    return false;
  }
  // Set before the window is made, so the destructor still shuts video down if a later step fails.
  videoStarted_ = true;

  auto [w, h] = options.size ? *options.size : DefaultWindowSize();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // When both options are given, windowed wins.
  if (options.fullscreen && !options.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow("Zadoziz", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
  if (!window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), 320, 180);
  // Tries the best renderer first, then one without vsync, then software. Losing vsync does not
  // unleash the frame rate, because WaitFrame does its own waiting.
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0)
    world.log().Info(std::string("renderer: ") + info.name + ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ""));
  drawer_ = std::make_unique<DrawListRenderer>(renderer_.get(), world.log());
  drawer_->textsAside = true;  // a window's new glyphs are made on a thread, off its frames
  events.trackMouseHover = true;
  // Sound needs a device; without one the game plays on silently with the same source states.
  if (!AudioSystem::Get(world).OpenDevice()) world.log().Warning("no audio device: playing without sound");
  RefreshMapping(world);
  return true;
}

void SdlPresenter::RefreshMapping(World& world) {
  if (!window_ || !renderer_) return;
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  // Window size is in the units of mouse events, output size in pixels to draw. On a HiDPI display
  // they differ, for example 1280x720 against 2560x1440. If the output size cannot be read, they
  // are taken as equal.
  if (SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh) != 0) ow = ww, oh = wh;
  mapping_.Update({static_cast<float>(ww), static_cast<float>(wh)}, {static_cast<float>(ow), static_cast<float>(oh)},
                  world.screen().size());
}

void SdlPresenter::ToggleFullscreen(World& world) {
  if (!window_) return;
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the plain full-screen bit too, so a non-zero result
  // covers both kinds of full screen.
  bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // A desktop may take a moment to grant full screen, or refuse it without a word.
  fullscreenCheckFrames_ = full ? 0 : kFullscreenGrace;
  RefreshMapping(world);
}

// SDL takes a full-screen request as granted. Where the window stays as it was, SDL would draw and
// map input for the whole display into the small window (a cropped, enlarged picture with clicks
// landing off it): go back to the window, at the size it really has.
void SdlPresenter::CheckFullscreenGranted(World& world) {
  if (fullscreenCheckFrames_ <= 0 || !window_) return;
  // What the window system reports, to compare with the size SDL believes in. It is empty when
  // there is no way to ask, and then the check ends.
  std::optional<std::pair<int, int>> real = nativeSize_.Of(window_.get());
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  if (!real || *real == std::make_pair(ww, wh)) {
    fullscreenCheckFrames_ = 0;  // granted, or nothing to ask
    return;
  }
  // Present calls this once a frame, so the sizes must disagree on 30 frames in a row, about half
  // a second at 60 fps, before the request is given up.
  if (--fullscreenCheckFrames_ > 0) return;
  world.log().Warning("the desktop did not grant full screen; staying in the window");
  SDL_SetWindowFullscreen(window_.get(), 0);
  // The size is set after leaving full screen, so that it applies to the ordinary window.
  SDL_SetWindowSize(window_.get(), real->first, real->second);
  RefreshMapping(world);
}

// Only a finger going down may claim a slot. A move or lift from an unknown finger gets -1, and
// HandleEvent drops it; this happens to fingers still on the glass after a focus loss has cleared
// the list.
int SdlPresenter::FingerSlot(SDL_FingerID id, bool create) {
  for (const auto& [device, slot] : fingers_)
    if (device == id) return slot;
  if (!create) return -1;
  // The lowest id no finger holds, so the first finger on the glass is finger 0 as on a phone.
  int slot = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [slot](const auto& f) { return f.second == slot; })) ++slot;
  // Slots are reused but never shifted: if fingers 0 and 1 are down and 0 lifts, the other stays 1
  // and the next new finger becomes 0.
  fingers_.emplace_back(id, slot);
  return slot;
}

// Turns the left stick into d-pad keys, with a gap between the press and release limits so a stick
// resting near one limit does not flicker. A value of 17000 presses right, falling to 12000 keeps
// it held, and 7000 releases it.
void SdlPresenter::StickAsPad(World& world, uint8_t axis, int16_t value) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
  int& state = stickState_[horizontal ? 0 : 1];
  // Values between the two limits match no branch below and leave the direction as it was.
  int next = state;
  if (value > kStickPress) next = 1;
  else if (value < -kStickPress) next = -1;
  else if (std::abs(static_cast<int>(value)) < kStickRelease) next = 0;
  if (next == state) return;
  Key negative = horizontal ? Key::PadLeft : Key::PadUp;  // SDL's y axis points down
  Key positive = horizontal ? Key::PadRight : Key::PadDown;
  // The old direction is released before the new one is pressed, so a stick flung straight from
  // left to right never holds both keys.
  if (state < 0) world.input().QueueKey(negative, false);
  if (state > 0) world.input().QueueKey(positive, false);
  if (next < 0) world.input().QueueKey(negative, true);
  if (next > 0) world.input().QueueKey(positive, true);
  state = next;
}

void SdlPresenter::HandleEvent(World& world, const SDL_Event& e, bool& quit) {
  Input& in = world.input();
  // During a replay, input events end here, and full screen is the one thing a key can still do.
  // Other events go on to the switch below, where Send itself holds back focus and pause changes.
  if (ignoreLiveInput) {
    switch (e.type) {
      case SDL_KEYDOWN:
        if (IsFullscreenKey(e.key)) ToggleFullscreen(world);
        return;
      case SDL_KEYUP: case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP:
      case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP: case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: case SDL_CONTROLLERAXISMOTION:
        return;
      default: break;
    }
  }
  switch (e.type) {
    case SDL_QUIT: quit = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: RefreshMapping(world); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Key and button releases may go to another window once focus is gone, so everything
          // held is let go now.
          in.QueueReleaseAll();
          fingers_.clear();
          if (focused_) Send(world, {AppEvent::Kind::Focus, false});
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // The window gets focus when it first opens; only a return after a loss is news to the game
          // (a level pauses on every focus change).
          if (!focused_) Send(world, {AppEvent::Kind::Focus, true});
          focused_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          // The flag makes a pause go out once per minimizing, and its end only after a real one;
          // a maximized window counts as brought back too.
          if (!minimized_) Send(world, {AppEvent::Kind::Pause, true});
          minimized_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (minimized_) Send(world, {AppEvent::Kind::Pause, false});
          minimized_ = false;
          RefreshMapping(world);
          break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: Send(world, {AppEvent::Kind::Pause, true}); break;
    case SDL_APP_DIDENTERFOREGROUND: Send(world, {AppEvent::Kind::Pause, false}); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      SDL_Keycode k = e.key.keysym.sym;
      if (down && IsFullscreenKey(e.key)) ToggleFullscreen(world);
      Key key = KeyFromSdl(k);
      // Held keys repeat in SDL but are queued once. The full-screen keys also reach the game, as
      // Key::F11 or Key::Enter.
      if (key != Key::Unknown && !e.key.repeat) in.QueueKey(key, down);
      break;
    }
    case SDL_MOUSEMOTION:
      // Mouse events that SDL makes up from touches are dropped, since the finger events already
      // report them.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      in.QueueMouseMove(mapping_.WindowToLogical({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // The game numbers buttons 0 left, 1 right, 2 middle; further buttons are ignored.
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
              : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (b < 0) break;
      Vec2 at = mapping_.WindowToLogical({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      in.QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, at);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, not in window units like the mouse,
      // hence the other conversion.
      Vec2 at = mapping_.NormalizedToLogical({e.tfinger.x, e.tfinger.y});
      int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (slot < 0) break;
      if (e.type == SDL_FINGERDOWN) {
        in.QueueTouchDown(slot, at);
      } else if (e.type == SDL_FINGERMOTION) {
        in.QueueTouchMove(slot, at);
      } else {
        in.QueueTouchUp(slot, at);
        // The slot is freed only after the lift is queued under its number.
        std::erase_if(fingers_, [&](const auto& f) { return f.first == e.tfinger.fingerId; });
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        // On "added", cdevice.which is a device index; on "removed" it is an instance id. The
        // instance id is stored here so that the removal can find its controller.
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        controllers_.emplace_back(id, ControllerPtr(c));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(controllers_, [&](const auto& c) { return c.first == e.cdevice.which; });
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Key key = KeyFromController(e.cbutton.button); key != Key::Unknown)
        in.QueueKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION: StickAsPad(world, e.caxis.axis, e.caxis.value); break;
    default: break;
  }
}

bool SdlPresenter::PumpEvents(World& world) {
  // No event subsystem was started, so there is nothing to poll.
  if (windowless_) return true;
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(world, e, quit);
  return !quit;
}

void SdlPresenter::Present(World& world) {
  if (windowless_ || !drawer_) return;
  RenderSystem* rs = world.GetSystem<RenderSystem>();
  if (!rs) return;
  // Checked before the mapping is refreshed and the frame drawn, so a fall back to the window
  // already shows correctly in this frame.
  CheckFullscreenGranted(world);
  RefreshMapping(world);
  drawer_->Render(rs->drawList(), rs->pictures(), rs->text(), mapping_.viewport(), world.screen().size());
  SDL_RenderPresent(renderer_.get());
  if (!padsTried_) StartControllers(world);
}

void SdlPresenter::StartControllers(World& world) {
  // After the first frame is shown, not before: looking for gamepads (device scans) takes longer than
  // a frame. The pads plugged in already arrive as "added" events, a frame later than the window.
  padsTried_ = true;
  // padsTried_ is already set, so a failure is logged once and not tried again every frame.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    world.log().Warning(std::string("no game controllers (") + SDL_GetError() + "); keyboard, mouse and touch work");
    return;
  }
  padsStarted_ = true;
}

bool SdlPresenter::SaveScreenshot(World& world, const std::string& path, std::string& error) {
  RenderSystem* rs = world.GetSystem<RenderSystem>();
  if (!rs) {
    error = "no draw pass in this world";
    return false;
  }
  // The picture has the logical screen's size, whatever the window's size is.
  Vec2 screen = world.screen().size();
  int w = static_cast<int>(std::lround(screen.x)), h = static_cast<int>(std::lround(screen.y));
  // The canvas is kept for the next screenshot and rebuilt only when that size changes.
  if (!shot_ || shot_->surface().w != w || shot_->surface().h != h)
    shot_ = std::make_unique<SoftwareCanvas>(w, h, world.log());
  if (!shot_->ok()) {
    error = shot_->error();
    return false;
  }
  shot_->Render(rs->drawList(), rs->pictures(), rs->text(), screen);
  return shot_->SavePng(path, error);
}

double SdlPresenter::WaitFrame(World& world) {
  // Without a window nothing waits: each frame counts as 1/60 s, however long it took.
  if (windowless_) return 1.0 / 60.0;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  // The lower limit of 1 also keeps the division below from dividing by zero.
  int fps = std::clamp(world.time().targetFrameRate(), 1, Time::kMaxFrameRate);
  const double target = 1.0 / fps;
  auto elapsed = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - lastFrame_) / freq; };
  // Vsync usually did the waiting; sleep off what is left and spin the last millisecond.
  double left = target - elapsed();
  // SDL_Delay takes whole milliseconds and may oversleep, so it stops short. At 60 fps with 6 ms
  // used, 10.67 ms are left: it sleeps 9 and the loop spins out the rest.
  if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
  while (elapsed() < target) {
  }
  // The measured time, not the target, so a slow frame reports its full length.
  double dt = elapsed();
  lastFrame_ = SDL_GetPerformanceCounter();
  return dt;
}

// Only hides the window; it and its renderer live until the destructor.
void SdlPresenter::Stop(World&) {
  if (window_) SDL_HideWindow(window_.get());
}

}  // namespace zz
