#include "engine/platform/desktop_device.h"

#include <SDL.h>
#include <SDL_error.h>
#include <SDL_gamecontroller.h>
#include <SDL_haptic.h>
#include <SDL_misc.h>

#include <chrono>
#include <ctime>

#include "engine/platform/calendar_ticks.h"
#include "engine/platform/sdl_addons.h"

namespace zz {

namespace {

struct LocalNow {
  std::tm local{};
  int64_t subSecondTicks = 0;
};

LocalNow ReadLocalNow() {
  using namespace std::chrono;
  const auto sinceEpoch = system_clock::now().time_since_epoch();
  const auto wholeSeconds = floor<seconds>(sinceEpoch);
  LocalNow now;
  now.subSecondTicks =
      duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(sinceEpoch - wholeSeconds).count();
  const std::time_t time = static_cast<std::time_t>(wholeSeconds.count());
  localtime_r(&time, &now.local);  // the reentrant form: no shared static buffer
  return now;
}

// Addresses can carry anything; keep log lines to one short, printable line.
std::string Printable(std::string_view text) {
  constexpr std::size_t kMaxShown = 120;
  std::string out;
  for (char c : text.substr(0, kMaxShown)) {
    const auto byte = static_cast<unsigned char>(c);
    out.push_back(byte < 0x20 || byte == 0x7f ? '?' : c);
  }
  if (text.size() > kMaxShown) out += "...";
  return out;
}

}  // namespace

int64_t DesktopClock::NowTicks() const {
  const LocalNow now = ReadLocalNow();
  const std::tm& t = now.local;
  return TicksFromLocalTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec) +
         now.subSecondTicks;
}

std::string DesktopClock::TodayText() const {
  const std::tm& t = ReadLocalNow().local;
  return DateTextFromTicks(TicksFromLocalTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday));
}

// ---- haptics -------------------------------------------------------------------------------------

namespace {

struct Rumble {
  Uint16 low, high;  // gamepad motors
  float strength;    // haptic device, 0..1
  Uint32 ms;
};

// A light tap for shakes, a firmer one for a death.
constexpr Rumble kLightRumble{0x2800, 0x5000, 0.35f, 45};
constexpr Rumble kMediumRumble{0x6000, 0x9000, 0.7f, 110};

struct HapticCloser {
  void operator()(SDL_Haptic* h) const { SDL_HapticClose(h); }
};

}  // namespace

struct DesktopHaptics::Device {
  bool tried = false;            // the haptic subsystem is looked at once
  bool startedSubsystem = false;
  std::unique_ptr<SDL_Haptic, HapticCloser> haptic;

  ~Device() {
    haptic.reset();
    if (startedSubsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }

  SDL_Haptic* Haptic() {
    if (tried) return haptic.get();
    tried = true;
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) {
      if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
      startedSubsystem = true;
    }
    if (SDL_NumHaptics() <= 0) return nullptr;
    haptic.reset(SDL_HapticOpen(0));
    if (haptic && (SDL_HapticRumbleSupported(haptic.get()) != SDL_TRUE || SDL_HapticRumbleInit(haptic.get()) != 0))
      haptic.reset();
    return haptic.get();
  }
};

DesktopHaptics::DesktopHaptics() : device_(std::make_unique<Device>()) {}

DesktopHaptics::~DesktopHaptics() = default;

void DesktopHaptics::Pulse(HapticStrength strength) {
  if (strength == HapticStrength::Light) {
    ++lightCount_;
  } else {
    ++mediumCount_;
  }
  SendToDevice(strength);
}

void DesktopHaptics::SendToDevice(HapticStrength strength) {
  // Headless runs and tests never start SDL's input, so they stay silent here (without loading SDL
  // just to ask: a headless minute of play took a third longer for it).
  if (!SdlLoaded() || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  const Rumble& r = strength == HapticStrength::Light ? kLightRumble : kMediumRumble;
  // The window opens every gamepad as it is plugged in; use the first one that can rumble.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i) != SDL_TRUE) continue;
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (pad && SDL_GameControllerRumble(pad, r.low, r.high, r.ms) == 0) return;
  }
  if (SDL_Haptic* haptic = device_->Haptic()) SDL_HapticRumblePlay(haptic, r.strength, r.ms);
}

bool SdlUrlOpener::Open(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    log_.Warning("refused to open the address '" + Printable(url) + "': only https addresses are opened");
    return false;
  }
  const std::string copy(url);  // SDL wants a terminated string
  if (SDL_OpenURL(copy.c_str()) != 0) {
    log_.Error("cannot open the address '" + copy + "' in the browser: " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace zz
