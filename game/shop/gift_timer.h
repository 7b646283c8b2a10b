#pragma once
// When a timed gift (the roulette, the television) may be taken again. Its last use is stored as a
// moment: the decimal text of 100-ns ticks since 0001-01-01 local time.
#include <cstdint>
#include <string>
#include <string_view>

namespace zz {

// The moment in a stored text; a text that is not a whole 64-bit number reads as 0 (ready).
int64_t ParseMoment(std::string_view text);
std::string MomentText(int64_t ticks);

// Ready when the stored moment is earlier than now minus the cooldown. A moment in the future (the clock
// was turned back) stays unready until now passes it plus the cooldown. A negative cooldown counts as 0.
// Computed without overflow for any moment and any cooldown.
bool GiftReady(std::string_view storedMoment, int64_t nowTicks, int64_t cooldownMinutes);

}  // namespace zz
