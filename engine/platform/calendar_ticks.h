#pragma once
// Local calendar time as 100-nanosecond ticks since 0001-01-01 00:00 (proleptic Gregorian).
// The game stores moments in this form, so the conversion lives in one place.
#include <cstdint>
#include <string>

namespace zz {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// Days from 0001-01-01 to the given date; month 1-12, day 1-31.
int64_t DaysFromCivil(int year, int month, int day);

// Ticks at the given local wall-clock time; second may be 60 on a leap second.
int64_t TicksFromLocalTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// "YYYY-MM-DD" of the day the ticks fall on.
std::string DateTextFromTicks(int64_t ticks);

}  // namespace zz
