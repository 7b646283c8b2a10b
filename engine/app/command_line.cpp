/*
 * Turns the program's arguments into an AppOptions and holds the help text. ParseCommandLine walks
 * the arguments once, left to right; a flag that needs a value consumes the argument after it, and
 * strict helpers check numbers and pairs before they are stored. The first mistake ends parsing
 * with a message. Rules between two flags are tested after the loop, so the order of those flags
 * does not matter. The help text and the chain of branches are separate lists, so a new flag has
 * to be added to both.
 */
#include "engine/app/command_line.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace zz {

namespace {

// Reads into int64_t first and then tests the range, so a number too big for T is refused instead
// of wrapped: 4294967296 parses but fails the limit of a uint32_t. T's own range must fit in
// int64_t.
template <class T>
bool ParseInteger(const std::string& text, T& out, T lo, T hi) {
  if (text.empty()) return false;
  int64_t v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // p must reach the end of the text, so "12x" fails although from_chars reads 12 from it.
  if (ec != std::errc() || p != text.data() + text.size()) return false;
  if (v < static_cast<int64_t>(lo) || v > static_cast<int64_t>(hi)) return false;
  out = static_cast<T>(v);
  return true;
}

// Decimal only, as strict as the whole numbers: no blanks, no sign, no hexadecimal.
bool ParseSeconds(const std::string& text, double& out) {
  // from_chars alone would accept "-1", "inf" and "nan"; the test of the first character shuts
  // them out. ".5" and "1e2" (100) pass. Zero passes too, and the caller refuses it.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return false;
  double v = 0.0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v) || v < 0.0) return false;
  out = v;
  return true;
}

// A run is counted in frames of 1/60 s; no more of them than --frames takes.
constexpr int64_t kMaxFrames = std::numeric_limits<int32_t>::max();
// Whole-number division gives 35791394 seconds, or 2147483640 frames, so the conversion in
// AppSession::Start stays within kMaxFrames.
constexpr double kMaxSeconds = static_cast<double>(kMaxFrames / 60);

// Splits at the first '=', so "a=b=c" gives "a" and "b=c", and "a=" gives an empty value. An empty
// key is refused.
bool SplitKeyValue(const std::string& text, std::string& key, std::string& value) {
  auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  key = text.substr(0, eq);
  value = text.substr(eq + 1);
  return true;
}

}  // namespace

std::string UsageText() {
  return
      "usage: zadoziz [options]\n"
      "  --scene N             start at build index N (default 0, the title)\n"
      "  --demo                start in the engine demo instead of the game\n"
      "  --headless            no window, no audio device; fixed 1/60 s frames, as fast as possible\n"
      "  --frames N            run N frames, then exit\n"
      "  --seconds S           run S seconds of game time, then exit\n"
      "  --seed N              seed the random source\n"
      "  --data-dir DIR        where the progress store lives (default ~/.local/share/zadoziz)\n"
      "  --pref KEY=INT        write an integer key into the store before the first scene\n"
      "  --pref-text KEY=TEXT  write a text key into the store before the first scene\n"
      "  --input FILE          replay scripted input or a recorded session\n"
      "  --record FILE         write this session's input for --input to replay frame by frame\n"
      "  --trace FILE          write the trace (JSON lines)\n"
      "  --screenshot FILE.png write a PNG of one frame (see --at-frame)\n"
      "  --at-frame N          the frame the screenshot is taken at (default 1)\n"
      "  --windowed            start in a window\n"
      "  --fullscreen          start full screen\n"
      "  --size WxH            window size in pixels\n"
      "  --help                this text\n";
}

// args must not include the program's name, which would be rejected as an unknown option. On
// failure, options may already hold the values of earlier flags.
bool ParseCommandLine(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Takes the next argument whatever it looks like: "--data-dir --headless" names a folder
    // "--headless". Raising i makes the loop skip the value, while flag stays bound to the option
    // for later messages.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // Returns false so that a branch can set the message and leave in one statement.
    auto bad = [&](const std::string& v, const std::string& what) {
      error = "bad value '" + v + "' for " + flag + ": expected " + what;
      return false;
    };
    std::string v;
    if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--windowed") {
      o.windowed = true;
    } else if (flag == "--fullscreen") {
      o.fullscreen = true;
    } else if (flag == "--demo") {
      // Shares its field with --scene, so the later of the two wins.
      o.scene = kDemoScene;
    } else if (flag == "--scene") {
      if (!value(v)) return false;
      if (!ParseInteger(v, o.scene, 0, 9999)) return bad(v, "a build index from 0 to 9999");
    } else if (flag == "--frames") {
      if (!value(v)) return false;
      int64_t n = 0;
      if (!ParseInteger<int64_t>(v, n, 1, kMaxFrames)) return bad(v, "a positive frame count");
      o.frames = n;
    } else if (flag == "--at-frame") {
      if (!value(v)) return false;
      int64_t n = 0;
      if (!ParseInteger<int64_t>(v, n, 0, kMaxFrames)) return bad(v, "a frame number");
      o.screenshotFrame = n;
    } else if (flag == "--seconds") {
      if (!value(v)) return false;
      double s = 0;
      if (!ParseSeconds(v, s) || s <= 0.0 || s > kMaxSeconds)
        return bad(v, "a positive number of seconds up to " + std::to_string(static_cast<int64_t>(kMaxSeconds)));
      o.seconds = s;
    } else if (flag == "--seed") {
      if (!value(v)) return false;
      uint32_t s = 0;
      if (!ParseInteger<uint32_t>(v, s, 0, std::numeric_limits<uint32_t>::max())) return bad(v, "an unsigned 32-bit number");
      o.seed = s;
    } else if (flag == "--data-dir") {
      if (!value(v)) return false;
      if (v.empty()) return bad(v, "a folder");
      o.dataDir = v;
    } else if (flag == "--pref") {
      if (!value(v)) return false;
      std::string key, text;
      int n = 0;
      // "KEY=" is refused here because ParseInteger rejects empty text, while --pref-text accepts
      // it as an empty string.
      if (!SplitKeyValue(v, key, text) ||
          !ParseInteger<int>(text, n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return bad(v, "KEY=INTEGER");
      o.prefInts.emplace_back(key, n);
    } else if (flag == "--pref-text") {
      if (!value(v)) return false;
      std::string key, text;
      if (!SplitKeyValue(v, key, text)) return bad(v, "KEY=TEXT");
      o.prefTexts.emplace_back(key, text);
    } else if (flag == "--input") {
      if (!value(v)) return false;
      if (v.empty()) return bad(v, "a script file");
      o.inputFile = v;
    } else if (flag == "--record") {
      if (!value(v)) return false;
      if (v.empty()) return bad(v, "a file name");
      o.recordFile = v;
    } else if (flag == "--trace") {
      if (!value(v)) return false;
      if (v.empty()) return bad(v, "a file to write");
      o.traceFile = v;
    } else if (flag == "--screenshot") {
      if (!value(v)) return false;
      // Needs at least one character before the ending, which also keeps size() - 4 from going
      // below zero. Case counts, so "a.PNG" is refused.
      if (v.size() < 5 || v.substr(v.size() - 4) != ".png") return bad(v, "a file name ending in .png");
      o.screenshotFile = v;
    } else if (flag == "--size") {
      if (!value(v)) return false;
      // Splits at the first 'x'. In "1280x720x2" the height text is "720x2", which ParseInteger
      // refuses.
      auto x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseInteger(v.substr(0, x), w, 160, 16384) ||
          !ParseInteger(v.substr(x + 1), h, 90, 16384))
        return bad(v, "WIDTHxHEIGHT, e.g. 1280x720");
      o.size = std::make_pair(w, h);
    } else {
      error = "unknown option '" + flag + "' (see --help)";
      return false;
    }
  }
  if (o.windowed && o.fullscreen) {
    error = "--windowed and --fullscreen exclude each other";
    return false;
  }
  // The first test is needed because both names are empty, and so equal, when neither flag is
  // given.
  if (!o.recordFile.empty() && o.recordFile == o.inputFile) {
    error = "--record would overwrite the --input file it replays";
    return false;
  }
  if (o.screenshotFrame && o.screenshotFile.empty()) {
    error = "--at-frame needs --screenshot";
    return false;
  }
  return true;
}

}  // namespace zz
