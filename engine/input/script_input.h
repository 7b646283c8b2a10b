#pragma once
// Scripted input: one event per line, times in real seconds since start, positions as fractions of the
// screen (0..1, origin top-left):
//   1.50 down 0 0.75 0.40     finger 0 touches
//   1.60 move 0 0.80 0.35
//   1.70 up 0 0.80 0.35
//   2.00 tap 0.25 0.50        finger 0 down, up one frame later
//   2.10 key space            press, release one frame later
//   2.20 keydown escape / keyup escape
//   2.30 focus 0 / focus 1    the window loses / regains focus
//   # comment
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace zz {

struct ScriptEvent {
  enum class Kind { Down, Move, Up, Tap, Key, KeyDown, KeyUp, Focus };
  double time = 0.0;
  Kind kind = Kind::Tap;
  int finger = 0;
  Vec2 fraction;  // 0..1, origin top-left
  Key key = Key::Unknown;
  bool flag = false;  // focus state
  int line = 0;
};

// Parses the text; on a bad line returns false with an error naming the line.
bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);
bool LoadInputScript(const std::string& path, std::vector<ScriptEvent>& out, std::string& error);

// Feeds a parsed script into the input model as real time passes.
class ScriptPlayer {
 public:
  ScriptPlayer() = default;
  explicit ScriptPlayer(std::vector<ScriptEvent> events);
  // Queues every event due by `now` (real seconds) into `input`; focus changes are returned.
  std::vector<bool> Feed(double now, Input& input, Vec2 screenSize);
  bool finished() const { return next_ >= events_.size() && releases_.empty(); }

 private:
  struct Release {
    bool key;
    Key k;
    int finger;
    Vec2 pos;
  };
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  std::vector<Release> releases_;  // taps and key presses end on the following frame
};

}  // namespace zz
