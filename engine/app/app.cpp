#include "engine/app/app.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/app/presenter.h"
#include "engine/input/input_recorder.h"
#include "engine/input/script_input.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/desktop_device.h"
#include "engine/platform/sqlite_preference_store.h"
#include "engine/scene/world.h"

namespace zz {

std::string ContentRoot() {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("ZADOZIZ_ROOT"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
      if (fs::exists(dir / "data" / "levels.json", ec) || fs::exists(dir / "assets" / "sprites", ec)) return dir.string();
  }
  return ZZ_SOURCE_ROOT;
}

int RunApp(const std::vector<std::string>& args, const GameSetup& setup, const PreferenceFilter& filter) {
  AppOptions options;
  std::string error;
  if (!ParseCommandLine(args, options, error)) {
    std::fprintf(stderr, "zadoziz: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }

  InputScript script;
  if (!options.inputFile.empty() && !LoadInputScript(options.inputFile, script, error)) {
    std::fprintf(stderr, "zadoziz: %s\n", error.c_str());
    return 2;
  }

  Log startLog;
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
  const uint32_t seed = services.seed;

  // The recorder outlives the presenter that reports to it; the presenter outlives the world, whose
  // systems may hold its renderer and audio device.
  InputRecorder recorder;
  if (!options.recordFile.empty() && !recorder.Open(options.recordFile, seed, error)) {
    std::fprintf(stderr, "zadoziz: %s\n", error.c_str());
    return 2;
  }
  std::unique_ptr<Presenter> presenter = MakePresenter(options);
  if (recorder.isOpen()) presenter->onApplicationEvent = [&recorder](const AppEvent& e) { recorder.App(e); };
  World world(std::move(services));
  if (!options.traceFile.empty() && !world.trace().Open(options.traceFile, &error)) {
    std::fprintf(stderr, "zadoziz: %s\n", error.c_str());
    return 2;
  }

  if (!setup(world, error)) {
    std::fprintf(stderr, "zadoziz: cannot start: %s\n", error.c_str());
    return 1;
  }
  if (!world.HasScene(options.scene)) {
    std::fprintf(stderr, "zadoziz: bad value '%d' for --scene: no scene has that build index\n", options.scene);
    return 2;
  }

  if (!presenter->Start(world, options, error)) {
    std::fprintf(stderr, "zadoziz: cannot start: %s\n", error.c_str());
    return 1;
  }

  if (!options.prefInts.empty() || !options.prefTexts.empty()) {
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
    std::fprintf(stderr, "zadoziz: %s\n", world.trace().failure().c_str());
    presenter->Stop(world);
    return 2;
  }

  const bool fixedFrames = options.headless;
  std::optional<int64_t> frameLimit = options.frames;
  if (options.seconds && fixedFrames) {
    int64_t n = static_cast<int64_t>(std::ceil(*options.seconds * 60.0 - 1e-9));
    frameLimit = frameLimit ? std::min(*frameLimit, n) : n;
  }
  // A recording ends where its session ended, unless the command line says otherwise.
  if (!frameLimit && !options.seconds && script.endFrame) frameLimit = script.endFrame;
  int64_t shotFrame = options.screenshotFrame.value_or(1);
  bool shotPending = !options.screenshotFile.empty();
  if (shotPending && fixedFrames && !frameLimit) frameLimit = shotFrame;
  if (shotPending && frameLimit && shotFrame > *frameLimit) {
    std::fprintf(stderr, "zadoziz: bad value '%lld' for --at-frame: the run ends at frame %lld\n",
                 static_cast<long long>(shotFrame), static_cast<long long>(*frameLimit));
    return 2;
  }

  presenter->ignoreLiveInput = script.recorded();
  ScriptPlayer player(std::move(script));
  double elapsed = 0.0;
  double dt = 1.0 / 60.0;
  int exitCode = 0;
  int64_t frame = 1;
  for (;; ++frame) {
    if (!presenter->PumpEvents(world)) break;
    // A recording steps each frame as the session did, headless or not.
    if (std::optional<double> step = player.StepFor(frame)) dt = *step;
    for (const AppEvent& e : player.Feed(frame, elapsed + dt, world.input(), world.screen().size())) {
      recorder.App(e);
      if (e.kind == AppEvent::Kind::Focus)
        world.SendApplicationFocus(e.on);
      else
        world.SendApplicationPause(e.on);
    }
    recorder.Frame(frame, elapsed + dt, dt, world.input(), world.screen().size());
    world.Frame(static_cast<float>(dt));
    elapsed += dt;
    presenter->Present(world);
    if (shotPending && frame >= shotFrame) {
      shotPending = false;
      if (!presenter->SaveScreenshot(world, options.screenshotFile, error)) {
        std::fprintf(stderr, "zadoziz: screenshot failed: %s\n", error.c_str());
        exitCode = 1;
        break;
      }
    }
    if (frameLimit && frame >= *frameLimit) break;
    if (!fixedFrames && options.seconds && elapsed >= *options.seconds) break;
    dt = fixedFrames ? 1.0 / 60.0 : presenter->WaitFrame(world);
  }
  recorder.Close(std::min(frame, static_cast<int64_t>(world.time().frameCount())));
  if (shotPending && exitCode == 0) {
    std::fprintf(stderr, "zadoziz: bad value '%lld' for --at-frame: the run ended at frame %lld\n",
                 static_cast<long long>(shotFrame), static_cast<long long>(world.time().frameCount()));
    exitCode = 2;
  }
  world.trace().Emit("exit", {{"frames", static_cast<int64_t>(world.time().frameCount())}});
  presenter->Stop(world);
  if (!world.trace().failure().empty()) {
    std::fprintf(stderr, "zadoziz: %s; the trace stops early\n", world.trace().failure().c_str());
    if (exitCode == 0) exitCode = 1;
  }
  return exitCode;
}

}  // namespace zz
