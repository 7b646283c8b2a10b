// Texts whose words change every frame (a coin counter, a score, a timer) and one whose size pulses,
// replayed on the software renderer at 1920x1080: heap allocations per frame once the glyphs are in,
// drawn glyph by glyph (glyphs:1) and rendered as whole strings (glyphs:0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/malloc_counter.h"
#include "engine/render/sdl_memory.h"
#include "engine/render/software_canvas.h"
#include "engine/render/text_engine.h"

namespace {

using namespace zz;

struct Hud {
  struct Line {
    float x, y, size, outline;
    HorizontalAlign align;
  };
  static constexpr Line kLines[] = {{60, 40, 64, 5, HorizontalAlign::Left},     // coins
                                    {1500, 40, 48, 4, HorizontalAlign::Right},  // score
                                    {860, 40, 40, 0, HorizontalAlign::Center},  // timer
                                    {860, 400, 90, 8, HorizontalAlign::Center},  // combo, pulsing
                                    {60, 980, 30, 0, HorizontalAlign::Left}};    // a label that stays
  TextHandle handles[std::size(kLines)];
  char words[std::size(kLines)][32] = {};

  void Fill(DrawList& list, int frame) {
    list.Clear();
    std::snprintf(words[0], sizeof words[0], "%04d", frame / 3 % 10000);
    std::snprintf(words[1], sizeof words[1], "Score %d", frame * 25);
    std::snprintf(words[2], sizeof words[2], "%02d:%02d.%02d", frame / 3600 % 60, frame / 60 % 60, frame % 60 * 100 / 60);
    std::snprintf(words[3], sizeof words[3], "Combo x%d", frame / 90 % 9 + 1);
    std::snprintf(words[4], sizeof words[4], "%s", "Every crumb counts");
    for (size_t i = 0; i < std::size(kLines); ++i) {
      const Line& l = kLines[i];
      TextItem& t = list.AddText();
      t.text = words[i];
      t.fontSize = l.size;
      t.scale = i == 3 ? 1.0f + 0.15f * std::sin(static_cast<float>(frame) * 0.2f) : 1.0f;
      t.boxSize = {400, 120};
      t.alignH = l.align;
      t.wrap = false;
      t.outline = l.outline > 0;
      t.outlineWidth = l.outline;
      t.slot = handles[i].Resolve(list.textSlots);
      DrawItem item;
      item.kind = DrawKind::Text;
      item.text = static_cast<int32_t>(i);
      item.corners = RectCorners(l.x, l.y, 400, 120);
      list.items.push_back(item);
    }
  }
};

// The software renderer at 1920x1080 with the game's pictures and fonts, SDL on recycled memory.
struct Stage {
  bool recycled = UseRecyclingSdlMemory();
  Log log;
  TextEngine text{log};
  PictureLibrary pictures{std::string(ZZ_SOURCE_ROOT) + "/assets/sprites", log};
  SoftwareCanvas canvas{1920, 1080, log};
  DrawList list;
  Hud hud;
  void Render() { canvas.Render(list, pictures, text, {1920, 1080}); }
};

void BM_ChangingTexts(benchmark::State& state) {
  Stage stage;
  SoftwareCanvas& canvas = stage.canvas;
  DrawList& list = stage.list;
  Hud& hud = stage.hud;
  canvas.drawer().glyphTexts = state.range(0) != 0;
  int frame = 0;
  // Warm: every digit and letter shown once, every size of the pulse seen.
  for (; frame < 600; ++frame) {
    hud.Fill(list, frame);
    stage.Render();
  }
  long allocations = 0, layouts = 0, whole = 0, frames = 0;
  for (auto _ : state) {
    hud.Fill(list, frame);
    long before = bench::MallocCount();
    stage.Render();
    allocations += bench::MallocCount() - before;
    layouts += canvas.drawer().stats().textRenders;
    whole += canvas.drawer().stats().wholeTexts;
    ++frame, ++frames;
  }
  auto per = [&](long n) { return frames ? static_cast<double>(n) / static_cast<double>(frames) : 0.0; };
  state.counters["allocs_per_frame"] = per(allocations);
  state.counters["texts_made_per_frame"] = per(layouts);
  state.counters["whole_renders_per_frame"] = per(whole);
  state.counters["glyphs"] = static_cast<double>(canvas.drawer().stats().glyphs);
}
BENCHMARK(BM_ChangingTexts)->ArgName("glyphs")->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

// Texts that need what no frame made before: each frame a popup (one of a few, reused) at a size
// never shown, so its glyphs are new, and a CJK line whose words change (a whole-string render),
// made on the frame (aside:0, as screenshots make them) or on the text thread (aside:1, as a window
// makes them).
void BM_NewTexts(benchmark::State& state) {
  Stage stage;
  SoftwareCanvas& canvas = stage.canvas;
  DrawList& list = stage.list;
  Hud& hud = stage.hud;
  canvas.drawer().textsAside = state.range(0) != 0;
  constexpr size_t kPopups = 8;
  std::vector<TextHandle> popups(kPopups);
  TextHandle line;
  char words[2][32] = {};
  int frame = 0;
  auto fill = [&](int popup) {
    hud.Fill(list, frame);
    std::snprintf(words[0], sizeof words[0], "Bonus +%d", popup * 10);
    std::snprintf(words[1], sizeof words[1], "\xE3\x82\xB3\xE3\x82\xA4\xE3\x83\xB3 %d", frame);  // coins, in Japanese
    for (int i = popup < 0 ? 1 : 0; i < 2; ++i) {
      TextItem& t = list.AddText();
      t.text = words[i];
      t.fontSize = i == 0 ? 24.0f + static_cast<float>(popup) : 40.0f;
      t.boxSize = {900, 300};
      t.wrap = false;
      t.outline = true;
      t.outlineWidth = 3;
      t.slot = (i == 0 ? popups[static_cast<size_t>(popup) % kPopups] : line).Resolve(list.textSlots);
      DrawItem item;
      item.kind = DrawKind::Text;
      item.text = static_cast<int32_t>(list.texts.size() - 1);
      item.corners = RectCorners(500, 300 + 300.0f * static_cast<float>(i), 900, 300);
      list.items.push_back(item);
    }
  };
  for (; frame < 60; ++frame) {  // the HUD's glyphs in, the fonts open
    fill(-1);
    stage.Render();
    canvas.drawer().WaitForTexts();
  }
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    fill(static_cast<int>(frames));
    long before = bench::MallocCount();
    stage.Render();
    allocations += bench::MallocCount() - before;
    ++frame, ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_NewTexts)->ArgName("aside")->Arg(0)->Arg(1)->Iterations(240)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
