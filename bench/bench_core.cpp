// One frame of the engine core with 500 objects of 3 components each: time per frame and heap
// allocations per steady frame (the goal is none). A layout pass over a user interface of many
// elements, quiet and with one element moving.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/input/script_input.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"

#include "bench/allocation_counter.h"

namespace {

using namespace zz;

struct Mover : Component {
  Vec2 velocity{1.0f, 0.5f};
  void Update() override {
    GameObject& o = gameObject();
    Vec2 p = o.localPosition() + velocity * time().deltaTime();
    if (p.x > 10) p.x = -10;
    if (p.y > 6) p.y = -6;
    o.SetLocalPosition(p);
  }
};

struct Spinner : Component {
  void FixedUpdate() override { gameObject().SetLocalRotation(gameObject().localRotation() + 1.0f); }
};

struct Blinker : Component {
  float counter = 0;
  void LateUpdate() override {
    counter += time().unscaledDeltaTime();
    if (counter > 1.0f) counter = 0;
  }
};

void BM_CoreFrame500x3(benchmark::State& state) {
  World world;
  for (int i = 0; i < 500; ++i) {
    ObjectRef o = world.CreateObject("Thing");
    o->SetLocalPosition({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) * 0.5f - 6});
    o->AddComponent<Mover>();
    o->AddComponent<Spinner>();
    o->AddComponent<Blinker>();
  }
  for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);  // settle: Start calls, first steps

  long before = zz::bench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    world.Frame(1.0f / 60.0f);
    ++frames;
  }
  long allocs = zz::bench::AllocationCount() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
  state.counters["objects"] = 500;
}
BENCHMARK(BM_CoreFrame500x3)->Unit(benchmark::kMicrosecond);

// A trace event on the hot path with the trace closed: the cost a shipped game pays for tracing.
void BM_TraceEmitClosed(benchmark::State& state) {
  Trace trace;
  int value = 0;
  for (auto _ : state) {
    trace.Emit("pref", {{"key", "LastLevel"}, {"value", ++value}});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TraceEmitClosed);

// N scripted taps of one finger at one instant, through the script player and two input frames: the
// work should grow with N, not with its square.
void BM_ScriptTapBurst(benchmark::State& state) {
  std::string text;
  for (int64_t i = 0; i < state.range(0); ++i) text += "5.0 tap 0.25 0.5\n";
  std::vector<ScriptEvent> events;
  std::string error;
  if (!ParseInputScript(text, events, error)) state.SkipWithError(error.c_str());
  for (auto _ : state) {
    ScriptPlayer player(events);
    Input input;
    player.Feed(5.0, input, {1920, 1080});
    input.BeginFrame();
    player.Feed(5.1, input, {1920, 1080});
    input.BeginFrame();
    input.BeginFrame();
    benchmark::DoNotOptimize(input.touchCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ScriptTapBurst)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Unit(benchmark::kMillisecond)->Complexity();

// A canvas of panels, each with nine stretched children; arg 0 elements, arg 1 whether one element
// moves before each pass. A pass costs what changed, not what exists.
void BM_UiLayoutPass(benchmark::State& state) {
  World world;
  ObjectRef canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  const int panels = static_cast<int>(state.range(0)) / 10;
  Ref<RectTransform> moving;
  for (int p = 0; p < panels; ++p) {
    ObjectRef panel = world.CreateObject("Panel", canvas);
    auto rt = panel->AddComponent<RectTransform>();
    rt->SetAnchoredPosition({static_cast<float>(p % 40) * 20.0f, static_cast<float>(p / 40) * 20.0f});
    if (!moving) moving = rt;
    for (int c = 0; c < 9; ++c) world.CreateObject("Part", panel)->AddComponent<RectTransform>()->StretchToParent();
  }
  UiEventSystem::LayoutAll(world);
  const bool move = state.range(1) != 0;
  float x = 0.0f;
  for (auto _ : state) {
    if (move && moving) moving->SetAnchoredPosition({x = x > 100.0f ? 0.0f : x + 1.0f, 0.0f});
    UiEventSystem::LayoutAll(world);
  }
}
BENCHMARK(BM_UiLayoutPass)->ArgNames({"elements", "moving"})->ArgsProduct({{100, 1000, 10000}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
