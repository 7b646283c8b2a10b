// Fonts and line breaking: CJK texts pick a CJK face, names and paths resolve, lines wrap at
// spaces and between CJK characters, and a broken font falls back with one warning.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/text_engine.h"
#include "tests/render/render_test_world.h"

namespace zz {
namespace {

// Checks how text gets from a font name and a string to a face, to wrapped lines and to rendered
// surfaces. Two tables drive script detection and face choice, one test per row. The line-breaking
// fixture opens real fonts and measures with them, so its limits follow the installed glyphs
// rather than fixed pixel counts. The remaining tests build their own engine and cover the
// fallback warning, outline size, resized fonts and the font listing. The expected file names and
// face indexes need the DejaVu and Noto CJK fonts on the machine.
struct CjkCase {
  const char* name;
  const char* text;
  CjkScript script;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failing row would print as raw bytes.
void PrintTo(const CjkCase& c, std::ostream* os) { *os << c.name; }

class DetectCjkTest : public ::testing::TestWithParam<CjkCase> {};

TEST_P(DetectCjkTest, FindsTheScript) { EXPECT_EQ(DetectCjk(GetParam().text), GetParam().script); }

// Kana decides between the two Han cases: kanji mixed with kana is Japanese, while ideographs
// alone give Han. The last row is a three-byte UTF-8 sequence cut after two bytes, which must give
// None. Row names become test names, so they must be unique and use letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Texts, DetectCjkTest,
                         ::testing::Values(CjkCase{"latin", "Zadoziz", CjkScript::None},
                                           CjkCase{"cyrillic", "Задозиз", CjkScript::None},
                                           CjkCase{"empty", "", CjkScript::None},
                                           CjkCase{"katakana", "ザドジズ", CjkScript::Japanese},
                                           CjkCase{"kanji_with_kana", "日本語のテキスト", CjkScript::Japanese},
                                           CjkCase{"han_only", "扎多兹", CjkScript::Han},
                                           CjkCase{"hangul", "자도지즈", CjkScript::Korean},
                                           CjkCase{"mixed_latin_kana", "Level 3 クリア", CjkScript::Japanese},
                                           CjkCase{"broken_utf8", "\xE3\x82", CjkScript::None}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FontCase {
  const char* name;
  const char* font;
  const char* text;
  const char* fileEnd;
  int index;
};
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

class ResolveFontTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(ResolveFontTest, PicksTheFace) {
  Log log;
  TextEngine engine(log);
  const FontCase& c = GetParam();
  FontFace f = engine.ResolveFont(c.font, c.text);
  // Compares the end of the path, since the font directory can differ between machines.
  EXPECT_TRUE(f.file.ends_with(c.fileEnd)) << f.file;
  EXPECT_EQ(f.index, c.index);
}

// The text can override the name: "sans" with Hangul leaves DejaVu for face 1 of the CJK
// collection. A cjk name holds even for Latin text and in capitals. In a path, "#4" is split off
// as the face index, and without it the index is 0.
INSTANTIATE_TEST_SUITE_P(
    Names, ResolveFontTest,
    ::testing::Values(FontCase{"default", "", "Hello", "DejaVuSans-Bold.ttf", 0},
                      FontCase{"sans", "sans", "Hello", "DejaVuSans.ttf", 0},
                      FontCase{"unknown_is_default", "comic", "Hello", "DejaVuSans-Bold.ttf", 0},
                      FontCase{"japanese_falls_back", "", "ザドジズ", "NotoSansCJK-Bold.ttc", 0},
                      FontCase{"korean_falls_back", "sans", "자도지즈", "NotoSansCJK-Bold.ttc", 1},
                      FontCase{"chinese_named", "cjk-sc", "扎多兹", "NotoSansCJK-Bold.ttc", 2},
                      FontCase{"traditional_named", "CJK-TC", "Latin too", "NotoSansCJK-Bold.ttc", 3},
                      FontCase{"path_with_index", "/fonts/x.ttc#4", "Hello", "/fonts/x.ttc", 4},
                      FontCase{"plain_path", "/fonts/x.ttf", "Hello", "/fonts/x.ttf", 0}),
    [](const auto& info) { return std::string(info.param.name); });

class BreakLinesTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so log, engine and the two fonts must stay in
  // this order; the font initialisers already call the engine.
  Log log;
  TextEngine engine{log};
  TTF_Font* font = engine.Font(engine.ResolveFont("", "x"), 32);
  TTF_Font* cjk = engine.Font(engine.ResolveFont("cjk-jp", ""), 32);
  int Width(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return w;
  }
};

TEST_F(BreakLinesTest, WrapsAtSpacesWithinTheWidth) {
  ASSERT_TRUE(font);
  int limit = Width(font, "three four") + 2;
  // Guards the premise: if three words fitted, the first line would not end after "two".
  ASSERT_GT(Width(font, "one two three"), limit);
  std::vector<std::string> lines = engine.BreakLines(font, "one two three four", limit);
  EXPECT_EQ(lines, (std::vector<std::string>{"one two", "three four"}));
  for (const std::string& l : lines) EXPECT_LE(Width(font, l), limit);
}

// A width of 0 turns wrapping off, and two newlines in a row yield an empty line.
TEST_F(BreakLinesTest, KeepsLineBreaksAndDoesNotWrapWithoutWidth) {
  EXPECT_EQ(engine.BreakLines(font, "a b\nc\n\nd", 0), (std::vector<std::string>{"a b", "c", "", "d"}));
}

TEST_F(BreakLinesTest, BreaksALongWordBetweenCharacters) {
  int limit = Width(font, "abcd") + 1;
  std::vector<std::string> lines = engine.BreakLines(font, "abcdefghij", limit);
  // A lower bound, because letters differ in width and a line may hold more than four.
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (const std::string& l : lines) {
    EXPECT_LE(Width(font, l), limit);
    joined += l;
  }
  // Joining the pieces shows that no letter is lost or repeated and no hyphen is added.
  EXPECT_EQ(joined, "abcdefghij");
}

TEST_F(BreakLinesTest, BreaksBetweenCjkCharactersButNotBeforeClosingMarks) {
  ASSERT_TRUE(cjk);
  int limit = Width(cjk, "日本語の") + 1;
  std::vector<std::string> lines = engine.BreakLines(cjk, "日本語のテ。キスト", limit);
  // Stops here if there is no second line to index. Each of these characters takes three bytes, so
  // the six bytes compared below are two characters.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "日本語の");
  // The full stop stays with the character before it.
  EXPECT_EQ(lines[1].substr(0, 6), "テ。");
}

TEST(TextEngine, MissingFontFileFallsBackWithOneWarning) {
  LogCapture capture;
  Log log;
  // Set before the engine exists, so lines logged during its construction count too.
  log.SetSink(capture.Sink());
  TextEngine engine(log);
  TextItem item;
  item.text = "Hi";
  item.font = "/nowhere/missing.ttf";
  item.boxSize = {400, 100};
  RenderedText a = engine.Render(item, 1.0f);
  RenderedText b = engine.Render(item, 1.0f);
  ASSERT_TRUE(a.fill);
  ASSERT_TRUE(b.fill);
  EXPECT_GT(a.width, 10);
  // Two renders with the same missing file must log one line in total, so an extra message of any
  // kind also fails this.
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_TRUE(capture.Contains("missing.ttf"));
}

TEST(TextEngine, OutlineSurfaceIsLargerByTheOutlineOnEverySide) {
  Log log;
  TextEngine engine(log);
  TextItem item;
  item.text = "Zadoziz";
  item.fontSize = 40;
  item.boxSize = {1000, 100};
  item.outline = true;
  item.outlineWidth = 3;
  RenderedText r = engine.Render(item, 2.0f);  // a 2x output: 80 px glyphs, 6 px outline
  ASSERT_TRUE(r.fill);
  ASSERT_TRUE(r.outline);
  EXPECT_EQ(r.outlinePx, 6);
  // 6 px on the left and 6 on the right make 12, and the same holds for the height.
  EXPECT_EQ(r.outline->w, r.width + 12);
  EXPECT_EQ(r.outline->h, r.height + 12);
}

TEST(TextEngine, TheResizedFontMeasuresAsAFontOpenedAtEachSize) {
  Log log;
  TextEngine engine(log);
  FontFace face = engine.ResolveFont("", "x");
  // The sizes go up, back down to 30 with another outline, then to 17 with none, so a size or
  // outline left over from the previous step would show up in the measurements.
  for (auto [px, outline] : {std::pair{30, 0}, {64, 5}, {30, 2}, {17, 0}}) {
    TTF_Font* opened = engine.Font(face, px, outline);
    TTF_Font* resized = engine.ResizedFont(face, px, outline);
    ASSERT_TRUE(opened && resized);
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    TTF_SizeUTF8(opened, "Zadoziz 0123", &w1, &h1);
    TTF_SizeUTF8(resized, "Zadoziz 0123", &w2, &h2);
    EXPECT_EQ(w2, w1) << px << "/" << outline;
    EXPECT_EQ(h2, h1) << px << "/" << outline;
    EXPECT_EQ(TTF_FontAscent(resized), TTF_FontAscent(opened));
    EXPECT_EQ(TTF_FontLineSkip(resized), TTF_FontLineSkip(opened));
  }
}

TEST(TextEngine, InstalledFontsIncludeTheGamesFonts) {
  std::vector<std::string> fonts = TextEngine::InstalledFontFiles();
  bool dejavu = false;
  // The list may be in any order; one match is enough.
  for (const std::string& f : fonts) dejavu = dejavu || f.ends_with("DejaVuSans-Bold.ttf");
  EXPECT_TRUE(dejavu);
}

}  // namespace
}  // namespace zz
