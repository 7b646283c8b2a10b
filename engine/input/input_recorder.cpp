/*
 * Writes a session as the text lines ParseInputScript reads back: the seed, time steps, events
 * tagged with their frame, and a closing end line. Frame must run after the backend has queued a
 * frame's events and before Input::BeginFrame empties that queue.
 */
#include "engine/input/input_recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zz {

bool InputRecorder::Open(const std::string& path, uint32_t seed, std::string& error) {
  file_.reset(std::fopen(path.c_str(), "w"));
  if (!file_) {
    error = "cannot write the recording '" + path + "': " + std::strerror(errno);
    return false;
  }
  std::fprintf(file_.get(), "# zadoziz session: replay it with --input\nseed %u\n", seed);
  return true;
}

void InputRecorder::Frame(int64_t frame, double now, double dt, const Input& input, Vec2 screen) {
  if (!file_) return;
  std::FILE* f = file_.get();
  // A step is written when it differs at all from the last one, so a steady rate takes one line.
  // Seventeen digits bring the same double back on replay.
  if (!lastStep_ || *lastStep_ != dt) {
    std::fprintf(f, "dt %lld %.17g\n", static_cast<long long>(frame), dt);
    lastStep_ = dt;
  }
  const long long n = static_cast<long long>(frame);
  for (const AppEvent& e : pendingApp_)
    std::fprintf(f, "@%lld %.4f %s %d\n", n, now, e.kind == AppEvent::Kind::Focus ? "appfocus" : "apppause", e.on ? 1 : 0);
  pendingApp_.clear();
  // Fractions of the screen from the top-left, as scripts write them.
  auto fx = [&](Vec2 p) { return std::clamp(p.x / screen.x, 0.0f, 1.0f); };
  // Input counts y upwards and scripts count it downwards, so 270 of 1080 becomes 0.75. Clamping
  // keeps positions outside the window within the 0..1 the parser accepts.
  auto fy = [&](Vec2 p) { return std::clamp(1.0f - p.y / screen.y, 0.0f, 1.0f); };
  for (const Input::Event& e : input.queued()) {
    switch (e.kind) {
      case Input::EventKind::TouchDown:
      case Input::EventKind::TouchMove:
      case Input::EventKind::TouchUp: {
        const char* verb = e.kind == Input::EventKind::TouchDown ? "down" : e.kind == Input::EventKind::TouchMove ? "move" : "up";
        std::fprintf(f, "@%lld %.4f %s %d %.9g %.9g\n", n, now, verb, e.id, fx(e.pos), fy(e.pos));
        break;
      }
      case Input::EventKind::TouchCancel: std::fprintf(f, "@%lld %.4f cancel %d\n", n, now, e.id); break;
      case Input::EventKind::MouseButton:
        std::fprintf(f, "@%lld %.4f %s %d %.9g %.9g\n", n, now, e.pressed ? "mousedown" : "mouseup", e.id, fx(e.pos),
                     fy(e.pos));
        break;
      case Input::EventKind::MouseMove:
        std::fprintf(f, "@%lld %.4f mousemove %.9g %.9g\n", n, now, fx(e.pos), fy(e.pos));
        break;
      case Input::EventKind::KeyEvent: {
        std::string_view name = KeyName(static_cast<Key>(e.id));
        // The length is passed because a string_view need not end in a zero byte.
        std::fprintf(f, "@%lld %.4f %s %.*s\n", n, now, e.pressed ? "keydown" : "keyup", static_cast<int>(name.size()),
                     name.data());
        break;
      }
      case Input::EventKind::ReleaseAll: std::fprintf(f, "@%lld %.4f releaseall\n", n, now); break;
    }
  }
  std::fflush(f);
}

void InputRecorder::Close(int64_t lastFrame) {
  if (!file_) return;
  std::fprintf(file_.get(), "end %lld\n", static_cast<long long>(lastFrame));
  // Closes the file and empties the pointer, so a second Close or a later Frame does nothing.
  file_.reset();
}

}  // namespace zz
