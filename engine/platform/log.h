#pragma once
// Diagnostic log with a replaceable sink. The default sink writes to standard error.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zz {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  Log();
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  void Info(std::string_view message) { Write(LogLevel::Info, message); }
  void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  void Error(std::string_view message) { Write(LogLevel::Error, message); }
  void Write(LogLevel level, std::string_view message);
  // Logs a message once per distinct text (missing pictures, missing animation states).
  void Once(LogLevel level, const std::string& message);

 private:
  Sink sink_;
  std::vector<std::string> onceSeen_;
};

// A sink that keeps the lines, for tests.
struct LogCapture {
  std::vector<std::string> lines;
  Log::Sink Sink() {
    return [this](LogLevel, std::string_view m) { lines.emplace_back(m); };
  }
  bool Contains(std::string_view part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace zz
