#pragma once
// The one seedable random source. Integer draws are in [a, b) (an empty range yields a); real draws are
// in [a, b]. The draws are our own arithmetic on a 32-bit generator, so a seed replays the same run on
// every platform.
#include <cstdint>
#include <random>

namespace zz {

class Random {
 public:
  explicit Random(uint32_t seed = 5489u) : engine_(seed) {}
  void Seed(uint32_t seed) { engine_.seed(seed); }

  int Range(int a, int b);
  float Range(float a, float b);
  float Value() { return Range(0.0f, 1.0f); }
  uint32_t NextU32() { return static_cast<uint32_t>(engine_()); }

 private:
  std::mt19937 engine_;
};

}  // namespace zz
