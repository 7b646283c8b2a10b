#pragma once
// The device services on a desktop: the local clock, haptics without a motor, and the browser.
#include <memory>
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

// Pulses are counted, and while SDL's input is up (a window is open, never headless) they rumble the
// first gamepad that can, or else SDL's first haptic device; without either they only count.
class DesktopHaptics : public Haptics {
 public:
  DesktopHaptics();
  ~DesktopHaptics() override;
  DesktopHaptics(const DesktopHaptics&) = delete;
  DesktopHaptics& operator=(const DesktopHaptics&) = delete;

  void Pulse(HapticStrength strength) override;
  int pulseCount() const { return lightCount_ + mediumCount_; }
  int pulseCount(HapticStrength strength) const {
    return strength == HapticStrength::Light ? lightCount_ : mediumCount_;
  }

 private:
  struct Device;
  void SendToDevice(HapticStrength strength);

  int lightCount_ = 0;
  int mediumCount_ = 0;
  std::unique_ptr<Device> device_;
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
