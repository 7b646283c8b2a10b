// The scrolling world of the busiest zone (the fastest level of data/levels.json): its look with all
// layers, the foreground pieces, the dragon, and a stream of ground objects standing in for food and
// enemies, run for 60 s of game time. Reports the cost per frame of the world's own work, the most
// objects alive at once, and, apart, one frame drawn by the software renderer at 1920x1080.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_canvas.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "game/run/game_manager.h"
#include "game/run/level_catalogue.h"
#include "game/world/move_with_bg.h"
#include "game/world/setting.h"
#include "scenes/level_look.h"

namespace {

using namespace zz;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerRun = 60 * 60;
constexpr float kGroundObjectEvery = 0.4f;  // seconds: food and enemies of a fast level

LevelInfo FastestLevel() {
  LevelCatalogue levels;
  std::string error;
  LevelInfo fastest;
  fastest.look = "noodle";
  if (!LevelCatalogue::Load(std::string(ZZ_SOURCE_ROOT) + "/data/levels.json", levels, error)) return fastest;
  for (const LevelInfo& l : levels.levels())
    if (l.hardSpeed > fastest.hardSpeed) fastest = l;
  return fastest;
}

// Sends a ground object in from the right now and then, as the food and enemy managers do.
struct GroundTraffic : Component {
  float counter = 0.0f;
  int sent = 0;
  void Update() override {
    counter += time().deltaTime();
    if (counter < kGroundObjectEvery) return;
    counter = 0.0f;
    ObjectRef o = world().CreateObject("Ground Object");
    o->SetPosition({11.0f, -2.6f + static_cast<float>(sent++ % 4)});
    auto s = o->AddComponent<Sprite>();
    s->picture = "world/common/cloud_1";
    s->sortingOrder = 5;
    auto box = o->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    box->SetSize({0.8f, 0.8f});
    o->AddComponent<MoveWithBG>()->grounded = sent % 2 == 0;
  }
};

struct RunWorld {
  explicit RunWorld(bool draw) {
    Services s;
    s.contentRoot = ZZ_SOURCE_ROOT;
    world = std::make_unique<World>(std::move(s));
    if (draw) render = &world->AddSystem<RenderSystem>(*world);
    level = FastestLevel();
    world->Build([&] {
      ObjectRef cam = world->CreateObject("Main Camera");
      cam->SetTag("MainCamera");
      cam->AddComponent<Camera>();
      look = BuildLevelLook(*world, level);
      ObjectRef g = world->CreateObject("Game Manager");
      g->SetTag("Game Manager");
      auto area = g->AddComponent<BoxCollider2D>();
      area->SetTrigger(true);
      area->SetSize({24.0f, 15.0f});
      // Only the world is measured here: the level run's own step stays off.
      g->AddComponent<GameManager>()->SetEnabled(false);
      world->CreateObject("Traffic")->AddComponent<GroundTraffic>();
    });
    look.setting->SetSpeed(level.hardSpeed);
    if (draw) {
      canvas = std::make_unique<SoftwareCanvas>(1920, 1080, world->log());
      // Rasterise the pictures, and hold them long enough for the renderer to keep exact copies.
      for (int i = 0; i < 10; ++i) {
        world->Frame(kFrame);
        Replay();
      }
    }
  }
  void Replay() { canvas->Render(render->drawList(), render->pictures(), render->text(), world->screen().size()); }

  std::unique_ptr<World> world;
  RenderSystem* render = nullptr;
  std::unique_ptr<SoftwareCanvas> canvas;
  LevelInfo level;
  LevelLook look;
};

void BM_WorldMinuteOfTheFastestLevel(benchmark::State& state) {
  size_t most = 0;
  double speed = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<RunWorld>(false);
    speed = run->level.hardSpeed;
    state.ResumeTiming();
    for (int f = 0; f < kFramesPerRun; ++f) {
      run->world->Frame(kFrame);
      most = std::max(most, run->world->objectCount());
    }
    state.PauseTiming();
    run.reset();  // tear-down outside the timing
    state.ResumeTiming();
  }
  state.counters["per_frame"] =
      benchmark::Counter(static_cast<double>(kFramesPerRun) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["most_objects"] = static_cast<double>(most);
  state.counters["level_speed"] = speed;
}
BENCHMARK(BM_WorldMinuteOfTheFastestLevel)->Unit(benchmark::kMillisecond);

void BM_WorldFrameDrawn(benchmark::State& state) {
  RunWorld run(true);
  for (auto _ : state) {
    run.world->Frame(kFrame);
    run.Replay();
  }
  state.counters["draw_items"] = static_cast<double>(run.render->drawList().items.size());
}
BENCHMARK(BM_WorldFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
