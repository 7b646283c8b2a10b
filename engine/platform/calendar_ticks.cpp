/*
 * Converts calendar fields to ticks and back to a date by counting whole days with std::chrono. No
 * time zone is applied, so the fields must already be local.
 */
#include "engine/platform/calendar_ticks.h"

#include <chrono>
#include <cstdio>

namespace zz {

namespace {
using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr sys_days kFirstDay{year{1} / 1 / 1};

// Floor division, so ticks before the first day still land on the right date.
constexpr int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

int64_t DaysFromCivil(int y, int m, int d) {
  // A day past the month's end rolls over: 2023-02-30 counts as 2023-03-02.
  const sys_days date{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}};
  return (date - kFirstDay).count();
}

int64_t TicksFromLocalTime(int y, int m, int d, int hour, int minute, int second) {
  // Fields are summed unchecked, so 23:59:60 equals the next midnight.
  const int64_t seconds = int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
  return DaysFromCivil(y, m, d) * kTicksPerDay + seconds * kTicksPerSecond;
}

std::string DateTextFromTicks(int64_t ticks) {
  // Tick -1 floors to day -1, giving 0000-12-31; truncation would give 0001-01-01.
  const year_month_day date{kFirstDay + std::chrono::days{FloorDiv(ticks, kTicksPerDay)}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace zz
