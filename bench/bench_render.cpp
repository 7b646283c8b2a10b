// Drawing: one frame of 1,000 sprites from atlas pages on the software renderer at 1920x1080 (the
// draw pass and the replay, apart and together; the goal is under 8 ms on one core), and start-up
// time of the demo scene to its first drawn frame with a cold and a warm picture cache.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/software_canvas.h"
#include "engine/render/sprite.h"
#include "engine/render/text_engine.h"
#include "engine/scene/world.h"
#include "scenes/demo_scene.h"

namespace {

using namespace zz;

const char* const kPictures[] = {"demo/ninja_ball", "demo/donut", "demo/sparkle", "demo/cloud", "demo/button"};

// A world of 1,000 sprites spread over the view. Small ones are 20 to 130 px across (mean about
// 45 px: coins, food, kunai, sparks); medium ones twice that (mean about 95 px: enemies, the player).
struct SpriteScene {
  SpriteScene(bool rotated, bool medium) {
    Services s;
    s.contentRoot = ZZ_SOURCE_ROOT;
    world = std::make_unique<World>(std::move(s));
    render = &world->AddSystem<RenderSystem>(*world);
    world->Build([&] {
      world->CreateObject("camera")->AddComponent<Camera>();
      uint32_t r = 12345;
      auto next = [&r] {
        r = r * 1664525u + 1013904223u;
        return static_cast<float>(r >> 8) / static_cast<float>(1u << 24);
      };
      for (int i = 0; i < 1000; ++i) {
        ObjectRef o = world->CreateObject("sprite");
        o->SetLocalPosition({next() * 18.0f - 9.0f, next() * 10.0f - 5.0f});
        float scale = medium ? 0.3f + next() * 0.3f : 0.15f + next() * 0.15f;
        o->SetLocalScale({scale, scale});
        if (rotated) o->SetLocalRotation(next() * 360.0f);
        auto sp = o->AddComponent<Sprite>();
        sp->picture = kPictures[i % 5];
        sp->sortingOrder = i % 7;
        sp->flipX = i % 3 == 0;
      }
    });
    canvas = std::make_unique<SoftwareCanvas>(1920, 1080, world->log());
    world->Frame(1.0f / 60.0f);
    Replay();  // rasterise and pack the pictures once
  }
  void Replay() { canvas->Render(render->drawList(), render->pictures(), render->text(), world->screen().size()); }

  std::unique_ptr<World> world;
  RenderSystem* render = nullptr;
  std::unique_ptr<SoftwareCanvas> canvas;
};

void BM_DrawPass1000Sprites(benchmark::State& state) {
  SpriteScene scene(state.range(0) != 0, false);
  for (auto _ : state) {
    scene.render->BuildDrawList(*scene.world, const_cast<DrawList&>(scene.render->drawList()));
    benchmark::DoNotOptimize(scene.render->drawList().items.data());
  }
  state.counters["items"] = static_cast<double>(scene.render->drawList().items.size());
}
BENCHMARK(BM_DrawPass1000Sprites)->ArgName("rotated")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Axes of the replay and frame cases: sprite size (0 small, 1 medium) and rotation (0 none, 1 all turned).
void SizesAndTurns(benchmark::internal::Benchmark* b) {
  b->ArgNames({"medium", "rotated"});
  for (int medium : {0, 1})
    for (int rotated : {0, 1}) b->Args({medium, rotated});
  b->Unit(benchmark::kMillisecond);
}

void BM_SoftwareReplay1000Sprites(benchmark::State& state) {
  SpriteScene scene(state.range(1) != 0, state.range(0) != 0);
  for (auto _ : state) scene.Replay();
  state.counters["exact"] = scene.canvas->drawer().stats().exact;
  state.counters["atlasMB"] = static_cast<double>(scene.canvas->drawer().stats().atlasBytes) / (1 << 20);
}
BENCHMARK(BM_SoftwareReplay1000Sprites)->Apply(SizesAndTurns);

// The whole frame: world frame calls, draw pass and software replay.
void BM_Frame1000Sprites(benchmark::State& state) {
  SpriteScene scene(state.range(1) != 0, state.range(0) != 0);
  for (auto _ : state) {
    scene.world->Frame(1.0f / 60.0f);
    scene.Replay();
  }
}
BENCHMARK(BM_Frame1000Sprites)->Apply(SizesAndTurns);

// Start-up of the demo scene to its first drawn frame: world, scene, draw pass, fonts, rasterising
// every picture it shows and the software replay. Cold: an empty picture cache; warm: a filled one.
void BM_StartupToFirstFrame(benchmark::State& state) {
  bool warm = state.range(0) != 0;
  std::string cache = (std::filesystem::temp_directory_path() / ("zz_bench_cache_" + std::to_string(::getpid()))).string();
  std::error_code ec;
  std::filesystem::remove_all(cache, ec);
  auto startOnce = [&] {
    Services s;
    s.contentRoot = ZZ_SOURCE_ROOT;
    World world(std::move(s));
    auto& rs = world.AddSystem<RenderSystem>(world, RenderSettings{cache});
    world.RegisterScene(0, "Demo", BuildDemoScene);  // the benchmark draws the demo at index 0
    world.LoadSceneNow(0);
    world.Frame(1.0f / 60.0f);
    SoftwareCanvas canvas(1920, 1080, world.log());
    canvas.Render(rs.drawList(), rs.pictures(), rs.text(), world.screen().size());
    return rs.pictures().stats();
  };
  if (warm) startOnce();
  PictureStats last;
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      std::filesystem::remove_all(cache, ec);
      state.ResumeTiming();
    }
    last = startOnce();
  }
  state.counters["rasterised"] = last.rasterised;
  state.counters["cacheHits"] = last.cacheHits;
  state.counters["rasteriseMs"] = last.rasteriseSeconds * 1000.0;
  state.counters["cacheReadMs"] = last.cacheReadSeconds * 1000.0;
  std::filesystem::remove_all(cache, ec);
}
BENCHMARK(BM_StartupToFirstFrame)->ArgName("warm")->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
