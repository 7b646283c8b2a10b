/*
 * Cuts UTF-8 text by code points, so typed-out text never ends inside a multi-byte character.
 */
#include "game/shop/typed_text.h"

namespace zz {

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t CodePointCount(std::string_view text) {
  size_t n = 0;
  for (char c : text) n += !IsContinuation(static_cast<unsigned char>(c));
  return n;
}

std::string_view CodePointPrefix(std::string_view text, size_t n) {
  size_t i = 0;
  for (size_t seen = 0; i < text.size(); ++i) {
    // Stops at the lead byte of code point n, counted from 0: for "éa" and n = 1 it stops at byte
    // 2, keeping both bytes of "é".
    if (!IsContinuation(static_cast<unsigned char>(text[i])) && seen++ == n) break;
  }
  return text.substr(0, i);
}

std::string QuotedPrefix(std::string_view text, size_t n) {
  std::string quoted;
  QuotedPrefix(text, n, quoted);
  return quoted;
}

void QuotedPrefix(std::string_view text, size_t n, std::string& out) {
  std::string_view typed = CodePointPrefix(text, n);
  out.clear();
  out.reserve(typed.size() + 2);
  out.append(1, '"').append(typed).append(1, '"');
}

}  // namespace zz
