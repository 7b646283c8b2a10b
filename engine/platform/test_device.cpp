/*
 * Time comes from one tick count that tests set or advance, and each URL goes into opened or
 * refused by what IsOpenableUrl answers.
 */
#include "engine/platform/test_device.h"

#include <cmath>

#include "engine/platform/calendar_ticks.h"

namespace zz {

FakeClock::FakeClock() : ticks_(TicksFromLocalTime(2026, 12, 22)) {}

std::string FakeClock::TodayText() const { return pinnedToday_ ? *pinnedToday_ : DateTextFromTicks(ticks_); }

void FakeClock::SetLocalTime(int year, int month, int day, int hour, int minute, int second) {
  ticks_ = TicksFromLocalTime(year, month, day, hour, minute, second);
}

void FakeClock::Advance(double seconds) {
  // Halves round away from zero, and negative seconds move the clock back.
  ticks_ += static_cast<int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

bool RecordingUrlOpener::Open(std::string_view url) {
  const bool ok = IsOpenableUrl(url);
  (ok ? opened : refused).emplace_back(url);
  return ok;
}

}  // namespace zz
