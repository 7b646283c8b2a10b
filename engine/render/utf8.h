#pragma once
// Walking a UTF-8 text one code point at a time.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zz {

// Next code point of a UTF-8 text; a malformed byte comes out alone as U+FFFD.
inline uint32_t NextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  size_t extra = 0;
  uint32_t cp = 0;
  if ((c >> 5) == 0x6) {
    extra = 1, cp = c & 0x1F;
  } else if ((c >> 4) == 0xE) {
    extra = 2, cp = c & 0x0F;
  } else if ((c >> 3) == 0x1E) {
    extra = 3, cp = c & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (size_t k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += extra + 1;
  return cp;
}

}  // namespace zz
