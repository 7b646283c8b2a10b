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
#include <span>
#include <string>
#include <string_view>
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

// A glyph's box from the pen and its advance, as the text engine measures it.
struct GlyphMetrics {
  int left = 0, width = 0;  // the glyph's box, from the pen
  int top = 0, rows = 0;    // above the baseline, and height
  int advance = 0;
};

// Glyphs made by a font at one size and outline, not yet in a page: each one's metrics and the part
// of a render that holds its image (several glyphs share one render).
struct MadeGlyph {
  uint32_t c = 0;
  bool ok = false;  // its metrics could be read
  GlyphMetrics metrics;
  int image = -1;  // in MadeGlyphs::images; -1: nothing rendered
  SDL_Rect window{};
  int penX = 0, penY = 0;  // where its pen starts in the image
};
struct MadeGlyphs {
  bool fontOk = false;
  int ascent = 0, height = 0, lineSkip = 0;  // the font's, at that size and outline
  size_t renders = 0;
  std::vector<MadeGlyph> glyphs;
  std::vector<SurfacePtr> images;
  void Clear() {
    fontOk = false;
    ascent = height = lineSkip = 0;
    renders = 0;
    glyphs.clear();
    images.clear();
  }
};

class TextWorker;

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
  // advance, or no font opens. Kept until Reset. With digits, the ten digits are made at once. With
  // `aside`, nothing is made here: the set's glyphs are asked of that worker as texts need them.
  int FontFor(TextEngine& engine, const FontFace& face, int px, int outlinePx, bool digits = false,
              TextWorker* aside = nullptr);

  enum class Result { Done, Full, Failed, Waiting };
  // Lays a text out in the fill set (and around it in the outline set, -1 for none), wrapped at
  // wrapPx (0: only at line breaks). Full: a glyph did not fit the pages (Reset, then lay out again).
  // With `aside`, glyphs the sets lack are asked of the worker instead: Waiting until they are in,
  // and `out` is left as it was.
  Result Layout(TextEngine& engine, std::string_view text, int fillFont, int outlineFont, int wrapPx,
                HorizontalAlign align, float lineSpacing, GlyphLayout& out, TextWorker* aside = nullptr);
  // The set of the same face and outline nearest to px in size that holds every glyph of the text
  // (its outline set in outlineFont), or -1: a text waiting for its glyphs is drawn from it, scaled.
  int NearestReady(const FontFace& face, int px, int outlinePx, std::string_view text, int& outlineFont);
  int pxOf(int font) const { return font >= 0 && static_cast<size_t>(font) < fontsUsed_ ? fonts_[static_cast<size_t>(font)]->px : 0; }
  // Puts glyphs a worker made in their set and pages; false when they are stale (the cache was reset,
  // or their set is gone). May Reset when the pages are full, so call it between frames' batches.
  bool Take(const FontFace& face, int px, int outlinePx, uint32_t generation, std::span<const uint32_t> asked,
            const MadeGlyphs& made);

  // Makes glyphs with a font set to their size and outline: several in one render where the face's
  // advances place them exactly, else one render each. Any thread, with a font of its own.
  static void Make(TTF_Font* font, int px, int outlinePx, std::span<const uint32_t> codePoints, MadeGlyphs& out,
                   std::string& strip);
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
  enum class State : uint8_t { Missing, Asked, Ready, Failed };
  struct Glyph : GlyphMetrics {
    State state = State::Missing;
    int page = -1;
    SDL_Rect src{};
    int imageX = 0, imageY = 0;  // where the image's kept part sits in its single-glyph render
    bool ready() const { return state == State::Ready; }
  };
  struct GlyphFont {
    FontFace face;
    int px = 0, outlinePx = 0;
    int ascent = 0, height = 0, lineSkip = 0;
    bool metricsKnown = false;  // false while a worker has yet to open the font at this size
    bool broken = false;        // the worker could not open it
    bool digits = false;        // all ten made (or wanted, aside)
    bool digitsAsked = false;
    uint64_t lastUse = 0;
    std::array<Glyph, 128> ascii{};
    std::vector<std::pair<uint32_t, Glyph>> others;  // by code point; its room is kept across resets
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

  static Glyph& GlyphOf(GlyphFont& font, uint32_t c);
  static const Glyph* Find(const GlyphFont& font, uint32_t c);
  int NewSet(const FontFace& face, int px, int outlinePx);  // its index
  const Glyph* Ensure(TextEngine& engine, GlyphFont& font, uint32_t c, Result& result);
  // Makes the glyphs of a text that the set lacks, in one render.
  void Prepare(TextEngine& engine, GlyphFont& font, std::string_view text);
  // Aside: Done when the set holds every glyph of the text, else asks the worker for those missing.
  Result Ready(TextWorker& aside, GlyphFont& font, std::string_view text);
  static bool Metrics(TTF_Font* f, int outlinePx, uint32_t c, GlyphMetrics& g);
  static SurfacePtr RenderWhite(TTF_Font* f, const char* utf8);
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
  std::vector<std::unique_ptr<GlyphFont>> fonts_;  // the first fontsUsed_ are live, the rest kept for reuse
  size_t fontsUsed_ = 0;
  std::vector<Page> pages_;
  static constexpr size_t kRoomyShelves = 64;
  std::vector<std::vector<Shelf>> spareShelves_;  // the shelf lists of the pages not opened yet
  std::vector<Uint32> clearBand_;  // a new page's pixels are cleared a band at a time
  std::vector<std::pair<FontFace, bool>> faces_;  // whether each face is laid out advance for advance
  std::vector<std::pair<size_t, size_t>> lines_;   // a layout's lines, reused
  std::vector<int> lineX_;
  std::vector<LineBox> lineBoxes_;  // each line's box in the fill font, measured once a layout
  std::vector<uint32_t> missing_;  // Prepare's glyphs to make, reused
  MadeGlyphs made_;
  std::string strip_;
  uint32_t generation_ = 1;
  uint64_t uses_ = 0;
  size_t glyphCount_ = 0, rasterised_ = 0, renders_ = 0;
};

}  // namespace zz
