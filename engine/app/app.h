#pragma once
// The zadoziz program: command line, services, scenes, and the loop
// events -> fixed physics steps -> frame -> draw -> present.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/command_line.h"

namespace zz {

class World;

// Registers the game's scenes (and anything else the game adds to a fresh world). False with a message
// stops start-up (a broken data file, say).
using GameSetup = std::function<bool(World&, std::string& error)>;

// Judges a --pref (value given) or --pref-text (value null) key before it is written: a warning for
// the log (empty: fine) and whether to write it at all.
using PreferenceFilter =
    std::function<bool(World&, const std::string& key, const int* value, std::string& warning)>;

// Exit codes: 0 done, 1 could not start, 2 bad command line.
int RunApp(const std::vector<std::string>& args, const GameSetup& setup, const PreferenceFilter& filter = {});

class Presenter;
class ScriptPlayer;
class InputRecorder;
class Log;

// One run of the program, a loop pass at a time: RunApp is Start, then Step until it says stop, then
// Finish. Benchmarks drive it to measure the whole program.
class AppSession {
 public:
  AppSession();
  ~AppSession();
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  // Opens the store, the presenter and the world and loads the first scene. On failure the message is
  // in error and the exit code in exitCode().
  bool Start(const AppOptions& options, const GameSetup& setup, std::string& error,
             const PreferenceFilter& filter = {});
  // Events, scripted input, one frame, present, a due screenshot. False when the run is over.
  bool Step();
  // Writes the exit trace and closes the presenter; returns the exit code. With processEnds (the
  // program's own run), the sound device is left for the system to close as the process ends.
  int Finish(bool processEnds = false);

  World& world() { return *world_; }
  int exitCode() const { return exitCode_; }

 private:
  AppOptions options_;
  // The store and the URL opener log through it until the world that owns them is gone.
  std::unique_ptr<Log> startLog_;
  std::unique_ptr<InputRecorder> recorder_;  // outlives the presenter that reports to it
  std::unique_ptr<Presenter> presenter_;  // outlives the world, whose systems may hold its renderer
  std::unique_ptr<World> world_;
  std::unique_ptr<ScriptPlayer> script_;
  std::optional<int64_t> frameLimit_;
  int64_t shotFrame_ = 1;
  bool shotPending_ = false;
  int64_t frame_ = 0;
  double elapsed_ = 0.0;
  double dt_ = 1.0 / 60.0;
  int exitCode_ = 0;
  bool started_ = false;
  bool finished_ = false;
};

// Folder of data/ and assets/: $ZADOZIZ_ROOT, else next to the program, else the source tree.
std::string ContentRoot();

}  // namespace zz
