/*
 * Filters repeats in Once, then passes every message through Write to one sink, which starts out
 * as standard error.
 */
#include "engine/platform/log.h"

#include <algorithm>
#include <cstdio>

namespace zz {

Log::Log() {
  sink_ = [](LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a null character, so its length is given to printf as the
    // precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
  };
}

void Log::Write(LogLevel level, std::string_view message) {
  if (sink_) sink_(level, message);
}

void Log::Once(LogLevel level, const std::string& message) {
  if (std::find(onceSeen_.begin(), onceSeen_.end(), message) != onceSeen_.end()) return;
  onceSeen_.push_back(message);
  Write(level, message);
}

}  // namespace zz
