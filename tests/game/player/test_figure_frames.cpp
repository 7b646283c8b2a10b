// Every picture of the hero and of each outfit keeps its drawing inside its frame: a headband tail,
// a hat or a speed line that reaches past the edge is cut off straight on screen, outline and all.
// Each file is rasterised as the game does, on a canvas widened on every side, and whatever shows
// outside the picture's own box is reported.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace zz {
namespace {

namespace fs = std::filesystem;

constexpr int kPad = 40;      // px added on every side
constexpr Uint8 kVisible = 8;  // alpha above this counts as drawn

// How far the drawing reaches past each edge, in px; empty when it stays inside.
std::string Overflow(const std::string& svg) {
  static const std::regex header(R"re(width="(\d+)" height="(\d+)" viewBox="0 0 (\d+) (\d+)")re");
  std::smatch m;
  if (!std::regex_search(svg, m, header) || m[1] != m[3] || m[2] != m[4]) return "no plain width/height/viewBox";
  const int w = std::stoi(m[1]), h = std::stoi(m[2]);
  std::ostringstream wide;
  wide << "width=\"" << w + 2 * kPad << "\" height=\"" << h + 2 * kPad << "\" viewBox=\"" << -kPad << ' ' << -kPad
       << ' ' << w + 2 * kPad << ' ' << h + 2 * kPad << '"';
  const std::string text = m.prefix().str() + wide.str() + m.suffix().str();
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w + 2 * kPad, h + 2 * kPad) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(raw);
  if (!s) return std::string("could not be rasterised: ") + SDL_GetError();
  int left = 0, right = 0, top = 0, bottom = 0;
  for (int y = 0; y < s->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      if (row[4 * x + 3] <= kVisible) continue;
      const int fx = x - kPad, fy = y - kPad;
      left = std::max(left, -fx);
      right = std::max(right, fx - w + 1);
      top = std::max(top, -fy);
      bottom = std::max(bottom, fy - h + 1);
    }
  }
  SDL_FreeSurface(s);
  std::ostringstream out;
  for (auto [px, side] : {std::pair{left, "left"}, {right, "right"}, {top, "top"}, {bottom, "bottom"}})
    if (px > 0) out << (out.tellp() > 0 ? ", " : "") << px << " px past the " << side;
  return out.str();
}

std::string Svg(const std::string& shapes) {
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">)" + shapes +
         "</svg>";
}

TEST(FigureFrames, TheCheckSeesWhatCrossesAnEdge) {
  const struct {
    const char* shape;
    std::string expected;
  } cases[] = {
      {R"(<circle cx="80" cy="80" r="60" fill="#4b52c8" stroke="#2b1d2e" stroke-width="7"/>)", ""},
      // a tail's round end whose outline is cut by the left edge
      {R"(<circle cx="6" cy="60" r="6" fill="#e8413c" stroke="#2b1d2e" stroke-width="4"/>)", "2 px past the left"},
      {R"(<rect x="150" y="-6" width="20" height="20" fill="#ffffff"/>)", "10 px past the right, 6 px past the top"},
  };
  for (const auto& c : cases) EXPECT_EQ(Overflow(Svg(c.shape)), c.expected) << c.shape;
}

TEST(FigureFrames, EveryHeroAndOutfitPictureStaysInsideItsFrame) {
  const fs::path sprites = fs::path(ZZ_SOURCE_ROOT) / "assets" / "sprites";
  std::vector<fs::path> files;
  for (const fs::path& dir : {sprites / "zadoziz", sprites / "outfits"})
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << "no pictures under " << sprites.string();
  for (const fs::path& f : files) {
    std::ifstream in(f);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(Overflow(text.str()), "") << fs::relative(f, sprites).string();
  }
}

}  // namespace
}  // namespace zz
