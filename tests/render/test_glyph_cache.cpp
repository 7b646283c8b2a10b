// Texts drawn glyph by glyph: laid out exactly as the whole-string render lays them out, drawn with
// the same ink, missing glyphs as the font's box, a full cache starting afresh, sizes that move, and
// each text component keeping its own place.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/glyph_cache.h"
#include "engine/render/software_canvas.h"
#include "engine/render/text_engine.h"
#include "tests/render/render_test_world.h"

namespace zz {
namespace {

struct TextCase {
  const char* name;
  const char* text;
  float fontSize;
  float boxWidth;  // 0: no wrapping
  HorizontalAlign align;
  float outline;  // logical pixels, 0: none
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

const TextCase kCases[] = {
    {"counter", "1234567890", 36, 0, HorizontalAlign::Left, 0},
    {"counter_outlined", "x 0/7", 40, 0, HorizontalAlign::Right, 3},
    {"title_outlined", "ZADOZIZ", 140, 0, HorizontalAlign::Center, 8},
    {"small_sentence", "Tap to continue", 17, 0, HorizontalAlign::Left, 0},
    {"wrapped_centred", "Every crumb counts, even the ones on the floor of the shop", 30, 300, HorizontalAlign::Center, 0},
    {"wrapped_long_word", "Supercalifragilisticexpialidocious words", 28, 150, HorizontalAlign::Left, 2},
    {"line_breaks_right", "Score\n12 500\n\nBest: 99", 24, 0, HorizontalAlign::Right, 0},
    {"accents_and_cyrillic", "Éléphant Ğüç — Задозиз", 32, 0, HorizontalAlign::Left, 0},
    {"descenders_and_j", "jumpy gq (j)", 45, 0, HorizontalAlign::Left, 4},
    {"spaces_only", "   ", 30, 0, HorizontalAlign::Left, 0},
};

TextItem Item(const TextCase& c) {
  TextItem t;
  t.text = c.text;
  t.fontSize = c.fontSize;
  t.boxSize = {c.boxWidth > 0 ? c.boxWidth : 1800.0f, 600.0f};
  t.wrap = c.boxWidth > 0;
  t.alignH = c.align;
  t.outline = c.outline > 0;
  t.outlineWidth = c.outline;
  t.outlineColor = Color{0.0f, 0.0f, 1.0f, 1.0f};
  return t;
}

class GlyphTextTest : public ::testing::TestWithParam<TextCase> {
 protected:
  Log log;
  TextEngine engine{log};
  test::ContentFolder content;
  PictureLibrary pictures{content.path() + "/assets/sprites", log};

  // The text drawn white (its outline blue) on black at the top left of a 1920x1080 frame.
  std::vector<Uint32> Draw(const TextItem& t, bool glyphs, DrawStats* stats = nullptr) {
    SoftwareCanvas canvas(1920, 1080, log);
    canvas.drawer().glyphTexts = glyphs;
    DrawList list;
    list.background = Color::Black();
    list.texts.push_back(t);
    DrawItem item;
    item.kind = DrawKind::Text;
    item.text = 0;
    item.corners = RectCorners(20, 20, t.boxSize.x, t.boxSize.y);
    list.items.push_back(item);
    canvas.Render(list, pictures, engine, {1920, 1080});
    if (stats) *stats = canvas.drawer().stats();
    std::vector<Uint32> px;
    SDL_Surface& s = canvas.surface();
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x) px.push_back(reinterpret_cast<const Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch)[x] & 0xFFFFFFu);
    return px;
  }
};

TEST_P(GlyphTextTest, LaysOutAsTheWholeStringRender) {
  TextItem t = Item(GetParam());
  RenderedText whole = engine.Render(t, 1.0f);
  GlyphCache cache(nullptr, log);
  FontFace face = engine.ResolveFont(t.font, t.text);
  int px = static_cast<int>(std::lround(t.fontSize));
  int o = t.outline ? static_cast<int>(std::lround(t.outlineWidth)) : 0;
  int fill = cache.FontFor(engine, face, px, 0);
  int outline = o > 0 ? cache.FontFor(engine, face, px, o) : -1;
  ASSERT_GE(fill, 0);
  GlyphLayout layout;
  int wrap = t.wrap ? static_cast<int>(std::floor(t.boxSize.x)) : 0;
  ASSERT_EQ(cache.Layout(engine, t.text, fill, outline, wrap, t.alignH, t.lineSpacing, layout), GlyphCache::Result::Done);
  EXPECT_EQ(layout.width, whole.width);
  EXPECT_EQ(layout.height, whole.height);
  EXPECT_EQ(layout.lineCount, whole.lineCount);
  EXPECT_EQ(layout.outlinePx, whole.outlinePx);
  // Each line measures what the text engine measures.
  TTF_Font* font = engine.Font(face, px);
  for (const std::string& line : engine.BreakLines(font, t.text, wrap)) {
    int w = 0, h = 0;
    if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
    EXPECT_EQ(cache.MeasureLine(engine, fill, line), w) << line;
  }
}

TEST_P(GlyphTextTest, DrawsTheSameInkAsTheWholeStringRender) {
  TextItem t = Item(GetParam());
  DrawStats glyphStats, wholeStats;
  std::vector<Uint32> glyphs = Draw(t, true, &glyphStats);
  std::vector<Uint32> whole = Draw(t, false, &wholeStats);
  EXPECT_EQ(glyphStats.wholeTexts, 0);
  EXPECT_EQ(wholeStats.wholeTexts, 1);
  // Ink in exactly the same pixels; the values differ only where two glyphs' edges overlap (the
  // whole-string render merges their coverage, the glyphs blend one over the other).
  size_t inked = 0, differing = 0;
  int worst = 0;
  for (size_t i = 0; i < whole.size(); ++i) {
    ASSERT_EQ(glyphs[i] == 0, whole[i] == 0) << "pixel " << i % 1920 << "," << i / 1920;
    inked += whole[i] != 0;
    if (glyphs[i] == whole[i]) continue;
    ++differing;
    for (int shift : {0, 8, 16})
      worst = std::max(worst, std::abs(static_cast<int>((glyphs[i] >> shift) & 255) - static_cast<int>((whole[i] >> shift) & 255)));
  }
  EXPECT_LE(differing, inked / 50) << "of " << inked << " inked pixels, worst by " << worst;
  EXPECT_LE(worst, 96);
}

INSTANTIATE_TEST_SUITE_P(Texts, GlyphTextTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class GlyphCacheTest : public ::testing::Test {
 protected:
  Log log;
  TextEngine engine{log};
  FontFace face = engine.ResolveFont("", "x");
};

TEST_F(GlyphCacheTest, AGlyphMissingFromTheFontIsItsBoxAsInTheWholeString) {
  GlyphCache cache(nullptr, log);
  int fill = cache.FontFor(engine, face, 36, 0);
  const std::string text = "a\xEA\x80\x80z";  // U+A000, a Yi syllable the face lacks
  TTF_Font* font = engine.Font(face, 36);
  int w = 0, h = 0;
  TTF_SizeUTF8(font, text.c_str(), &w, &h);
  EXPECT_EQ(cache.MeasureLine(engine, fill, text), w);
  GlyphLayout layout;
  ASSERT_EQ(cache.Layout(engine, text, fill, -1, 0, HorizontalAlign::Left, 1.0f, layout), GlyphCache::Result::Done);
  EXPECT_EQ(layout.fill.size(), 3u);  // a, the missing-glyph box, z
}

TEST_F(GlyphCacheTest, FacesThatNeedMoreThanAdvancesAreRefused) {
  GlyphCache cache(nullptr, log);
  EXPECT_LT(cache.FontFor(engine, engine.ResolveFont("cjk-jp", ""), 36, 0), 0);
  EXPECT_LT(cache.FontFor(engine, engine.ResolveFont("serif-bold", ""), 36, 0), 0);  // kerned
  EXPECT_GE(cache.FontFor(engine, face, 36, 0), 0);
  EXPECT_TRUE(NeedsShaping(0x0301));   // a combining accent
  EXPECT_TRUE(NeedsShaping(0x0627));   // Arabic
  EXPECT_TRUE(NeedsShaping(0x1F600));  // an emoji
  EXPECT_FALSE(NeedsShaping(0x0416));  // Cyrillic
  EXPECT_FALSE(NeedsShaping(0x00E9));  // a precomposed accent
}

TEST_F(GlyphCacheTest, DigitsAreReadyBeforeACounterNeedsThem) {
  GlyphCache cache(nullptr, log);
  int fill = cache.FontFor(engine, face, 48, 0, true);
  size_t made = cache.rasterised();
  GlyphLayout layout;
  for (const char* text : {"0", "17", "4096", "123 890"})
    ASSERT_EQ(cache.Layout(engine, text, fill, -1, 0, HorizontalAlign::Left, 1.0f, layout), GlyphCache::Result::Done);
  EXPECT_EQ(cache.rasterised(), made + 1);  // the space
}

TEST_F(GlyphCacheTest, AllTheNewGlyphsOfATextComeFromOneRender) {
  GlyphCache cache(nullptr, log);
  int fill = cache.FontFor(engine, face, 40, 0);
  int outline = cache.FontFor(engine, face, 40, 3);
  GlyphLayout layout;
  ASSERT_EQ(cache.Layout(engine, "Hello world", fill, outline, 0, HorizontalAlign::Left, 1.0f, layout),
            GlyphCache::Result::Done);
  EXPECT_EQ(cache.rasterised(), 2 * 7u + 2);  // H e l o w r d, in each set, and the space in each
  EXPECT_EQ(cache.renders(), 2u + 2);         // one strip a set, and the space alone
  EXPECT_EQ(layout.fill.size(), 10u);         // every letter inked
}

TEST_F(GlyphCacheTest, AFullCacheSaysSoAndStartsAfreshOnReset) {
  GlyphCache cache(nullptr, log, 128, 1);  // room for a few large letters
  int fill = cache.FontFor(engine, face, 60, 0);
  GlyphLayout layout;
  EXPECT_EQ(cache.Layout(engine, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", fill, -1, 0, HorizontalAlign::Left, 1.0f, layout),
            GlyphCache::Result::Full);
  uint32_t before = cache.generation();
  cache.Reset();
  EXPECT_NE(cache.generation(), before);
  EXPECT_EQ(cache.glyphCount(), 0u);
  fill = cache.FontFor(engine, face, 60, 0);
  ASSERT_EQ(cache.Layout(engine, "ABC", fill, -1, 0, HorizontalAlign::Left, 1.0f, layout), GlyphCache::Result::Done);
  EXPECT_EQ(layout.fill.size(), 3u);
  // A glyph larger than a page is no reason to start afresh: its text takes the whole-string render.
  int huge = cache.FontFor(engine, face, 200, 0);
  EXPECT_EQ(cache.Layout(engine, "W", huge, -1, 0, HorizontalAlign::Left, 1.0f, layout), GlyphCache::Result::Failed);
}

TEST_F(GlyphCacheTest, PastItsSetsTheOneUsedLongestAgoMakesRoomAndTextsStillMeasureRight) {
  GlyphCache cache(nullptr, log);
  GlyphCache fresh(nullptr, log);
  GlyphLayout layout;
  const int kept = cache.FontFor(engine, face, 30, 0);
  for (int px = 31; px < 31 + 80; ++px) {
    cache.FontFor(engine, face, 30, 0);  // in use all along: never the one to go
    const int set = cache.FontFor(engine, face, px, 0);
    ASSERT_GE(set, 0);
    ASSERT_EQ(cache.Layout(engine, "Ab 9", set, -1, 0, HorizontalAlign::Left, 1.0f, layout), GlyphCache::Result::Done);
    EXPECT_EQ(cache.MeasureLine(engine, set, "Ab 9"), fresh.MeasureLine(engine, fresh.FontFor(engine, face, px, 0), "Ab 9"))
        << px;
  }
  EXPECT_EQ(cache.FontFor(engine, face, 30, 0), kept);
  // An early size comes back in a set of its own, made again.
  const int again = cache.FontFor(engine, face, 31, 0);
  EXPECT_EQ(cache.MeasureLine(engine, again, "Ab 9"), fresh.MeasureLine(engine, fresh.FontFor(engine, face, 31, 0), "Ab 9"));
}

// The renderer's side: changed words, a reset cache, a size that moves, a place handed on.
class GlyphRendererTest : public GlyphCacheTest {
 protected:
  test::ContentFolder content;
  PictureLibrary pictures{content.path() + "/assets/sprites", log};
  SoftwareCanvas canvas{960, 540, log};
  DrawList list;
  TextHandle handle;

  void Frame(const std::string& text, float scale = 1.0f) {
    list.Clear();
    TextItem& t = list.AddText();
    t = TextItem{};
    t.text = text;
    t.fontSize = 40;
    t.scale = scale;
    t.boxSize = {900, 200};
    t.slot = handle.Resolve(list.textSlots);
    DrawItem item;
    item.kind = DrawKind::Text;
    item.text = 0;
    item.corners = RectCorners(10, 10, 900, 200);
    list.items.push_back(item);
    canvas.Render(list, pictures, engine, {960, 540});
  }
  const DrawStats& stats() { return canvas.drawer().stats(); }
};

TEST_F(GlyphRendererTest, ATextIsLaidOutOnlyWhenItChanges) {
  Frame("Coins 12");
  EXPECT_EQ(stats().textRenders, 1);
  size_t made = canvas.drawer().glyphs().rasterised();
  Frame("Coins 12");
  EXPECT_EQ(stats().textRenders, 0);
  Frame("Coins 13");
  EXPECT_EQ(stats().textRenders, 1);
  EXPECT_EQ(stats().wholeTexts, 0);
  EXPECT_EQ(canvas.drawer().glyphs().rasterised(), made);
  Frame("コイン 13");  // CJK keeps the whole-string render
  EXPECT_EQ(stats().wholeTexts, 1);
}

TEST_F(GlyphRendererTest, AResetCacheLaysTheTextOutAgainTheSame) {
  Frame("Score 4200");
  Color before = canvas.PixelAt(30, 30);
  std::vector<Color> row;
  for (int x = 10; x < 300; ++x) row.push_back(canvas.PixelAt(x, 35));
  canvas.drawer().glyphs().Reset();
  Frame("Score 4200");
  EXPECT_EQ(stats().textRenders, 1);
  EXPECT_EQ(canvas.PixelAt(30, 30).r, before.r);
  for (int x = 10; x < 300; ++x) ASSERT_EQ(canvas.PixelAt(x, 35).r, row[static_cast<size_t>(x - 10)].r) << x;
}

TEST_F(GlyphRendererTest, AMovingSizeIsDrawnScaledUntilItHolds) {
  canvas.drawer().textSettleFrames = 3;
  Frame("Combo x4");
  for (int i = 0; i < 3; ++i) {
    Frame("Combo x4", 1.1f);
    EXPECT_EQ(stats().textRenders, 0) << "frame " << i;
  }
  Frame("Combo x4", 1.1f);  // held long enough: laid out at its size
  EXPECT_EQ(stats().textRenders, 1);
  Frame("Combo x4", 1.1f);
  EXPECT_EQ(stats().textRenders, 0);
  Frame("Combo x4", 3.0f);  // a jump is laid out at once
  EXPECT_EQ(stats().textRenders, 1);
}

TEST(TextSlots, AHandleKeepsItsPlaceAndACopyGetsItsOwn) {
  TextSlots slots;
  TextHandle a, b;
  TextSlot first = a.Resolve(slots);
  EXPECT_EQ(a.Resolve(slots), first);
  TextHandle copy = a;
  EXPECT_NE(copy.Resolve(slots).index, first.index);
  EXPECT_NE(b.Resolve(slots).index, first.index);
  // A place left idle goes to the next text that needs one, with a new generation.
  for (uint64_t i = 0; i <= TextSlots::kIdleFrames + 1; ++i) {
    slots.NextFrame();
    b.Resolve(slots);
    copy.Resolve(slots);
  }
  TextHandle late;
  TextSlot reused = late.Resolve(slots);
  EXPECT_EQ(reused.index, first.index);
  EXPECT_NE(reused.generation, first.generation);
  EXPECT_NE(a.Resolve(slots), reused);  // the old owner comes back to a place of its own
}

}  // namespace
}  // namespace zz
