#pragma once
// Glyphs rasterised once for each (face, pixel size, outline) into texture pages of one renderer, and
// texts laid out from them: a counter or a timer whose digits change costs neither a text render nor
// an allocation once its glyphs are in. The layout is the text engine's own, glyph for glyph: the
// same advances, the same line box, the same wrapping and alignment. A face takes this path only when
// the text engine lays it out advance for advance (checked once per face: no kerning, no ligatures);
// CJK faces and texts that need shaping (combining marks, right-to-left and Indic scripts, emoji)
// keep the whole-string render.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/text_engine.h"

namespace zz {

// One glyph of a laid-out text: a part of a page, put at (x, y) in the text's block (output pixels,
// the same size as in the page).
struct GlyphQuad {
  int page = 0;
  SDL_Rect src{};
  int x = 0, y = 0;
};

struct GlyphLayout {
  int width = 0, height = 0;  // the block, as TextEngine::Render makes it
  int lineCount = 0;
  int outlinePx = 0;
  std::vector<GlyphQuad> fill;
  std::vector<GlyphQuad> outline;  // placed in the block grown by outlinePx on every side
  void Clear() {
    width = height = lineCount = outlinePx = 0;
    fill.clear();
    outline.clear();
  }
};

// A code point that the text engine shapes beyond advances (marks, joiners, complex scripts, emoji).
bool NeedsShaping(uint32_t c);

class GlyphCache {
 public:
  // renderer null: glyphs are measured and packed but nothing is uploaded (tests).
  // Pages are made as glyphs need them, so a few texts hold a few small pages.
  GlyphCache(SDL_Renderer* renderer, Log& log, int pageSize = 512, int maxPages = 16);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // The glyph set of a face at a pixel size and outline; -1 when the face is not laid out advance for
  // advance, or no font opens. Kept until Reset. With digits, the ten digits are made at once.
  int FontFor(TextEngine& engine, const FontFace& face, int px, int outlinePx, bool digits = false);

  enum class Result { Done, Full, Failed };
  // Lays a text out in the fill set (and around it in the outline set, -1 for none), wrapped at
  // wrapPx (0: only at line breaks). Full: a glyph did not fit the pages (Reset, then lay out again).
  Result Layout(TextEngine& engine, std::string_view text, int fillFont, int outlineFont, int wrapPx,
                HorizontalAlign align, float lineSpacing, GlyphLayout& out);
  // Width of one line as TextEngine measures it (TTF_SizeUTF8), from the set's glyphs; -1 on failure.
  int MeasureLine(TextEngine& engine, int font, std::string_view line);

  // Forgets every glyph and set; pages stay and are written over. Layouts made before are stale.
  void Reset();
  uint32_t generation() const { return generation_; }
  SDL_Texture* page(int i) const { return i >= 0 && static_cast<size_t>(i) < pages_.size() ? pages_[static_cast<size_t>(i)].texture.get() : nullptr; }
  int pageSize() const { return pageSize_; }
  size_t glyphCount() const { return glyphCount_; }
  size_t rasterised() const { return rasterised_; }  // glyphs rasterised since the cache was made
  size_t renders() const { return renders_; }        // SDL_ttf renders that made them

 private:
  struct Glyph {
    bool ready = false;
    int page = -1;
    SDL_Rect src{};
    int imageX = 0, imageY = 0;  // where the image's kept part sits in its single-glyph render
    int left = 0, width = 0;     // the glyph's box, from the pen
    int top = 0, rows = 0;       // above the baseline, and height
    int advance = 0;
  };
  struct GlyphFont {
    FontFace face;
    int px = 0, outlinePx = 0;
    int ascent = 0, height = 0, lineSkip = 0;
    bool digits = false;  // all ten made
    std::array<Glyph, 128> ascii{};
    std::unordered_map<uint32_t, Glyph> others;
  };
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  struct Page {
    TexturePtr texture;
    std::vector<Shelf> shelves;
    int nextY = 0;
  };
  struct LineBox {
    int width = 0;     // as TTF_SizeUTF8 reports it
    int xStart = 0;    // the first pen position inside the line's surface
    int yStart = 0;
  };

  const Glyph* Ensure(TextEngine& engine, GlyphFont& font, uint32_t c, Result& result);
  // Makes the glyphs of a text that the set lacks, in one render.
  void Prepare(TextEngine& engine, GlyphFont& font, std::string_view text);
  static bool Metrics(TTF_Font* f, int outlinePx, uint32_t c, Glyph& g);
  SurfacePtr RenderWhite(TTF_Font* f, const char* utf8);
  // Puts the inked part of a window of a render in a page: Full when the pages are, Failed when the
  // glyph is larger than a page.
  Result Store(const SDL_Surface& image, SDL_Rect window, int penX, int penY, Glyph& g);
  bool Place(int w, int h, int& page, SDL_Rect& at);
  bool AdvanceOnly(TextEngine& engine, const FontFace& face);
  bool Box(TextEngine& engine, GlyphFont& font, std::string_view line, LineBox& box, Result& result);
  // `known`: the line's box in this font when it was measured already (else it is measured here).
  Result PlaceLine(TextEngine& engine, GlyphFont& font, std::string_view line, const LineBox* known, int x, int y,
                   int clipW, int clipH, std::vector<GlyphQuad>& out);

  SDL_Renderer* renderer_;
  Log& log_;
  int pageSize_, maxPages_;
  std::vector<std::unique_ptr<GlyphFont>> fonts_;
  std::vector<Page> pages_;
  std::vector<std::pair<FontFace, bool>> faces_;  // whether each face is laid out advance for advance
  std::vector<std::pair<size_t, size_t>> lines_;   // a layout's lines, reused
  std::vector<int> lineX_;
  std::vector<LineBox> lineBoxes_;  // each line's box in the fill font, measured once a layout
  std::vector<uint32_t> missing_;  // Prepare's glyphs to make, reused
  std::vector<Glyph> placed_;
  std::string strip_;
  uint32_t generation_ = 1;
  size_t glyphCount_ = 0, rasterised_ = 0, renders_ = 0;
};

}  // namespace zz
