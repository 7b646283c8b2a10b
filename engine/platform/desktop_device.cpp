#include "engine/platform/desktop_device.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include <chrono>
#include <ctime>

#include "engine/platform/calendar_ticks.h"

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

void DesktopHaptics::Pulse(HapticStrength strength) {
  if (strength == HapticStrength::Light) {
    ++lightCount_;
  } else {
    ++mediumCount_;
  }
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
