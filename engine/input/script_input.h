#pragma once
// Scripted input: one event per line, times in real seconds since start, positions as fractions of the
// screen (0..1, origin top-left):
//   1.50 down 0 0.75 0.40     finger 0 touches
//   1.60 move 0 0.80 0.35
//   1.70 up 0 0.80 0.35
//   2.00 tap 0.25 0.50        finger 0 down, up one frame later
//   2.10 key space            press, release one frame later
//   2.20 keydown escape / keyup escape
//   2.30 focus 0 / focus 1    the window loses / regains focus (and the application pauses / resumes)
//   # comment
// A recorded session (--record) adds what a frame-exact replay needs:
//   seed 5489                 the session's random seed
//   dt 1 0.0166666            frame 1 and those after it step this many real seconds (until the next dt)
//   @12 0.20 down 0 0.5 0.5   the event arrived in frame 12 (the time is kept for reading)
//   mousedown 0 X Y / mouseup 0 X Y / mousemove X Y, cancel F, releaseall,
//   appfocus 0|1 / apppause 0|1 (one half of focus each)
//   end 7200                  the session's last frame
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"

namespace zz {

struct ScriptEvent {
  enum class Kind { Down, Move, Up, Tap, Key, KeyDown, KeyUp, Focus, MouseDown, MouseUp, MouseMove, Cancel,
                    ReleaseAll, AppFocus, AppPause };
  double time = 0.0;
  int64_t frame = 0;  // > 0: fed in exactly this frame, whatever the time
  Kind kind = Kind::Tap;
  int finger = 0;     // finger or mouse button
  Vec2 fraction;      // 0..1, origin top-left
  Key key = Key::Unknown;
  bool flag = false;  // focus or application pause state
  int line = 0;
};

// A parsed script; the seed, steps and end are there only in a recorded session.
struct InputScript {
  std::vector<ScriptEvent> events;
  std::optional<uint32_t> seed;
  std::vector<std::pair<int64_t, double>> steps;  // (first frame, real seconds per frame), frames ascending
  std::optional<int64_t> endFrame;
  bool recorded() const { return !steps.empty(); }
};

// Parses the text; on a bad line returns false with an error naming the line.
bool ParseInputScript(const std::string& text, InputScript& out, std::string& error);
bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);
bool LoadInputScript(const std::string& path, InputScript& out, std::string& error);

// What the window tells the application besides input.
struct AppEvent {
  enum class Kind { Focus, Pause };
  Kind kind;
  bool on;  // focused / paused
  bool operator==(const AppEvent&) const = default;
};

// Feeds a parsed script into the input model as real time passes.
class ScriptPlayer {
 public:
  ScriptPlayer() = default;
  explicit ScriptPlayer(std::vector<ScriptEvent> events);
  explicit ScriptPlayer(InputScript script);
  // Queues every event due in `frame` or by `now` (real seconds) into `input`; returns the focus and
  // application-pause changes for the caller to send, in script order (a list the player keeps, valid
  // until the next call).
  const std::vector<AppEvent>& Feed(int64_t frame, double now, Input& input, Vec2 screenSize);
  // Untagged scripts only: queues what is due by `now` and returns the focus changes.
  std::vector<bool> Feed(double now, Input& input, Vec2 screenSize);
  // A recording's time step for that frame; none for a plain script.
  std::optional<double> StepFor(int64_t frame) const;
  std::optional<int64_t> endFrame() const { return endFrame_; }
  bool finished() const { return next_ >= events_.size() && releases_.empty(); }

 private:
  struct Release {
    bool key;
    Key k;
    int finger;
    Vec2 pos;
  };
  std::vector<ScriptEvent> events_;
  std::vector<std::pair<int64_t, double>> steps_;
  std::optional<int64_t> endFrame_;
  size_t next_ = 0;
  std::vector<Release> releases_;  // taps and key presses end on the following frame
  std::vector<AppEvent> app_;
  void MakeRoom();
};

}  // namespace zz
