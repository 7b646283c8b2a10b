/*
 * Runs one session of the program, from parsed options to an exit code. Start builds the parts in
 * order of dependence: input script, log, services, recorder, presenter, world, then the game's
 * setup, preferences and first scene. Step plays one frame and hands the same input to the
 * recorder and the world; RunApp repeats it until it returns false. Finish then closes the
 * recording, the trace's last record and the presenter. Errors in Start come back as a message
 * with exit code 1 or 2, while Step and Finish print theirs to stderr.
 */
#include "engine/app/app.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/app/presenter.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_recorder.h"
#include "engine/input/script_input.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/desktop_device.h"
#include "engine/platform/sqlite_preference_store.h"
#include "engine/scene/world.h"

namespace zz {

std::string ContentRoot() {
  namespace fs = std::filesystem;
  // An empty variable counts as unset; a filled one is returned without checking what the folder
  // holds.
  if (const char* env = std::getenv("ZADOZIZ_ROOT"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Climbs from the program's folder: for /a/build/bin it tries that folder, then /a/build, then
    // /a, and stops before the root folder itself.
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
      if (fs::exists(dir / "data" / "levels.json", ec) || fs::exists(dir / "assets" / "sprites", ec)) return dir.string();
  }
  return ZZ_SOURCE_ROOT;
}

AppSession::AppSession() = default;

// started_ is set as the last act of Start, so a session that failed to start is not finished
// here.
AppSession::~AppSession() {
  if (started_ && !finished_) Finish();
}

bool AppSession::Start(const AppOptions& options, const GameSetup& setup, std::string& error,
                       const PreferenceFilter& filter) {
  options_ = options;
  InputScript script;
  // Read before anything is opened, so a bad --input file ends the run before the store or a
  // recording is touched.
  if (!options.inputFile.empty() && !LoadInputScript(options.inputFile, script, error)) {
    exitCode_ = 2;
    return false;
  }

  startLog_ = std::make_unique<Log>();
  Log& startLog = *startLog_;
  std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  Services services;
  services.prefs = SqlitePreferenceStore::Open(PreferenceStorePath(dataDir), startLog);
  services.clock = std::make_unique<DesktopClock>();
  services.haptics = std::make_unique<DesktopHaptics>();
  services.urls = std::make_unique<SdlUrlOpener>(startLog);
  services.contentRoot = ContentRoot();
  // A recorded session replays with the seed it was played with.
  if (script.seed && options.seed && *script.seed != *options.seed)
    startLog.Warning("--seed differs from the recording's seed " + std::to_string(*script.seed) +
                     "; the replay uses the recording's");
  if (script.seed)
    services.seed = *script.seed;
  else if (options.seed)
    services.seed = *options.seed;
  // The recorder is opened with the seed really in use, which is the default in services when
  // neither source gave one.
  const uint32_t seed = services.seed;

  // The recorder outlives the presenter that reports to it; the presenter outlives the world, whose
  // systems may hold its renderer and audio device.
  recorder_ = std::make_unique<InputRecorder>();
  InputRecorder& recorder = *recorder_;
  if (!options.recordFile.empty() && !recorder.Open(options.recordFile, seed, error)) {
    exitCode_ = 2;
    return false;
  }
  presenter_ = MakePresenter(options);
  if (recorder.isOpen()) presenter_->onApplicationEvent = [&recorder](const AppEvent& e) { recorder.App(e); };
  world_ = std::make_unique<World>(std::move(services));
  World& world = *world_;
  if (!options.traceFile.empty() && !world.trace().Open(options.traceFile, &error)) {
    exitCode_ = 2;
    return false;
  }

  if (!setup(world, error)) {
    error = "cannot start: " + error;
    exitCode_ = 1;
    return false;
  }
  // The index can be judged only after setup has registered the scenes; the parser checks just its
  // range.
  if (!world.HasScene(options.scene)) {
    error = "bad value '" + std::to_string(options.scene) + "' for --scene: no scene has that build index";
    exitCode_ = 2;
    return false;
  }

  if (!presenter_->Start(world, options, error)) {
    error = "cannot start: " + error;
    exitCode_ = 1;
    return false;
  }

  if (!options.prefInts.empty() || !options.prefTexts.empty()) {
    // Without a filter each key is written. Warning and verdict are independent, so a key can be
    // logged and still be stored.
    auto allowed = [&](const std::string& key, const int* value) {
      std::string warning;
      bool write = !filter || filter(world, key, value, warning);
      if (!warning.empty()) world.log().Warning(warning);
      return write;
    };
    for (const auto& [key, value] : options.prefInts)
      if (allowed(key, &value)) world.prefs().SetInt(key, value);
    for (const auto& [key, value] : options.prefTexts)
      if (allowed(key, nullptr)) world.prefs().SetString(key, value);
    world.prefs().Save();
  }

  world.LoadSceneNow(options.scene);
  if (!world.trace().failure().empty()) {
    error = world.trace().failure();
    // The presenter is already running and started_ is still false, so Finish would not stop it;
    // this path has to.
    presenter_->Stop(world);
    exitCode_ = 2;
    return false;
  }

  frameLimit_ = options.frames;
  if (options.seconds && options.headless) {
    // Seconds become frames, rounded up: 0.5 gives 30, and 0.51 gives 31 (from 30.6). Subtracting
    // 1e-9 keeps rounding noise just above a whole number from adding a frame. With --frames as
    // well, the smaller count wins.
    int64_t n = static_cast<int64_t>(std::ceil(*options.seconds * 60.0 - 1e-9));
    frameLimit_ = frameLimit_ ? std::min(*frameLimit_, n) : n;
  }
  // A recording ends where its session ended, unless the command line says otherwise.
  if (!frameLimit_ && !options.seconds && script.endFrame) frameLimit_ = script.endFrame;
  shotFrame_ = options.screenshotFrame.value_or(1);
  shotPending_ = !options.screenshotFile.empty();
  // Without this, a headless run asked only for a screenshot would have no limit to end it.
  if (shotPending_ && options.headless && !frameLimit_) frameLimit_ = shotFrame_;
  // Catches --frames 10 with --at-frame 20. A run whose last frame is not known yet is checked in
  // Finish.
  if (shotPending_ && frameLimit_ && shotFrame_ > *frameLimit_) {
    error = "bad value '" + std::to_string(shotFrame_) + "' for --at-frame: the run ends at frame " +
            std::to_string(*frameLimit_);
    exitCode_ = 2;
    return false;
  }

  // Must be read before the next line moves script away.
  presenter_->ignoreLiveInput = script.recorded();
  script_ = std::make_unique<ScriptPlayer>(std::move(script));
  started_ = true;
  return true;
}

// dt_ is settled at the end of each pass for the next one, so the first frame uses the initial
// 1/60 s unless the script gives a step.
bool AppSession::Step() {
  World& world = *world_;
  // Headless runs fixed 1/60 s frames as fast as they go.
  const bool fixedFrames = options_.headless || options_.fixedFrameTime;
  ++frame_;
  if (!presenter_->PumpEvents(world)) return false;
  // A recording steps each frame as the session did, headless or not.
  if (std::optional<double> step = script_->StepFor(frame_)) dt_ = *step;
  for (const AppEvent& e : script_->Feed(frame_, elapsed_ + dt_, world.input(), world.screen().size())) {
    recorder_->App(e);
    if (e.kind == AppEvent::Kind::Focus)
      world.SendApplicationFocus(e.on);
    else
      world.SendApplicationPause(e.on);
  }
  // Comes after Feed and before world.Frame, so it records the input this frame is about to use.
  // The time passed is that of the frame's end, as for Feed, because elapsed_ grows only
  // afterwards.
  recorder_->Frame(frame_, elapsed_ + dt_, dt_, world.input(), world.screen().size());
  world.Frame(static_cast<float>(dt_));
  elapsed_ += dt_;
  presenter_->Present(world);
  if (shotPending_ && frame_ >= shotFrame_) {
    shotPending_ = false;
    std::string error;
    if (!presenter_->SaveScreenshot(world, options_.screenshotFile, error)) {
      std::fprintf(stderr, "zadoziz: screenshot failed: %s\n", error.c_str());
      exitCode_ = 1;
      return false;
    }
  }
  if (frameLimit_ && frame_ >= *frameLimit_) return false;
  // Compares summed frame steps, not wall time. Headless runs had their seconds turned into
  // frameLimit_ in Start.
  if (!options_.headless && options_.seconds && elapsed_ >= *options_.seconds) return false;
  // A window always waits for its frame; a fixed step ignores how long the wait was.
  const double waited = options_.headless ? 0.0 : presenter_->WaitFrame(world);
  dt_ = fixedFrames ? 1.0 / 60.0 : waited;
  return true;
}

int AppSession::Finish(bool processEnds) {
  if (finished_ || !started_) return exitCode_;
  finished_ = true;
  World& world = *world_;
  // Step raises frame_ before it pumps events, so a run ended there has counted a frame that never
  // reached world.Frame. The smaller count leaves it out.
  recorder_->Close(std::min(frame_, static_cast<int64_t>(world.time().frameCount())));
  // For example, a window closed at frame 50 with --at-frame 100. An earlier error keeps its own
  // exit code.
  if (shotPending_ && exitCode_ == 0) {
    std::fprintf(stderr, "zadoziz: bad value '%lld' for --at-frame: the run ended at frame %lld\n",
                 static_cast<long long>(shotFrame_), static_cast<long long>(world.time().frameCount()));
    exitCode_ = 2;
  }
  world.trace().Emit("exit", {{"frames", static_cast<int64_t>(world.time().frameCount())}});
  presenter_->Stop(world);
  if (AudioSystem* audio = world.GetSystem<AudioSystem>(); audio && processEnds) audio->CloseDeviceAtExit();
  if (!world.trace().failure().empty()) {
    std::fprintf(stderr, "zadoziz: %s; the trace stops early\n", world.trace().failure().c_str());
    if (exitCode_ == 0) exitCode_ = 1;
  }
  return exitCode_;
}

int RunApp(const std::vector<std::string>& args, const GameSetup& setup, const PreferenceFilter& filter) {
  AppOptions options;
  std::string error;
  if (!ParseCommandLine(args, options, error)) {
    std::fprintf(stderr, "zadoziz: %s\n", error.c_str());
    return 2;
  }
  // Help is reached only when the whole line parsed, so a bad flag beside --help still gives an
  // error and code 2.
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  AppSession session;
  if (!session.Start(options, setup, error, filter)) {
    std::fprintf(stderr, "zadoziz: %s\n", error.c_str());
    return session.exitCode();
  }
  while (session.Step()) {
  }
  // main() returns what this does, and the process ends (on phones the system may keep the process and
  // start the game in it again, so the device is closed there as usual).
#if defined(__ANDROID__) || defined(__APPLE__)
  constexpr bool kProcessEnds = false;
#else
  constexpr bool kProcessEnds = true;
#endif
  return session.Finish(kProcessEnds);
}

}  // namespace zz
