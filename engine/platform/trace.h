#pragma once
// The trace: one JSON object per line with real and scaled time, for tests that watch from outside.
// Emit checks one flag first, so a closed trace costs a branch.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace zz {

class Trace {
 public:
  struct Field {
    std::string_view key;
    std::variant<int64_t, double, std::string_view, bool> value;
    Field(std::string_view k, int v) : key(k), value(int64_t{v}) {}
    Field(std::string_view k, int64_t v) : key(k), value(v) {}
    Field(std::string_view k, double v) : key(k), value(v) {}
    Field(std::string_view k, float v) : key(k), value(double{v}) {}
    Field(std::string_view k, bool v) : key(k), value(v) {}
    Field(std::string_view k, std::string_view v) : key(k), value(v) {}
    Field(std::string_view k, const char* v) : key(k), value(std::string_view(v)) {}
    Field(std::string_view k, const std::string& v) : key(k), value(std::string_view(v)) {}
  };

  Trace();
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Opens the file for writing; false with a message when it cannot be created.
  bool Open(const std::string& path, std::string* error);
  // Captures lines in memory instead of a file (tests).
  void CaptureInMemory();
  const std::string& captured() const { return captured_; }
  void Close();
  bool enabled() const { return enabled_; }
  // A line could not be written (a full disk, /dev/full): the trace stopped there; says why.
  const std::string& failure() const { return failure_; }

  // Supplies (real seconds, scaled seconds) for each line.
  void SetClock(std::function<std::pair<double, double>()> clock) { clock_ = std::move(clock); }

  void Emit(std::string_view event, std::initializer_list<Field> fields = {}) {
    if (!enabled_) return;
    Write(event, fields);
  }

 private:
  void Write(std::string_view event, std::initializer_list<Field> fields);

  bool enabled_ = false;
  std::FILE* file_ = nullptr;
  bool memory_ = false;
  std::string captured_;
  std::string line_;
  std::string path_;
  std::string failure_;
  std::function<std::pair<double, double>()> clock_;
};

// JSON string escaping shared by the trace and anything else that writes JSON by hand.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace zz
