#include "engine/input/script_input.h"
#include "engine/platform/text_file.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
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
  quoted.append(text, 0, kQuotedChars);
  quoted += text.size() > kQuotedChars ? "'..." : "'";
  return quoted;
}

}  // namespace

bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
  std::string line;
  int number = 0;
  out.clear();
  while (std::getline(lines, line)) {
    ++number;
    auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream in(line);
    ScriptEvent e;
    e.line = number;
    std::string verb;
    auto fail = [&](const std::string& why) {
      error = "input script line " + std::to_string(number) + ": " + why + ": " + Quoted(line);
      return false;
    };
    if (!(in >> e.time) || e.time < 0.0) return fail("expected a time in seconds first");
    if (!(in >> verb)) return fail("expected an event after the time");
    if (verb == "down" || verb == "move" || verb == "up") {
      e.kind = verb == "down" ? ScriptEvent::Kind::Down : verb == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Up;
      if (!ReadFinger(in, e.finger)) return fail("expected a finger number 0-9");
      if (!ReadFraction(in, e.fraction.x) || !ReadFraction(in, e.fraction.y))
        return fail("expected x and y as fractions of the screen (0..1)");
    } else if (verb == "tap") {
      e.kind = ScriptEvent::Kind::Tap;
      if (!ReadFraction(in, e.fraction.x) || !ReadFraction(in, e.fraction.y))
        return fail("expected x and y as fractions of the screen (0..1)");
    } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
      e.kind = verb == "key" ? ScriptEvent::Kind::Key : verb == "keydown" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
      std::string name;
      if (!(in >> name)) return fail("expected a key name");
      e.key = KeyFromName(name);
      if (e.key == Key::Unknown) return fail("unknown key " + Quoted(name));
    } else if (verb == "focus") {
      e.kind = ScriptEvent::Kind::Focus;
      int f = -1;
      if (!(in >> f) || (f != 0 && f != 1)) return fail("expected focus 0 or 1");
      e.flag = f == 1;
    } else {
      return fail("unknown event " + Quoted(verb));
    }
    std::string extra;
    if (in >> extra) return fail("unexpected " + Quoted(extra) + " at the end");
    out.push_back(e);
  }
  std::stable_sort(out.begin(), out.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return true;
}

bool LoadInputScript(const std::string& path, std::vector<ScriptEvent>& out, std::string& error) {
  std::error_code ec;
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

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

std::vector<bool> ScriptPlayer::Feed(double now, Input& input, Vec2 screen) {
  std::vector<bool> focus;
  for (const Release& r : releases_) {
    if (r.key)
      input.QueueKey(r.k, false);
    else
      input.QueueTouchUp(r.finger, r.pos);
  }
  releases_.clear();
  auto toScreen = [&](Vec2 f) { return Vec2{f.x * screen.x, (1.0f - f.y) * screen.y}; };
  while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
    const ScriptEvent& e = events_[next_++];
    Vec2 p = toScreen(e.fraction);
    switch (e.kind) {
      case ScriptEvent::Kind::Down: input.QueueTouchDown(e.finger, p); break;
      case ScriptEvent::Kind::Move: input.QueueTouchMove(e.finger, p); break;
      case ScriptEvent::Kind::Up: input.QueueTouchUp(e.finger, p); break;
      case ScriptEvent::Kind::Tap:
        input.QueueTouchDown(0, p);
        releases_.push_back({false, Key::Unknown, 0, p});
        break;
      case ScriptEvent::Kind::Key:
        input.QueueKey(e.key, true);
        releases_.push_back({true, e.key, 0, {}});
        break;
      case ScriptEvent::Kind::KeyDown: input.QueueKey(e.key, true); break;
      case ScriptEvent::Kind::KeyUp: input.QueueKey(e.key, false); break;
      case ScriptEvent::Kind::Focus: focus.push_back(e.flag); break;
    }
  }
  return focus;
}

}  // namespace zz
