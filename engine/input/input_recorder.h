#pragma once
// Writes a live session's input as an input script that replays it frame-exactly: the seed, each
// frame's time step, and every raw input event and application event tagged with the frame it
// arrived in. Lines are flushed each frame, so a session that ends abruptly keeps what it played.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/script_input.h"

namespace zz {

class InputRecorder {
 public:
  bool Open(const std::string& path, uint32_t seed, std::string& error);
  bool isOpen() const { return static_cast<bool>(file_); }
  // A focus or application-pause change, written with the next frame.
  void App(const AppEvent& e) { pendingApp_.push_back(e); }
  // Writes frame `frame`'s time step (when it changed), the application events since the last frame
  // and the input queued for this frame; `now` is the real time the frame ends at.
  void Frame(int64_t frame, double now, double dt, const Input& input, Vec2 screen);
  // Writes the session's last frame and closes the file.
  void Close(int64_t lastFrame);

 private:
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::optional<double> lastStep_;
  std::vector<AppEvent> pendingApp_;
};

}  // namespace zz
