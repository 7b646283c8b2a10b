/*
 * Builds each trace line as one JSON object in a reused buffer and sends it to memory or to a
 * file. Open and CaptureInMemory each close the previous target before setting enabled_, which
 * Emit tests before it calls Write. Close drops the target but leaves captured_ and failure_ as
 * they are, so both can still be read afterwards.
 */
#include "engine/platform/trace.h"

#include <cmath>

namespace zz {

Trace::Trace() = default;
Trace::~Trace() { Close(); }

bool Trace::Open(const std::string& path, std::string* error) {
  Close();
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    if (error) *error = "cannot write the trace file '" + path + "'";
    return false;
  }
  path_ = path;
  failure_.clear();
  enabled_ = true;
  return true;
}

void Trace::CaptureInMemory() {
  Close();
  memory_ = true;
  enabled_ = true;
}

void Trace::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  memory_ = false;
  enabled_ = false;
}

void AppendJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Where char is signed, UTF-8 bytes from 0x80 up would compare as negative without the
        // cast and be escaped by mistake. Byte 0x1b comes out as a backslash and u001b.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += buf;
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

namespace {
void AppendNumber(std::string& out, double v) {
  // JSON has no NaN or infinity. Finite values keep six significant digits, so 12.3456789 is
  // written as 12.3457.
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  out += buf;
}
}  // namespace

void Trace::Write(std::string_view event, std::initializer_list<Field> fields) {
  auto [real, scaled] = clock_ ? clock_() : std::pair<double, double>{0.0, 0.0};
  line_.clear();
  line_ += "{\"t\":";
  AppendNumber(line_, real);
  line_ += ",\"st\":";
  AppendNumber(line_, scaled);
  line_ += ",\"ev\":";
  AppendJsonString(line_, event);
  for (const Field& f : fields) {
    line_.push_back(',');
    AppendJsonString(line_, f.key);
    line_.push_back(':');
    std::visit(
        [this](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, int64_t>) {
            line_ += std::to_string(v);
          } else if constexpr (std::is_same_v<V, double>) {
            AppendNumber(line_, v);
          } else if constexpr (std::is_same_v<V, bool>) {
            line_ += v ? "true" : "false";
          } else {
            AppendJsonString(line_, v);
          }
        },
        f.value);
  }
  line_ += "}\n";
  if (memory_) {
    captured_ += line_;
  } else if (file_) {
    const bool written = std::fwrite(line_.data(), 1, line_.size(), file_) == line_.size();
    // fwrite may only fill the stream's buffer, so flushing each line makes a full disk show at
    // the line that met it.
    if (std::fflush(file_) != 0 || !written) {
      // A trace with holes would mislead whoever reads it; it stops, and the run says so.
      std::string failure = "cannot write the trace file '" + path_ + "'";
      Close();
      failure_ = std::move(failure);
    }
  }
}

}  // namespace zz
