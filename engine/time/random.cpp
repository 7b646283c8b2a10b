#include "engine/time/random.h"

namespace zz {

int Random::Range(int a, int b) {
  if (b <= a) return a;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
  // Rejection keeps the draw uniform for spans that do not divide 2^32.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t v;
  do {
    v = NextU32();
  } while (v >= limit);
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(v % span));
}

float Random::Range(float a, float b) {
  double t = static_cast<double>(NextU32()) / 4294967295.0;  // both ends reachable
  return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

}  // namespace zz
