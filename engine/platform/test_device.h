#pragma once
// Stand-ins for the device in tests: a clock the test sets, and recorders for pulses and addresses.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/device.h"

namespace zz {

// Starts at 2026-12-22 00:00. The date text follows the ticks unless a test pins it.
class FakeClock : public DeviceClock {
 public:
  FakeClock();
  explicit FakeClock(int64_t ticks) : ticks_(ticks) {}

  int64_t NowTicks() const override { return ticks_; }
  std::string TodayText() const override;

  void SetTicks(int64_t ticks) { ticks_ = ticks; }
  void SetLocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Moves time on; whole ticks, rounded to the nearest.
  void Advance(double seconds);
  // Pins the date text regardless of the ticks (e.g. to test odd texts); nullopt follows the ticks again.
  void SetTodayText(std::optional<std::string> text) { pinnedToday_ = std::move(text); }

 private:
  int64_t ticks_;
  std::optional<std::string> pinnedToday_;
};

struct RecordingHaptics : Haptics {
  std::vector<HapticStrength> pulses;
  void Pulse(HapticStrength strength) override { pulses.push_back(strength); }
};

// Applies the same filter as the real opener, so a test sees what would have been refused.
struct RecordingUrlOpener : UrlOpener {
  std::vector<std::string> opened;
  std::vector<std::string> refused;
  bool Open(std::string_view url) override;
};

}  // namespace zz
