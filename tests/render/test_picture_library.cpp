// Pictures: SVG size from the document, rasterising at a scale, placeholders for missing and broken
// files (with one log line each), and the disk cache of rasterised pictures.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>


#include "engine/render/picture_library.h"
#include "tests/render/render_test_world.h"

namespace zz {
namespace {

using test::ContentFolder;

struct SvgSizeCase {
  const char* name;
  const char* svg;
  bool ok;
  int width, height;
};
void PrintTo(const SvgSizeCase& c, std::ostream* os) { *os << c.name; }


class SvgSize : public ::testing::TestWithParam<SvgSizeCase> {};

TEST_P(SvgSize, ReadsTheRootElement) {
  const SvgSizeCase& c = GetParam();
  int w = -1, h = -1;
  EXPECT_EQ(ParseSvgSize(c.svg, w, h), c.ok);
  if (c.ok) {
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, SvgSize,
    ::testing::Values(
        SvgSizeCase{"width_height", R"(<svg width="240" height="120"></svg>)", true, 240, 120},
        SvgSizeCase{"px_units", R"(<svg width='64px' height='32px'>)", true, 64, 32},
        SvgSizeCase{"viewbox_only", R"(<svg viewBox="0 0 300 150">)", true, 300, 150},
        SvgSizeCase{"viewbox_commas", R"(<svg viewBox="0,0,300,150">)", true, 300, 150},
        SvgSizeCase{"width_and_viewbox_aspect", R"(<svg width="100" viewBox="0 0 300 150">)", true, 100, 50},
        SvgSizeCase{"percent_falls_to_viewbox", R"(<svg width="100%" height="100%" viewBox="0 0 80 40">)", true, 80, 40},
        SvgSizeCase{"stroke_width_is_not_width",
                    R"(<?xml version="1.0"?><svg stroke-width="9" viewBox="0 0 50 60" xmlns="x">)", true, 50, 60},
        SvgSizeCase{"no_size_at_all", R"(<svg xmlns="http://www.w3.org/2000/svg">)", false, 0, 0},
        // The rasteriser would take the negative width as it stands and make a picture of no size.
        SvgSizeCase{"negative_width", R"(<svg width="-5" height="10" viewBox="0 0 10 10">)", false, 0, 0},
        SvgSizeCase{"negative_height_in_mm", R"(<svg width="10" height="-2mm" viewBox="0 0 10 10">)", false, 0, 0},
        SvgSizeCase{"commented_out_root",
                    R"(<!-- <svg width="10" height="10"> --><svg width="-1" height="-1">)", false, 0, 0},
        SvgSizeCase{"not_svg", "hello", false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

Uint32 PixelOf(const SDL_Surface& s, int x, int y) {
  return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4);
}

class PictureLibraryTest : public ::testing::Test {
 protected:
  PictureLibraryTest() { sink.SetSink(log.Sink()); }
  ContentFolder content;
  LogCapture log;
  Log sink;
};

// The size is looked for in a short read first; a root element further down (past a long comment, or a
// root tag that runs past the first read) is still found, up to 64 KB in.
TEST_F(PictureLibraryTest, FindsTheSizeOfARootElementFarDown) {
  const std::string comment = "<!-- " + std::string(6000, 'x') + " -->";
  content.Picture("t/far", comment + test::SolidSvg(40, 20, "#FF0000"));
  const std::string wide = "<svg xmlns=\"http://www.w3.org/2000/svg\" data-pad=\"" + std::string(5000, 'y') +
                           "\" width=\"30\" height=\"10\"></svg>";
  content.Picture("t/long_tag", wide);
  content.Picture("t/too_far", "<!-- " + std::string(70000, 'x') + " -->" + test::SolidSvg(40, 20, "#FF0000"));
  PictureLibrary lib(content.path() + "/assets/sprites", sink);
  EXPECT_EQ(lib.NaturalSize(lib.Find("t/far")), (Vec2{40, 20}));
  EXPECT_EQ(lib.NaturalSize(lib.Find("t/long_tag")), (Vec2{30, 10}));
  EXPECT_EQ(lib.info(lib.Find("t/too_far")).source, PictureSource::Missing);
  EXPECT_TRUE(log.Contains("t/too_far"));
}

TEST_F(PictureLibraryTest, RasterisesAnSvgAtItsScale) {
  content.Picture("t/red", test::SolidSvg(40, 20, "#FF0000"));
  PictureLibrary lib(content.path() + "/assets/sprites", sink);
  PictureId id = lib.Find("t/red");
  EXPECT_EQ(lib.NaturalSize(id), (Vec2{40, 20}));
  SurfacePtr s = lib.Rasterise(id, 1.5f);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->w, 60);
  EXPECT_EQ(s->h, 30);
  EXPECT_EQ(PixelOf(*s, 30, 15), 0xFFFF0000u);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(PictureLibraryTest, AHandleFollowsItsNameAndItsLibrary) {
  content.Picture("t/a", test::SolidSvg(10, 10, "#FF0000"));
  content.Picture("t/b", test::SolidSvg(20, 10, "#00FF00"));
  PictureLibrary lib(content.path() + "/assets/sprites", sink);
  PictureHandle handle;
  std::string name = "t/a";
  const PictureId a = handle.Resolve(lib, name);
  EXPECT_EQ(a, lib.Find("t/a"));
  EXPECT_EQ(handle.Resolve(lib, name), a);
  name = "t/b";  // changed in place, as an animation does
  EXPECT_EQ(handle.Resolve(lib, name), lib.Find("t/b"));
  // Another library numbers its pictures itself.
  PictureLibrary other(content.path() + "/assets/sprites", sink);
  const PictureId inOther = handle.Resolve(other, name);
  EXPECT_EQ(inOther, other.Find("t/b"));
  EXPECT_NE(inOther, lib.Find("t/b"));
}

// The size a scene names most for a picture is the one its first raster is made at: uses by shown
// objects go first, then the number of uses, then the larger size; nonsense sizes name nothing.
TEST_F(PictureLibraryTest, TheExpectedSizeIsTheOneShownUsesNameMost) {
  content.Picture("t/a", test::SolidSvg(10, 10, "#FF0000"));
  PictureLibrary lib(content.path() + "/assets/sprites", sink);
  const PictureId id = lib.Find("t/a");
  struct Use {
    float scale;
    bool shown;
  };
  struct Case {
    const char* name;
    std::vector<Use> uses;
    float expected;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"none", {}, 0.0f},
      {"one", {{0.5f, false}}, 0.5f},
      {"a shown one before more hidden ones", {{2.0f, false}, {2.0f, false}, {0.5f, true}}, 0.5f},
      {"the most among hidden ones", {{2.0f, false}, {0.5f, false}, {0.5f, false}}, 0.5f},
      {"the larger of a tie", {{0.5f, true}, {0.75f, true}}, 0.75f},
      {"within a step is the same size", {{0.5f, false}, {0.502f, false}, {0.75f, false}}, 0.5f},
      {"a fifth size takes the least named's place",
       {{0.25f, false}, {0.375f, false}, {0.5f, false}, {0.625f, false}, {0.75f, false}, {0.75f, false}},
       0.75f},
      {"nonsense names nothing", {{0.0f, true}, {-1.0f, true}, {nan, true}, {0.25f, false}}, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lib.ForgetExpected();
    for (const Use& u : c.uses) lib.Expect(id, u.scale, u.shown);
    EXPECT_FLOAT_EQ(lib.Expected(id), c.expected);
  }
  EXPECT_EQ(lib.Expected(kNoPicture), 0.0f);
  EXPECT_EQ(lib.Expected(id + 100), 0.0f);
  // Which size a fifth one pushes out: the least named, and never a shown one for a hidden one.
  lib.ForgetExpected();
  for (float s : {0.25f, 0.375f, 0.5f, 0.625f, 0.75f}) lib.Expect(id, s, false);
  lib.Expect(id, 0.375f, false);
  EXPECT_FALSE(lib.Names(id, 0.25f));
  EXPECT_TRUE(lib.Names(id, 0.375f) && lib.Names(id, 0.5f) && lib.Names(id, 0.625f) && lib.Names(id, 0.75f));
  lib.ForgetExpected();
  for (float s : {0.25f, 0.375f, 0.5f, 0.625f}) lib.Expect(id, s, true);
  lib.Expect(id, 2.0f, false);
  EXPECT_TRUE(lib.Names(id, 0.25f));
  EXPECT_FALSE(lib.Names(id, 2.0f));
}

TEST_F(PictureLibraryTest, MissingPictureIsACheckerAndOneLogLine) {
  PictureLibrary lib(content.path() + "/assets/sprites", sink);
  PictureId id = lib.Find("nowhere/ghost");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lib.Find("nowhere/ghost"), id);
  SurfacePtr s = lib.Rasterise(id, 1.0f);
  ASSERT_TRUE(s);
  EXPECT_EQ(lib.NaturalSize(id), (Vec2{100, 100}));
  // Magenta and black squares.
  EXPECT_EQ(PixelOf(*s, 2, 2), 0xFFFF00FFu);
  EXPECT_EQ(PixelOf(*s, 15, 2), 0xFF000000u);
  lib.Rasterise(id, 2.0f);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("nowhere/ghost"), std::string::npos);
}

TEST_F(PictureLibraryTest, BrokenSvgIsAPlaceholderAndOneLogLine) {
  content.Picture("t/broken", "<svg width=\"50\" height=\"50\"><path d=\"M 0 0 L");
  content.Write("assets/sprites/t/garbage.png", "not a png at all");
  PictureLibrary lib(content.path() + "/assets/sprites", sink);
  for (const char* name : {"t/broken", "t/garbage"}) {
    PictureId id = lib.Find(name);
    SurfacePtr a = lib.Rasterise(id, 1.0f);
    SurfacePtr b = lib.Rasterise(id, 1.0f);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
  }
  // The broken SVG may parse to nothing or fail; either way nothing crashes and a garbage PNG is named.
  EXPECT_TRUE(log.Contains("t/garbage"));
  EXPECT_LE(log.lines.size(), 2u);
}

// A picture the rasteriser would size as 0 is kept from it (it would leak the parsed picture), and a
// picture beyond the budget would keep it busy for minutes: both draw the placeholder, with one line.
TEST_F(PictureLibraryTest, UnsizedAndOverBudgetSvgsAreRefusedBeforeRasterising) {
  std::string crowd = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400">)";
  for (int i = 0; i < 10001; ++i) crowd += R"(<circle cx="200" cy="200" r="200"/>)";
  std::string heavy = R"(<svg width="2000" height="2000">)";
  for (int i = 0; i < 1300; ++i) heavy += R"(<rect width="2000" height="2000"/>)";
  const struct {
    const char* name;
    std::string svg;
    const char* says;
  } cases[] = {
      {"t/unsized", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)", "no width/height or viewBox"},
      {"t/negative", R"(<svg width="-5" height="10" viewBox="0 0 10 10"><rect width="5" height="5"/></svg>)",
       "no width/height or viewBox"},
      {"t/crowd", crowd, "elements"},
      {"t/heavy", heavy + "</svg>", "elements"},
      {"t/huge", R"(<svg width="10" height="10">)" + std::string(1100000, ' ') + "</svg>", "bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.lines.clear();
    content.Picture(c.name, c.svg);
    PictureLibrary lib(content.path() + "/assets/sprites", sink);
    PictureId id = lib.Find(c.name);
    SurfacePtr a = lib.Rasterise(id, 1.0f);
    SurfacePtr b = lib.Rasterise(id, 2.0f);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(PixelOf(*a, 2, 2), 0xFFFF00FFu) << "the placeholder's checker";
    EXPECT_EQ(lib.stats().rasterised, 0);
    ASSERT_EQ(log.lines.size(), 1u) << testing::PrintToString(log.lines);
    EXPECT_TRUE(log.Contains(c.says)) << log.lines[0];
  }
}

TEST_F(PictureLibraryTest, ExtensionMayBeGivenAndPngIsAccepted) {
  content.Picture("t/blue", test::SolidSvg(10, 10, "#0000FF"));
  PictureLibrary lib(content.path() + "/assets/sprites", sink);
  // Make a PNG from the SVG through the library itself.
  SurfacePtr s = lib.Rasterise(lib.Find("t/blue.svg"), 2.0f);
  ASSERT_EQ(IMG_SavePNG(s.get(), (content.path() + "/assets/sprites/t/png_only.png").c_str()), 0);
  PictureId png = lib.Find("t/png_only");
  EXPECT_EQ(lib.info(png).source, PictureSource::Png);
  EXPECT_EQ(lib.NaturalSize(png), (Vec2{20, 20}));
  SurfacePtr half = lib.Rasterise(png, 0.5f);
  EXPECT_EQ(half->w, 10);
  EXPECT_EQ(PixelOf(*half, 5, 5), 0xFF0000FFu);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(PictureLibraryTest, DiskCacheServesTheSecondStartUntilTheFileChanges) {
  content.Picture("t/green", test::SolidSvg(30, 30, "#00FF00"));
  std::string cache = content.path() + "/cache";
  {
    PictureLibrary cold(content.path() + "/assets/sprites", sink, cache);
    SurfacePtr s = cold.Rasterise(cold.Find("t/green"), 1.0f);
    EXPECT_EQ(cold.stats().rasterised, 1);
    EXPECT_EQ(cold.stats().cacheWrites, 1);
  }
  {
    PictureLibrary warm(content.path() + "/assets/sprites", sink, cache);
    SurfacePtr s = warm.Rasterise(warm.Find("t/green"), 1.0f);
    EXPECT_EQ(warm.stats().cacheHits, 1);
    EXPECT_EQ(warm.stats().rasterised, 0);
    EXPECT_EQ(PixelOf(*s, 10, 10), 0xFF00FF00u);
    // Another scale is another entry.
    warm.Rasterise(warm.Find("t/green"), 2.0f);
    EXPECT_EQ(warm.stats().rasterised, 1);
  }
  // A changed file (new size and time) is rasterised again.
  content.Picture("t/green", test::SolidSvg(30, 30, "#0000FF") + "  ");
  {
    PictureLibrary changed(content.path() + "/assets/sprites", sink, cache);
    SurfacePtr s = changed.Rasterise(changed.Find("t/green"), 1.0f);
    EXPECT_EQ(changed.stats().cacheHits, 0);
    EXPECT_EQ(PixelOf(*s, 10, 10), 0xFF0000FFu);
  }
  EXPECT_TRUE(log.lines.empty());
}

// A cache entry cut short or overwritten with noise is made again from the source, never trusted.
TEST_F(PictureLibraryTest, DamagedCacheEntriesAreMadeAgain) {
  content.Picture("t/green", test::SolidSvg(30, 30, "#00FF00"));
  std::string cache = content.path() + "/cache";
  {
    PictureLibrary cold(content.path() + "/assets/sprites", sink, cache);
    cold.Rasterise(cold.Find("t/green"), 1.0f);
  }
  namespace fs = std::filesystem;
  std::vector<fs::path> entries;
  for (const auto& e : fs::directory_iterator(cache + "/pictures")) entries.push_back(e.path());
  ASSERT_EQ(entries.size(), 1u);
  const auto whole = fs::file_size(entries[0]);
  for (int damage = 0; damage < 2; ++damage) {
    if (damage == 0) {
      fs::resize_file(entries[0], whole - 5);
    } else {
      std::FILE* f = std::fopen(entries[0].c_str(), "r+b");
      ASSERT_TRUE(f);
      std::fseek(f, 40, SEEK_SET);  // past the header, into the compressed pixels
      const char noise[16] = "garbage garbage";
      std::fwrite(noise, 1, sizeof noise, f);
      std::fclose(f);
    }
    PictureLibrary warm(content.path() + "/assets/sprites", sink, cache);
    SurfacePtr s = warm.Rasterise(warm.Find("t/green"), 1.0f);
    EXPECT_EQ(warm.stats().cacheHits, 0) << damage;
    EXPECT_EQ(warm.stats().rasterised, 1) << damage;
    EXPECT_EQ(PixelOf(*s, 10, 10), 0xFF00FF00u) << damage;
  }
}

// Prepared on several threads or made one by one, a picture is the same, and counted once.
TEST_F(PictureLibraryTest, PreparedPicturesMatchOnesMadeAlone) {
  const char* colours[] = {"#FF0000", "#00FF00", "#0000FF", "#FFFF00", "#00FFFF", "#FF00FF"};
  for (int i = 0; i < 6; ++i) content.Picture("t/p" + std::to_string(i), test::SolidSvg(20 + i, 30, colours[i]));
  PictureLibrary alone(content.path() + "/assets/sprites", sink);
  PictureLibrary together(content.path() + "/assets/sprites", sink, content.path() + "/cache");
  std::vector<std::pair<PictureId, float>> wanted;
  for (int i = 0; i < 6; ++i) wanted.emplace_back(together.Find("t/p" + std::to_string(i)), 1.5f);
  wanted.push_back(wanted.front());  // asked twice: made once
  together.Prepare(wanted);
  EXPECT_EQ(together.stats().rasterised, 6);
  EXPECT_EQ(together.stats().cacheWrites, 6);
  for (int i = 0; i < 6; ++i) {
    std::string name = "t/p" + std::to_string(i);
    SurfacePtr a = alone.Rasterise(alone.Find(name), 1.5f);
    SurfacePtr b = together.Rasterise(together.Find(name), 1.5f);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    for (int y = 0; y < a->h; ++y)
      ASSERT_EQ(std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                            static_cast<size_t>(a->w) * 4),
                0)
          << name;
  }
  EXPECT_EQ(together.stats().rasterised, 6) << "handed over, not made again";
  EXPECT_TRUE(log.lines.empty());
}

// Made straight into an atlas page's rows (wider than the picture), a picture is the same as one made
// alone, whether rasterised or read back from the cache, and nothing beside its rows is touched.
TEST_F(PictureLibraryTest, PicturesMadeIntoRowsMatchOnesMadeAlone) {
  // Soft edges and every channel different, so a swapped channel or a shifted row shows.
  content.Picture("t/ball", R"(<svg xmlns="http://www.w3.org/2000/svg" width="37" height="23" viewBox="0 0 37 23">)"
                            R"(<rect width="37" height="23" fill="#123456"/><circle cx="17" cy="11" r="9.3" fill="#C08040"/>)"
                            R"(<rect x="3" y="2" width="6.5" height="17.2" fill="#20A0F0" fill-opacity="0.6"/></svg>)");
  {
    PictureLibrary maker(content.path() + "/assets/sprites", sink);
    SurfacePtr s = maker.Rasterise(maker.Find("t/ball"), 1.0f);
    ASSERT_EQ(IMG_SavePNG(s.get(), (content.path() + "/assets/sprites/t/ball_png.png").c_str()), 0);
  }
  const std::string cache = content.path() + "/cache";
  PictureLibrary alone(content.path() + "/assets/sprites", sink);
  const std::vector<std::pair<std::string, float>> wanted = {{"t/ball", 1.0f}, {"t/ball", 2.375f}, {"t/ball_png", 0.75f}};
  constexpr Uint8 kUntouched = 0xAB;
  for (const char* start : {"cold", "warm"}) {
    for (const int spare : {0, 7}) {  // pixels beside each row: a packed raster, or a page's rows
      SCOPED_TRACE(std::string(start) + (spare ? ", rows of a page" : ", packed rows"));
      PictureLibrary into(content.path() + "/assets/sprites", sink, cache + "/" + std::to_string(spare));
      std::vector<std::vector<Uint8>> memory;
      std::vector<PictureLibrary::IntoJob> jobs;
      for (const auto& [name, scale] : wanted) {
        const SDL_Point size = into.RasterSize(into.Find(name), scale);
        memory.emplace_back(static_cast<size_t>((size.x + spare) * 4 * size.y), kUntouched);
        jobs.push_back({into.Find(name), scale, memory.back().data(), (size.x + spare) * 4});
      }
      // A picture whose file went after it was found is left to Rasterise, which logs why.
      content.Picture("t/gone", test::SolidSvg(10, 10, "#FF0000"));
      std::vector<Uint8> spareRows(400);
      jobs.push_back({into.Find("t/gone"), 1.0f, spareRows.data(), 40});
      std::filesystem::remove(content.path() + "/assets/sprites/t/gone.svg");
      jobs.push_back({PictureLibrary::kSoftDot, 1.0f, spareRows.data(), 40});
      into.RasteriseInto(jobs);
      EXPECT_FALSE(jobs[3].done);
      EXPECT_FALSE(jobs[4].done) << "built-ins too";
      const bool cold = std::string(start) == "cold";
      EXPECT_EQ(into.stats().cacheHits, cold ? 0 : 3);
      EXPECT_EQ(into.stats().cacheWrites, cold ? 3 : 0);
      for (size_t i = 0; i < wanted.size(); ++i) {
        ASSERT_TRUE(jobs[i].done) << wanted[i].first;
        SurfacePtr a = alone.Rasterise(alone.Find(wanted[i].first), wanted[i].second);
        const size_t row = static_cast<size_t>(a->w) * 4;
        ASSERT_EQ(memory[i].size(), (row + static_cast<size_t>(spare) * 4) * static_cast<size_t>(a->h));
        for (int y = 0; y < a->h; ++y) {
          const Uint8* got = jobs[i].pixels + static_cast<size_t>(y) * static_cast<size_t>(jobs[i].pitch);
          ASSERT_EQ(std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, got, row), 0)
              << wanted[i].first << " at " << wanted[i].second << ", row " << y;
          for (size_t x = row; x < static_cast<size_t>(jobs[i].pitch); ++x) ASSERT_EQ(got[x], kUntouched);
        }
      }
    }
  }
  // What was cached from a page's rows serves the one-at-a-time path too.
  PictureLibrary warm(content.path() + "/assets/sprites", sink, cache + "/7");
  warm.Rasterise(warm.Find("t/ball"), 2.375f);
  EXPECT_EQ(warm.stats().cacheHits, 1);
  EXPECT_TRUE(log.lines.empty());
}

TEST(PictureScale, QuantisedUpToEighths) {
  EXPECT_FLOAT_EQ(PictureLibrary::QuantiseScale(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(PictureLibrary::QuantiseScale(0.6667f), 0.75f);
  EXPECT_FLOAT_EQ(PictureLibrary::QuantiseScale(2.0f), 2.0f);
  EXPECT_FLOAT_EQ(PictureLibrary::QuantiseScale(0.01f), 0.25f);
  EXPECT_FLOAT_EQ(PictureLibrary::QuantiseScale(99.0f), 4.0f);
  EXPECT_FLOAT_EQ(PictureLibrary::QuantiseScale(-1.0f), 1.0f);
}

}  // namespace
}  // namespace zz
