/*
 * Parses input scripts and replays them into Input one frame at a time. The parser sorts lines
 * into seed, time steps, end frame and events, and wants the events either all tagged with frames,
 * in order, or all placed by time, which it sorts. ScriptPlayer then walks the events with a
 * cursor that never goes back, so the frame and time given to Feed should only move forward. Each
 * Feed queues what is due in Input and returns the application changes for the caller to act on.
 */
#include "engine/input/script_input.h"
#include "engine/platform/text_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

namespace zz {

namespace {

bool ReadFraction(std::istringstream& in, float& v) {
  if (!(in >> v)) return false;
  return v >= 0.0f && v <= 1.0f;
}

// A whole token of digits: "0.5" is not finger 0 followed by x .5.
bool ReadFinger(std::istringstream& in, int& finger) {
  std::string token;
  if (!(in >> token)) return false;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), finger);
  return ec == std::errc() && end == token.data() + token.size() && finger >= 0 && finger <= 9;
}

// A bad line, or a token of it, is quoted up to this many characters.
constexpr size_t kQuotedChars = 120;

std::string Quoted(const std::string& text) {
  std::string quoted(1, '\'');
  // The append stops at the end of a shorter text, so no length check is needed here.
  quoted.append(text, 0, kQuotedChars);
  quoted += text.size() > kQuotedChars ? "'..." : "'";
  return quoted;
}

bool ReadFlag(std::istringstream& in, bool& flag) {
  int f = -1;
  if (!(in >> f) || (f != 0 && f != 1)) return false;
  flag = f == 1;
  return true;
}

bool ReadFrame(std::istringstream& in, int64_t& frame) {
  // Frames start at 1 because Feed takes a frame above 0 as the sign of a tagged event. Anything
  // else is placed by its time.
  return (in >> frame) && frame >= 1 && frame <= std::numeric_limits<int32_t>::max();
}

}  // namespace

bool ParseInputScript(const std::string& text, InputScript& script, std::string& error) {
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
  std::string line;
  int number = 0;
  // The script is reset first and filled as lines pass, so after a failure it may hold the lines
  // before the bad one.
  script = {};
  std::vector<ScriptEvent>& out = script.events;
  size_t tagged = 0;
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // file.
    ++number;
    auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    // The carriage return is included so that a blank line in a file with Windows line endings
    // counts as blank.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream in(line);
    ScriptEvent e;
    e.line = number;
    std::string verb;
    auto fail = [&](const std::string& why) {
      error = "input script line " + std::to_string(number) + ": " + why + ": " + Quoted(line);
      return false;
    };
    // Each kind of line has to finish with this check, or extra words after it would pass
    // unnoticed.
    auto end = [&] {
      std::string extra;
      if (in >> extra) return fail("unexpected " + Quoted(extra) + " at the end");
      return true;
    };

    // The lines a recording adds around its events.
    std::string first;
    in >> first;
    if (first == "seed") {
      // Read into 64 bits so that -1 or 4294967296 is seen as out of range instead of wrapping
      // into a valid seed.
      int64_t seed = -1;
      if (!(in >> seed) || seed < 0 || seed > std::numeric_limits<uint32_t>::max())
        return fail("expected an unsigned 32-bit seed");
      script.seed = static_cast<uint32_t>(seed);
      if (!end()) return false;
      continue;
    }
    if (first == "dt") {
      int64_t frame = 0;
      double step = 0.0;
      if (!ReadFrame(in, frame)) return fail("expected the first frame of the time step");
      // A step is as long as the real frame was; the world caps what it simulates.
      if (!(in >> step) || !(step > 0.0) || !std::isfinite(step)) return fail("expected a positive time step in seconds");
      // StepFor searches the steps by halving, which needs rising frames. A second step for the
      // same frame is refused too.
      if (!script.steps.empty() && frame <= script.steps.back().first) return fail("time steps must follow frame order");
      script.steps.emplace_back(frame, step);
      if (!end()) return false;
      continue;
    }
    if (first == "end") {
      int64_t frame = 0;
      if (!ReadFrame(in, frame)) return fail("expected the session's last frame");
      script.endFrame = frame;
      if (!end()) return false;
      continue;
    }
    // In "@12 0.2000 down 0 0.5 0.5" the tag gives frame 12, and the next word then takes its
    // place as the time.
    if (!first.empty() && first[0] == '@') {
      std::istringstream tag(first.substr(1));
      std::string rest;
      if (!ReadFrame(tag, e.frame) || (tag >> rest)) return fail("expected a frame number after '@'");
      // Equal frames pass, since one frame can bring several events.
      if (!out.empty() && out.back().frame > e.frame) return fail("events must follow frame order");
      ++tagged;
      in >> first;
    }
    {
      // The time gets a stream of its own so that "1.5x" fails: the number is read and the x is
      // left over.
      std::istringstream t(first);
      std::string rest;
      if (!(t >> e.time) || (t >> rest) || e.time < 0.0) return fail("expected a time in seconds first");
    }

    if (!(in >> verb)) return fail("expected an event after the time");
    if (verb == "down" || verb == "move" || verb == "up") {
      e.kind = verb == "down" ? ScriptEvent::Kind::Down : verb == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Up;
      if (!ReadFinger(in, e.finger)) return fail("expected a finger number 0-9");
      if (!ReadFraction(in, e.fraction.x) || !ReadFraction(in, e.fraction.y))
        return fail("expected x and y as fractions of the screen (0..1)");
    } else if (verb == "tap" || verb == "mousemove") {
      e.kind = verb == "tap" ? ScriptEvent::Kind::Tap : ScriptEvent::Kind::MouseMove;
      if (!ReadFraction(in, e.fraction.x) || !ReadFraction(in, e.fraction.y))
        return fail("expected x and y as fractions of the screen (0..1)");
    } else if (verb == "mousedown" || verb == "mouseup") {
      e.kind = verb == "mousedown" ? ScriptEvent::Kind::MouseDown : ScriptEvent::Kind::MouseUp;
      // Mouse events keep their button number in the finger field, and Feed passes it on as the
      // button.
      if (!(in >> e.finger) || e.finger < 0 || e.finger >= Input::kMouseButtons)
        return fail("expected a mouse button 0-" + std::to_string(Input::kMouseButtons - 1));
      if (!ReadFraction(in, e.fraction.x) || !ReadFraction(in, e.fraction.y))
        return fail("expected x and y as fractions of the screen (0..1)");
    } else if (verb == "cancel") {
      e.kind = ScriptEvent::Kind::Cancel;
      if (!ReadFinger(in, e.finger)) return fail("expected a finger number 0-9");
    } else if (verb == "releaseall") {
      e.kind = ScriptEvent::Kind::ReleaseAll;
    } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
      e.kind = verb == "key" ? ScriptEvent::Kind::Key : verb == "keydown" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
      std::string name;
      if (!(in >> name)) return fail("expected a key name");
      e.key = KeyFromName(name);
      if (e.key == Key::Unknown) return fail("unknown key " + Quoted(name));
    } else if (verb == "focus" || verb == "appfocus" || verb == "apppause") {
      e.kind = verb == "focus" ? ScriptEvent::Kind::Focus
               : verb == "appfocus" ? ScriptEvent::Kind::AppFocus : ScriptEvent::Kind::AppPause;
      if (!ReadFlag(in, e.flag)) return fail("expected " + verb + " 0 or 1");
    } else {
      return fail("unknown event " + Quoted(verb));
    }
    if (!end()) return false;
    out.push_back(e);
  }
  // Frame tags and times share no common order, so a mixture could not be replayed in sequence.
  if (tagged != 0 && tagged != out.size()) {
    error = "input script: a recorded session tags every event with its frame ('@N'), this one only some";
    return false;
  }
  // The sort is stable so that events at the same time keep their order in the file, such as a
  // down before its up. Tagged events were already checked for order.
  if (tagged == 0)
    std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return true;
}

// For callers that want the events alone: seed, steps and end frame are dropped. The output is
// replaced only on success.
bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
  InputScript script;
  if (!ParseInputScript(text, script, error)) return false;
  out = std::move(script.events);
  return true;
}

bool LoadInputScript(const std::string& path, InputScript& out, std::string& error) {
  std::error_code ec;
  // Caught early to give a clearer message. With the error code a missing path does not throw but
  // falls through to the failed read below.
  if (std::filesystem::is_directory(path, ec)) {
    error = "the input script '" + path + "' is a folder, not a file";
    return false;
  }
  std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    error = "cannot read the input script '" + path + "'";
    return false;
  }
  return ParseInputScript(*text, out, error);
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) { MakeRoom(); }

ScriptPlayer::ScriptPlayer(InputScript script)
    : events_(std::move(script.events)), steps_(std::move(script.steps)), endFrame_(script.endFrame) {
  MakeRoom();
}

// Room for the most a frame can bring, so feeding a frame never allocates.
void ScriptPlayer::MakeRoom() {
  // Counts over the whole script, because a late Feed could find all events due at once. Two taps
  // and one focus event reserve two releases and two application events.
  size_t releases = 0, app = 0;
  for (const ScriptEvent& e : events_) {
    using Kind = ScriptEvent::Kind;
    if (e.kind == Kind::Tap || e.kind == Kind::Key) ++releases;
    if (e.kind == Kind::Focus) app += 2;
    if (e.kind == Kind::AppFocus || e.kind == Kind::AppPause) ++app;
  }
  releases_.reserve(releases);
  app_.reserve(app);
}

std::optional<double> ScriptPlayer::StepFor(int64_t frame) const {
  // Finds the last step that starts at or before the frame. With steps at frames 1 and 100, frame
  // 99 gets the first and frame 100 the second.
  auto after = std::upper_bound(steps_.begin(), steps_.end(), frame,
                                [](int64_t f, const std::pair<int64_t, double>& s) { return f < s.first; });
  // Frames before the first entry use its step as well. Without any steps the caller gets nothing
  // and has to choose its own.
  if (after == steps_.begin()) return steps_.empty() ? std::nullopt : std::optional<double>(steps_.front().second);
  return std::prev(after)->second;
}

// The returned list belongs to the player and is overwritten by the next Feed.
const std::vector<AppEvent>& ScriptPlayer::Feed(int64_t frame, double now, Input& input, Vec2 screen) {
  std::vector<AppEvent>& app = app_;
  app.clear();
  // Releases left from the previous Feed go in before new events, so taps on two frames in a row
  // arrive as up, then down.
  for (const Release& r : releases_) {
    if (r.key)
      input.QueueKey(r.k, false);
    else
      input.QueueTouchUp(r.finger, r.pos);
  }
  releases_.clear();
  // Scripts measure y from the top and Input from the bottom, so 0.25 on a 1080-pixel screen
  // becomes 810.
  auto toScreen = [&](Vec2 f) { return Vec2{f.x * screen.x, (1.0f - f.y) * screen.y}; };
  // Tagged events compare frames and ignore the time. The small margin for timed ones absorbs
  // rounding, so an event at 0.1 is not put off a frame when the clock reads a hair less.
  auto due = [&](const ScriptEvent& e) { return e.frame > 0 ? e.frame <= frame : e.time <= now + 1e-9; };
  // Stops at the first event not yet due, which relies on the order the parser established. Events
  // from a frame that was passed over are still delivered.
  while (next_ < events_.size() && due(events_[next_])) {
    const ScriptEvent& e = events_[next_++];
    Vec2 p = toScreen(e.fraction);
    switch (e.kind) {
      case ScriptEvent::Kind::Down: input.QueueTouchDown(e.finger, p); break;
      case ScriptEvent::Kind::Move: input.QueueTouchMove(e.finger, p); break;
      case ScriptEvent::Kind::Up: input.QueueTouchUp(e.finger, p); break;
      case ScriptEvent::Kind::Tap:
        input.QueueTouchDown(0, p);
        // The up waits for the next Feed, so the press and the release fall in separate frames.
        // Taps use finger 0.
        releases_.push_back({false, Key::Unknown, 0, p});
        break;
      case ScriptEvent::Kind::Key:
        input.QueueKey(e.key, true);
        releases_.push_back({true, e.key, 0, {}});
        break;
      case ScriptEvent::Kind::KeyDown: input.QueueKey(e.key, true); break;
      case ScriptEvent::Kind::KeyUp: input.QueueKey(e.key, false); break;
      case ScriptEvent::Kind::MouseDown: input.QueueMouseButton(e.finger, true, p); break;
      case ScriptEvent::Kind::MouseUp: input.QueueMouseButton(e.finger, false, p); break;
      case ScriptEvent::Kind::MouseMove: input.QueueMouseMove(p); break;
      case ScriptEvent::Kind::Cancel: input.QueueTouchCancel(e.finger); break;
      case ScriptEvent::Kind::ReleaseAll: input.QueueReleaseAll(); break;
      case ScriptEvent::Kind::Focus:
        // One scripted focus event stands for both changes: "focus 0" reports focus lost and then
        // pause on. The appfocus and apppause events report one each, as a recording needs.
        app.push_back({AppEvent::Kind::Focus, e.flag});
        app.push_back({AppEvent::Kind::Pause, !e.flag});
        break;
      case ScriptEvent::Kind::AppFocus: app.push_back({AppEvent::Kind::Focus, e.flag}); break;
      case ScriptEvent::Kind::AppPause: app.push_back({AppEvent::Kind::Pause, e.flag}); break;
    }
  }
  return app;
}

std::vector<bool> ScriptPlayer::Feed(double now, Input& input, Vec2 screen) {
  std::vector<bool> focus;
  // Frame 0 comes before any tag the parser accepts, so this form plays scripts placed by time.
  // Pause changes are left out of the result.
  for (const AppEvent& e : Feed(0, now, input, screen))
    if (e.kind == AppEvent::Kind::Focus) focus.push_back(e.on);
  return focus;
}

}  // namespace zz
