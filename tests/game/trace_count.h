#pragma once
// How often a text stands in the trace captured in memory.
#include <string>
#include <string_view>

#include "engine/scene/world.h"

namespace zz::test {

inline int TraceCount(World& world, std::string_view text) {
  const std::string& t = world.trace().captured();
  int n = 0;
  for (size_t at = t.find(text); at != std::string::npos; at = t.find(text, at + 1)) ++n;
  return n;
}

}  // namespace zz::test
