// The whole program, driven a loop pass at a time as main() drives it: a headless level's real-time
// factor, heap allocations in a steady frame headless and in a window, start-up to the first drawn frame
// with an empty and with a filled picture cache, and the peak memory of each.
//
// The window uses SDL's dummy video and audio drivers unless SDL_VIDEODRIVER / SDL_AUDIODRIVER say
// otherwise. Each run keeps its progress and picture cache in a fresh folder under the temp folder.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/malloc_counter.h"
#include "engine/app/app.h"
#include "engine/audio/audio_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_memory.h"
#include "engine/scene/world.h"
#include "scenes/scene_registry.h"

namespace {

using namespace zz;
using Clock = std::chrono::steady_clock;

constexpr int kMinuteOfFrames = 60 * 60;
constexpr int kSettleFrames = 600;  // past the door, the count and the first spawns
constexpr int kCountedFrames = 240;
constexpr int kOverFrames = 900;  // on to the end screen: scene 2 with seed 7 dies, is offered a revive, ends

// As the game's main() does, before anything touches SDL.
const bool kRecycledSdlMemory = UseRecyclingSdlMemory();

std::string FreshFolder(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("zadoziz-bench-" + name + "-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  return dir.string();
}

void RemoveFolder(const std::string& dir) {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

AppOptions Options(int scene, bool headless, const std::string& dataDir) {
  AppOptions o;
  o.scene = scene;
  o.headless = headless;
  o.dataDir = dataDir;
  o.seed = 7;
  if (!headless) {
    o.windowed = true;
    o.size = std::pair{1920, 1080};
    // Frames of 1/60 s, so the counted frames show the same play on a busy machine as on a quiet one.
    o.fixedFrameTime = true;
  }
  return o;
}

void UseDummyDevices() {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

double PeakMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// With ZADOZIZ_BENCH_STACKS set, the steady frames' allocations are printed to stderr grouped by call
// stack, most frequent first (pipe through c++filt).
bool StacksWanted() {
  const char* v = std::getenv("ZADOZIZ_BENCH_STACKS");
  return v && *v;
}

void PrintStacks(const char* title) {
  const bench::AllocationStacks& a = bench::allocationStacks;
  // Stacks ordered by depth, then frame by frame: equal ones end up side by side.
  auto compare = [&](int x, int y) {
    const auto &p = a.stacks[x], &q = a.stacks[y];
    if (p.depth != q.depth) return p.depth < q.depth ? -1 : 1;
    return std::memcmp(p.frames, q.frames, sizeof(void*) * p.depth);
  };
  auto same = [&](int x, int y) { return compare(x, y) == 0; };
  std::vector<int> order(a.kept);
  for (int i = 0; i < a.kept; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](int x, int y) { return compare(x, y) < 0; });
  std::vector<std::pair<int, int>> groups;  // count, first index
  for (size_t i = 0; i < order.size();) {
    size_t j = i;
    while (j < order.size() && same(order[i], order[j])) ++j;
    groups.emplace_back(static_cast<int>(j - i), order[i]);
    i = j;
  }
  std::sort(groups.begin(), groups.end(), [](auto x, auto y) { return x.first > y.first; });
  std::fprintf(stderr, "== %s: %d allocations in steady frames, %zu stacks\n", title, a.kept, groups.size());
  for (auto [count, first] : groups) {
    const auto& st = a.stacks[first];
    std::fprintf(stderr, "-- %d x, %zu bytes first\n", count, st.bytes);
    // Skip malloc itself (the counter is inlined into it).
    backtrace_symbols_fd(st.frames + 1, std::max(0, st.depth - 1), 2);
  }
}

bool StartOrSkip(benchmark::State& state, AppSession& session, const AppOptions& options) {
  std::string error;
  if (session.Start(options, RegisterScenes, error)) return true;
  state.SkipWithError(("cannot start: " + error).c_str());
  return false;
}

// 60 s of a level from start-up to the last frame; the factor counts the whole run, start included.
void BM_HeadlessLevelMinute(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  std::string dir = FreshFolder("level");
  double frameSeconds = 0.0, totalSeconds = 0.0;
  for (auto _ : state) {
    auto begin = Clock::now();
    AppSession session;
    AppOptions options = Options(scene, true, dir);
    options.frames = kMinuteOfFrames;
    if (!StartOrSkip(state, session, options)) break;
    auto started = Clock::now();
    while (session.Step()) {
    }
    auto ended = Clock::now();
    session.Finish();
    frameSeconds += std::chrono::duration<double>(ended - started).count();
    totalSeconds += std::chrono::duration<double>(ended - begin).count();
  }
  const double minutes = static_cast<double>(state.iterations());
  state.counters["realtime_x"] = totalSeconds > 0 ? 60.0 * minutes / totalSeconds : 0.0;
  state.counters["frames_realtime_x"] = frameSeconds > 0 ? 60.0 * minutes / frameSeconds : 0.0;
  state.counters["peak_MiB"] = PeakMiB();
  RemoveFolder(dir);
}
BENCHMARK(BM_HeadlessLevelMinute)->Arg(2)->Arg(9)->Arg(20)->Arg(32)->Arg(43)->Unit(benchmark::kMillisecond);

// Heap allocations of the main thread per frame once a level has settled.
// language >= 0: chosen before the first scene. A scene or a count of -1 comes from the arguments.
void SteadyFrameAllocations(benchmark::State& state, bool headless, const char* inputScript = nullptr,
                            int language = -1, int scene = -1, int counted = -1, int settleFrames = kSettleFrames) {
  if (scene < 0) scene = static_cast<int>(state.range(0));
  if (counted < 0) counted = static_cast<int>(state.range(1));
  if (!headless) UseDummyDevices();
  std::string dir = FreshFolder(headless ? "steady-headless" : "steady-window");
  AppSession session;
  AppOptions options = Options(scene, headless, dir);
  if (language >= 0) options.prefInts.emplace_back("language", language);
  if (inputScript) options.inputFile = std::string(ZZ_SOURCE_ROOT) + "/" + inputScript;
  if (!StartOrSkip(state, session, options)) return;
  for (int i = 0; i < settleFrames; ++i) session.Step();
  // A steady frame makes and removes no object or component; spawns and removals allocate by nature.
  long allocations = 0, steadyAllocations = 0, steadyNews = 0;
  uint64_t steadySdlRequests = 0;
  int64_t quietFrames = 0;
  int64_t frames = 0, steadyFrames = 0;
  const bool stacks = StacksWanted();
  if (stacks) bench::Arm();
  for (auto _ : state) {
    for (int i = 0; i < counted; ++i) {
      const uint64_t changes = session.world().structureChanges();
      const long before = bench::MallocCount(), newsBefore = bench::NewCount();
      const uint64_t sdlBefore = SdlMemory().requests;
      session.Step();
      const long made = bench::MallocCount() - before;
      const long news = bench::NewCount() - newsBefore;
      allocations += made;
      ++frames;
      const bool steady = session.world().structureChanges() == changes;
      bench::KeepFrame(steady);
      if (steady) {
        steadyAllocations += made;
        steadyNews += news;
        steadySdlRequests += SdlMemory().requests - sdlBefore;
        if (made == 0) ++quietFrames;
        ++steadyFrames;
      }
    }
  }
  bench::allocationStacks.armed = false;
  session.Finish();
  if (stacks)
    PrintStacks((std::string(headless ? "headless" : "window") + " scene " + std::to_string(scene) + ", " +
                 std::to_string(counted) + " frames")
                    .c_str());
  auto per = [](long n, int64_t d) { return d ? static_cast<double>(n) / static_cast<double>(d) : 0.0; };
  state.counters["allocs_per_frame"] = per(allocations, frames);
  state.counters["allocs_per_steady_frame"] = per(steadyAllocations, steadyFrames);
  state.counters["new_per_steady_frame"] = per(steadyNews, steadyFrames);
  // SDL's own requests (all threads), served from its recycled blocks when allocs_per_steady_frame is 0.
  if (kRecycledSdlMemory)
    state.counters["sdl_blocks_per_steady_frame"] = per(static_cast<long>(steadySdlRequests), steadyFrames);
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  // Steady frames that allocated nothing at all: the rest made something for the first time (a
  // picture at a new size, a changed text).
  state.counters["quiet_frames"] = static_cast<double>(quietFrames);
  state.counters["peak_MiB"] = PeakMiB();
  RemoveFolder(dir);
}
void BM_SteadyFrameAllocationsHeadless(benchmark::State& state) { SteadyFrameAllocations(state, true); }
void BM_SteadyFrameAllocationsWindow(benchmark::State& state) { SteadyFrameAllocations(state, false); }
// Arguments: the scene, the frames counted.
void SteadyFrameCases(benchmark::internal::Benchmark* b) {
  for (int scene : {2, 32, 43, 1}) b->Args({scene, kCountedFrames});
  b->Args({2, kOverFrames})->Iterations(1)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_SteadyFrameAllocationsHeadless)->Apply(SteadyFrameCases);
BENCHMARK(BM_SteadyFrameAllocationsWindow)->Apply(SteadyFrameCases);
// Scene 2 in a window in Japanese (its texts in a CJK face, rendered as whole strings) and in Russian.
void BM_SteadyFrameAllocationsWindowLanguage(benchmark::State& state) {
  SteadyFrameAllocations(state, false, nullptr, static_cast<int>(state.range(2)));
}
BENCHMARK(BM_SteadyFrameAllocationsWindowLanguage)
    ->Args({2, kCountedFrames, 9})
    ->Args({2, kCountedFrames, 5})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Played, headless, with the input of a scripted run: the argument picks the run.
struct PlayedRun {
  int scene;
  const char* script;
  int settle;   // frames before the counting starts
  int counted;
};
constexpr PlayedRun kPlayedRuns[] = {
    // Scene 2 to its clear (jumps, slides, throws).
    {2, "tests/app/data/clear_scene2.txt", kSettleFrames, kOverFrames},
    // The front end by taps: the title, the hub, the story map, the travel map, on into level 1.
    {0, "tests/app/data/front_by_taps.txt", 120, 1200},
    // The front end by keys, the prize wheel, a paused level.
    {0, "tests/app/data/wheel_by_keys.txt", 120, 1200},
};
void BM_SteadyFrameAllocationsPlayed(benchmark::State& state) {
  const PlayedRun& run = kPlayedRuns[state.range(0)];
  SteadyFrameAllocations(state, true, run.script, -1, run.scene, run.counted, run.settle);
}
BENCHMARK(BM_SteadyFrameAllocationsPlayed)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

// From nothing to the first frame drawn in a 1920x1080 window. Cold: an empty picture cache; warm: the
// cache the cold start left.
void FirstFrame(benchmark::State& state, bool warm) {
  UseDummyDevices();
  std::string dir = FreshFolder(warm ? "warm" : "cold");
  if (warm) {
    AppSession fill;
    if (!StartOrSkip(state, fill, Options(2, false, dir))) return;
    fill.Step();
    // The level's music streams once it is made in the background: let it reach the cache too.
    for (int i = 0; i < 600 && AudioSystem::Get(fill.world()).streamsInMaking() > 0; ++i) fill.Step();
    fill.Finish();
  }
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      RemoveFolder(dir);
      std::filesystem::create_directories(dir);
      state.ResumeTiming();
    }
    AppSession session;
    if (!StartOrSkip(state, session, Options(2, false, dir))) break;
    session.Step();
    state.PauseTiming();
    session.Finish();
    state.ResumeTiming();
  }
  state.counters["peak_MiB"] = PeakMiB();
  RemoveFolder(dir);
}
void BM_FirstFrameCold(benchmark::State& state) { FirstFrame(state, false); }
void BM_FirstFrameWarm(benchmark::State& state) { FirstFrame(state, true); }
BENCHMARK(BM_FirstFrameCold)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstFrameWarm)->Unit(benchmark::kMillisecond)->Iterations(5);

// The pictures a scene's first seconds in a 1920x1080 window rasterise, from an empty picture cache:
// how many rasters were made of a picture that had one already (drawn at a size its first raster was
// not made for), and what they cost in rasterising time and atlas bytes. Arguments: the scene, frames.
void BM_PictureRastersCold(benchmark::State& state) {
  UseDummyDevices();
  const int scene = static_cast<int>(state.range(0));
  const int frames = static_cast<int>(state.range(1));
  std::string dir = FreshFolder("rasters");
  PictureStats stats;
  for (auto _ : state) {
    state.PauseTiming();
    RemoveFolder(dir);
    std::filesystem::create_directories(dir);
    state.ResumeTiming();
    AppSession session;
    if (!StartOrSkip(state, session, Options(scene, false, dir))) break;
    for (int i = 0; i < frames && session.Step(); ++i) {
    }
    if (RenderSystem* rs = session.world().GetSystem<RenderSystem>()) stats = rs->pictures().stats();
    session.Finish();
  }
  state.counters["rasterised"] = stats.rasterised;
  state.counters["again"] = stats.again;
  state.counters["pictures_again"] = stats.picturesAgain;
  state.counters["again_ms"] = stats.againSeconds * 1000.0;
  state.counters["again_KiB"] = static_cast<double>(stats.againBytes) / 1024.0;
  RemoveFolder(dir);
}
BENCHMARK(BM_PictureRastersCold)
    ->ArgNames({"scene", "frames"})
    ->Args({0, 300})
    ->Args({1, 300})
    ->Args({2, 300})
    ->Args({32, 300})
    ->Args({43, 300})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
