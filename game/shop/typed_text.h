#pragma once
// Greetings typed out letter by letter count letters as UTF-8 code points, never bytes, so a greeting
// in any of the game's languages never shows half a character.
#include <string>
#include <string_view>

namespace zz {

size_t CodePointCount(std::string_view text);
// The first n code points of a UTF-8 text (all of it when it is shorter).
std::string_view CodePointPrefix(std::string_view text, size_t n);
// The first n code points between double quotes: how a typed greeting shows.
std::string QuotedPrefix(std::string_view text, size_t n);
// The same into `out`, keeping its room: typing a greeting out letter by letter then allocates nothing.
void QuotedPrefix(std::string_view text, size_t n, std::string& out);

}  // namespace zz
