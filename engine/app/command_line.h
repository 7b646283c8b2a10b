#pragma once
// The zadoziz command line.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zz {

// The build index the engine demo is registered at, outside the game's own scenes.
inline constexpr int kDemoScene = 9000;

struct AppOptions {
  int scene = 0;
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::optional<uint32_t> seed;
  std::string dataDir;  // empty: the platform's per-user data folder
  std::vector<std::pair<std::string, int>> prefInts;
  std::vector<std::pair<std::string, std::string>> prefTexts;
  std::string inputFile;
  std::string recordFile;
  std::string traceFile;
  std::string screenshotFile;
  std::optional<int64_t> screenshotFrame;
  bool windowed = false;
  bool fullscreen = false;
  std::optional<std::pair<int, int>> size;
  // Every frame steps 1/60 s in a window too, whatever the clock says (the benchmarks: a run covers
  // the same play however fast the machine draws). Not on the command line.
  bool fixedFrameTime = false;
  bool help = false;
};

// False with a message naming the flag on an unknown flag or a bad value.
bool ParseCommandLine(const std::vector<std::string>& args, AppOptions& options, std::string& error);
std::string UsageText();

}  // namespace zz
