#include "game/shop/gift_timer.h"

#include <charconv>
#include <limits>

#include "engine/platform/calendar_ticks.h"

namespace zz {

int64_t ParseMoment(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || ptr != end || text.empty()) return 0;
  return value;
}

std::string MomentText(int64_t ticks) { return std::to_string(ticks); }

bool GiftReady(std::string_view storedMoment, int64_t nowTicks, int64_t cooldownMinutes) {
  int64_t stored = ParseMoment(storedMoment);
  if (cooldownMinutes < 0) cooldownMinutes = 0;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // stored < now - cooldown  <=>  stored + cooldown < now, with every step kept in range.
  int64_t cooldown = cooldownMinutes > kMax / kTicksPerMinute ? kMax : cooldownMinutes * kTicksPerMinute;
  if (nowTicks < kMin + cooldown) return false;  // now - cooldown would fall below every moment
  return stored < nowTicks - cooldown;
}

}  // namespace zz
