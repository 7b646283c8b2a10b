#pragma once
// Platform services the game reaches through interfaces, so tests can stand in for the device.
#include <cstdint>
#include <string>
#include <string_view>

namespace zz {

class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  // Local now as 100-nanosecond ticks since 0001-01-01 00:00 local time.
  virtual int64_t NowTicks() const = 0;
  // Today's local date as text ("2026-12-22"); only ever compared for equality.
  virtual std::string TodayText() const = 0;
};

enum class HapticStrength { Light, Medium };

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Pulse(HapticStrength strength) = 0;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Opens an https address in the platform's browser; anything else is refused. Returns true when handed on.
  virtual bool Open(std::string_view url) = 0;
};

// True for addresses the game may hand to the browser: https with a host and no control characters.
bool IsOpenableUrl(std::string_view url);

}  // namespace zz
