// Texts made aside, as a window makes them: once their glyphs (or whole-string renders) are in, they
// draw exactly what texts made at once draw; meanwhile a text shows what there is, and what comes
// back for a cache that was reset, or for words that changed again, is dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/software_canvas.h"
#include "engine/render/text_engine.h"
#include "tests/render/render_test_world.h"

namespace zz {
namespace {

struct AsideCase {
  const char* name;
  const char* text;
  float fontSize;
  float boxWidth;  // 0: no wrapping
  float outline;   // 0: none
};

const AsideCase kAsideCases[] = {
    {"counter", "0042", 48, 0, 0},
    {"outlined_title", "Level Clear!", 90, 0, 6},
    {"wrapped", "Every crumb counts, even the ones on the floor", 30, 320, 2},
    {"cyrillic", "Задозиз — ещё", 36, 0, 3},
    {"japanese", "コインを集めよう", 40, 0, 3},  // a CJK face: the whole string, made aside
};

class TextsAsideTest : public ::testing::Test {
 protected:
  Log log;
  TextEngine engine{log};
  test::ContentFolder content;
  PictureLibrary pictures{content.path() + "/assets/sprites", log};

  // One text on a canvas, with a handle of its own, frame after frame.
  struct Screen {
    SoftwareCanvas canvas;
    DrawList list;
    TextHandle handle;
    Screen(Log& log, bool aside) : canvas(960, 540, log) { canvas.drawer().textsAside = aside; }
  };

  void Frame(Screen& s, const AsideCase& c, const std::string& text, float scale = 1.0f) {
    s.list.Clear();
    s.list.background = Color::Black();
    TextItem& t = s.list.AddText();
    t = TextItem{};
    t.text = text;
    t.fontSize = c.fontSize;
    t.scale = scale;
    t.boxSize = {c.boxWidth > 0 ? c.boxWidth : 900.0f, 400.0f};
    t.wrap = c.boxWidth > 0;
    t.outline = c.outline > 0;
    t.outlineWidth = c.outline;
    t.outlineColor = Color{0.0f, 0.0f, 1.0f, 1.0f};
    t.slot = s.handle.Resolve(s.list.textSlots);
    DrawItem item;
    item.kind = DrawKind::Text;
    item.text = 0;
    item.corners = RectCorners(20, 20, t.boxSize.x, t.boxSize.y);
    s.list.items.push_back(item);
    s.canvas.Render(s.list, pictures, engine, {960, 540});
  }
  // Frames until what was made aside is in (a frame takes in what the worker finished).
  void Settle(Screen& s, const AsideCase& c, const std::string& text, float scale = 1.0f) {
    for (int i = 0; i < 4; ++i) {
      s.canvas.drawer().WaitForTexts();
      Frame(s, c, text, scale);
    }
  }
  static size_t Inked(Screen& s) {
    size_t n = 0;
    for (int y = 0; y < 540; ++y)
      for (int x = 0; x < 960; ++x) n += (s.canvas.PixelAt(x, y).r + s.canvas.PixelAt(x, y).b) > 0.0f;
    return n;
  }
  static size_t Differing(Screen& a, Screen& b) {
    SDL_Surface &p = a.canvas.surface(), &q = b.canvas.surface();
    size_t n = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x)
        n += reinterpret_cast<const Uint32*>(static_cast<Uint8*>(p.pixels) + y * p.pitch)[x] !=
             reinterpret_cast<const Uint32*>(static_cast<Uint8*>(q.pixels) + y * q.pitch)[x];
    return n;
  }
};

TEST_F(TextsAsideTest, OnceInTheyDrawExactlyWhatTextsMadeAtOnceDraw) {
  for (const AsideCase& c : kAsideCases) {
    SCOPED_TRACE(c.name);
    Screen aside(log, true), now(log, false);
    Frame(now, c, c.text);
    Settle(aside, c, c.text);
    EXPECT_GT(Inked(now), 0u);
    EXPECT_EQ(Differing(aside, now), 0u);
    // New words and a new size, the same way.
    const std::string changed = std::string(c.text) + " 7";
    Frame(now, c, changed, 1.6f);
    Settle(aside, c, changed, 1.6f);
    EXPECT_EQ(Differing(aside, now), 0u);
  }
}

TEST_F(TextsAsideTest, MeanwhileATextShowsWhatThereIs) {
  const AsideCase& c = kAsideCases[1];
  Screen aside(log, true), now(log, false);
  Frame(aside, c, c.text);
  EXPECT_EQ(Inked(aside), 0u);  // nothing of it exists yet
  Settle(aside, c, c.text);
  // At twice the size its glyphs are being made; the ones it has are drawn scaled meanwhile.
  Frame(aside, c, c.text, 2.0f);
  Frame(now, c, c.text, 2.0f);
  const size_t scaled = Inked(aside), exact = Inked(now);
  EXPECT_GT(scaled, exact * 9 / 10);
  EXPECT_LT(scaled, exact * 11 / 10);
  Settle(aside, c, c.text, 2.0f);
  EXPECT_EQ(Differing(aside, now), 0u);
  // A changed CJK text keeps its last render until the new one is in.
  const AsideCase& cjk = kAsideCases[4];
  Screen words(log, true);
  Settle(words, cjk, "コイン 13");
  const size_t before = Inked(words);
  Frame(words, cjk, "コイン 14");
  EXPECT_EQ(Inked(words), before);
  Settle(words, cjk, "コイン 14");
  Frame(now, cjk, "コイン 14");
  EXPECT_EQ(Differing(words, now), 0u);
}

TEST_F(TextsAsideTest, NewWordsWhileTheSizeMovesShowOnceTheirGlyphsAreIn) {
  const AsideCase& c = kAsideCases[1];
  Screen aside(log, true), now(log, false);
  Settle(aside, c, "3");
  Frame(now, c, "3");
  // The size pulses every frame (drawn from the layout it has, scaled), and the words need letters
  // that set lacks: they come in aside while the size is still moving.
  float scale = 1.0f;
  for (const char* words : {"3", "Eat!", "Eat!", "Eat!"}) {
    scale += 0.02f;
    aside.canvas.drawer().WaitForTexts();
    Frame(aside, c, words, scale);
    Frame(now, c, words, scale);
  }
  EXPECT_EQ(Differing(aside, now), 0u);
}

TEST_F(TextsAsideTest, WhatComesBackTooLateIsDropped) {
  const AsideCase& c = kAsideCases[0];
  Screen aside(log, true), now(log, false);
  Frame(aside, c, "0042");
  aside.canvas.drawer().glyphs().Reset();  // the glyphs asked for belong to a cache that is gone
  Settle(aside, c, "0042");
  Frame(now, c, "0042");
  EXPECT_EQ(Differing(aside, now), 0u);
  // Words that change again before their render is in: only the last is shown.
  const AsideCase& cjk = kAsideCases[4];
  Screen words(log, true);
  Frame(words, cjk, "コイン 1");
  Frame(words, cjk, "コイン 2");
  Settle(words, cjk, "コイン 3");
  Frame(now, cjk, "コイン 3");
  EXPECT_EQ(Differing(words, now), 0u);
}

}  // namespace
}  // namespace zz
