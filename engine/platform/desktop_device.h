#pragma once
// The device services on a desktop: the local clock, haptics without a motor, and the browser.
#include <string>
#include <string_view>

#include "engine/platform/device.h"
#include "engine/platform/log.h"

namespace zz {

class DesktopClock : public DeviceClock {
 public:
  int64_t NowTicks() const override;
  std::string TodayText() const override;
};

// A desktop has no motor to drive, so a pulse is only counted (for the trace and tests).
class DesktopHaptics : public Haptics {
 public:
  void Pulse(HapticStrength strength) override;
  int pulseCount() const { return lightCount_ + mediumCount_; }
  int pulseCount(HapticStrength strength) const {
    return strength == HapticStrength::Light ? lightCount_ : mediumCount_;
  }

 private:
  int lightCount_ = 0;
  int mediumCount_ = 0;
};

// Hands https addresses to the system browser through SDL (which starts the opener directly,
// never through a shell). Anything IsOpenableUrl refuses is logged and dropped.
// The log must outlive the opener.
class SdlUrlOpener : public UrlOpener {
 public:
  explicit SdlUrlOpener(Log& log) : log_(log) {}
  bool Open(std::string_view url) override;

 private:
  Log& log_;
};

}  // namespace zz
