/*
 * Draws text from cached glyphs: each is rendered through SDL_ttf once per face, size and outline,
 * its inked part is packed into shared texture pages, and a text becomes a list of quads cut from
 * them. FontFor picks the set, then Layout breaks the lines, measures them with Box and fills in
 * the quads with PlaceLine. Missing glyphs are made on the spot by Prepare and Ensure, or, given a
 * worker, requested by Ready and stored later by Take. Set indexes and quads hold only until
 * Reset, which also raises the generation so that late answers are dropped.
 */
#include "engine/render/glyph_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/text_worker.h"
#include "engine/render/utf8.h"

namespace zz {

namespace {

// Made together for a text with digits, so a counter or a timer never waits for a new one.
constexpr std::string_view kDigits = "0123456789";
// Larger texts with digits (a countdown) make theirs as they come: ten would fill much of a page.
constexpr int kMaxDigitsAhead = 128;
// Sets made with the cache and reused: after a reset, and past this many the one used longest ago,
// so a new size never allocates a set. (Its glyphs stay in the pages until the next reset.)
constexpr size_t kPooledSets = 48;
constexpr size_t kOtherGlyphs = 96;  // room for the non-ASCII glyphs of a set (accents, Cyrillic)
// Pairs that a face with kerning or ligatures lays out tighter (or joined) than their advances.
constexpr std::array<std::string_view, 10> kProbes = {"AVATAR", "Tower", "Yo LT", "P. r, F,", "Wa Ty",
                                                      "fi ffl", "\"A\" 'A'", "1/7", "Kv Ry", "ov"};

// Returns the length without the closing zero; out has five bytes for the longest form, four, plus
// that zero. U+00E9 takes the second branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
size_t EncodeUtf8(uint32_t c, char (&out)[5]) {
  size_t n = 0;
  if (c < 0x80) {
    out[n++] = static_cast<char>(c);
  } else if (c < 0x800) {
    out[n++] = static_cast<char>(0xC0 | (c >> 6));
    out[n++] = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out[n++] = static_cast<char>(0xE0 | (c >> 12));
    out[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[n++] = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out[n++] = static_cast<char>(0xF0 | (c >> 18));
    out[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[n++] = static_cast<char>(0x80 | (c & 0x3F));
  }
  out[n] = '\0';
  return n;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The line box TTF_SizeUTF8 reports, from each glyph's box and advance.
struct BoxBuilder {
  // These are in pixels, x from the pen's start and y down from the top of the line. The outline
  // stays out of the running box and is added only by the three getters.
  int outline = 0, ascent = 0, height = 0;
  int pen = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
  void Start(int o, int a, int h) {
    outline = o, ascent = a, height = h;
    pen = minX = maxX = minY = 0;
    maxY = h;
  }
  // Glyph tops are measured up from the baseline, so ascent - top turns them into rows below the
  // line's top. With ascent 20 and top 24, y is -4, and YStart then moves the whole line down by
  // 4.
  void Add(int left, int width, int top, int rows, int advance) {
    int x = pen + left, y = ascent - top;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x + width);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y + rows);
    pen += advance;
  }
  int Width() const {
    // The larger of ink and pen counts, so a trailing space still widens the line. A glyph with
    // left -2, width 10 and advance 7 gives max(8, 7) + 2 = 10, or 12 with an outline of 1. A box
    // of zero width stays zero whatever the outline.
    int w = std::max(maxX, pen) - minX;
    return w != 0 ? w + 2 * outline : 0;
  }
  int XStart() const { return -minX + outline; }
  int YStart() const { return -minY + outline; }
};

}  // namespace

// True for code points that one glyph each, set advance after advance, cannot show properly.
// Layout does not test for them, so such text has to be kept away from it beforehand.
bool NeedsShaping(uint32_t c) {
  return (c >= 0x0300 && c <= 0x036F) ||  // combining marks
         (c >= 0x0590 && c <= 0x1DFF) ||  // right-to-left, Indic, South-East Asian and other shaped scripts
         (c >= 0x200B && c <= 0x200F) ||  // joiners and direction marks
         (c >= 0x202A && c <= 0x202E) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE70 && c <= 0xFEFF) ||
         c >= 0x1F000;  // emoji and the planes above
}

// Makes the pooled sets and reserves the scratch lists up front. The limits are clamped to a page
// of at least 16 pixels and at least one page.
GlyphCache::GlyphCache(SDL_Renderer* renderer, Log& log, int pageSize, int maxPages)
    : renderer_(renderer), log_(log), pageSize_(std::max(pageSize, 16)), maxPages_(std::max(maxPages, 1)) {
  fonts_.reserve(kPooledSets);
  for (size_t i = 0; i < kPooledSets; ++i) {
    auto set = std::make_unique<GlyphFont>();
    set->face.file.reserve(128);
    set->others.reserve(kOtherGlyphs);
    fonts_.push_back(std::move(set));
  }
  pages_.reserve(static_cast<size_t>(maxPages_));
  // Each page's shelf list is made here, so a page opened mid-level takes one ready.
  spareShelves_.resize(static_cast<size_t>(maxPages_));
  for (std::vector<Shelf>& shelves : spareShelves_) shelves.reserve(kRoomyShelves);
  lines_.reserve(32);
  lineX_.reserve(32);
  lineBoxes_.reserve(32);
  missing_.reserve(256);
}

GlyphCache::~GlyphCache() = default;

// Finds the slot for c and adds an empty one if there is none, keeping others sorted for the
// binary search. An insert can move the other entries, so a non-ASCII reference must not be held
// across another GlyphOf call on the same set.
GlyphCache::Glyph& GlyphCache::GlyphOf(GlyphFont& font, uint32_t c) {
  if (c < font.ascii.size()) return font.ascii[c];
  auto it = std::lower_bound(font.others.begin(), font.others.end(), c,
                             [](const std::pair<uint32_t, Glyph>& e, uint32_t v) { return e.first < v; });
  if (it == font.others.end() || it->first != c) it = font.others.insert(it, {c, Glyph{}});
  return it->second;
}

// The lookup that never inserts, for sets that must stay as they are; null means the set has no
// slot, while a slot it does return may still be unready.
const GlyphCache::Glyph* GlyphCache::Find(const GlyphFont& font, uint32_t c) {
  if (c < font.ascii.size()) return &font.ascii[c];
  auto it = std::lower_bound(font.others.begin(), font.others.end(), c,
                             [](const std::pair<uint32_t, Glyph>& e, uint32_t v) { return e.first < v; });
  return it == font.others.end() || it->first != c ? nullptr : &it->second;
}

// Takes the next unused set, or overwrites the one with the lowest lastUse. An index handed out
// earlier for that set then means another font. A set FontFor has just returned carries the newest
// lastUse, so asking for the outline right after the fill cannot evict the fill.
int GlyphCache::NewSet(const FontFace& face, int px, int outlinePx) {
  size_t at = fontsUsed_;
  if (fontsUsed_ < fonts_.size()) {
    ++fontsUsed_;
  } else {
    at = 0;
    for (size_t i = 1; i < fontsUsed_; ++i)
      if (fonts_[i]->lastUse < fonts_[at]->lastUse) at = i;
  }
  GlyphFont& set = *fonts_[at];
  set.face = face;  // into the room the set kept
  set.px = px;
  set.outlinePx = outlinePx;
  // All that belonged to the former font is wiped, since slots left Ready would show its glyphs
  // under the new face or size.
  set.ascent = set.height = set.lineSkip = 0;
  set.metricsKnown = set.broken = set.digits = set.digitsAsked = false;
  set.ascii.fill(Glyph{});
  set.others.clear();
  return static_cast<int>(at);
}

// Pages keep their textures and only forget what is placed where. The sets keep their old contents
// too, but with fontsUsed_ at 0 no search reaches them, and NewSet wipes each one as it is taken.
void GlyphCache::Reset() {
  fontsUsed_ = 0;
  for (Page& p : pages_) {
    p.shelves.clear();
    p.nextY = 0;
  }
  glyphCount_ = 0;
  ++generation_;
}

// Tells whether a face's text is as wide as the sum of its advances, which the layout here depends
// on. The probes run at one size, 48, without outline, and the answer is remembered for the face
// at all sizes.
bool GlyphCache::AdvanceOnly(TextEngine& engine, const FontFace& face) {
  for (const auto& [f, ok] : faces_)
    if (f == face) return ok;
  bool ok = !IsCjkFace(face);
  if (TTF_Font* font = ok ? engine.Font(face, 48) : nullptr) {
    BoxBuilder box;
    for (std::string_view probe : kProbes) {
      box.Start(0, TTF_FontAscent(font), TTF_FontHeight(font));
      for (size_t i = 0; i < probe.size();) {
        GlyphMetrics g;
        Metrics(font, 0, NextCodePoint(probe, i), g);
        box.Add(g.left, g.width, g.top, g.rows, g.advance);
      }
      int w = 0, h = 0;
      std::string text(probe);
      // One probe that differs is enough. If the advances add up to 120 and SDL_ttf reports 117
      // because it kerned a pair, placing glyph by glyph would not match its rendering.
      if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0 || w != box.Width()) ok = false;
    }
  }
  faces_.emplace_back(face, ok);
  return ok;
}

// Returns the index of the set for this face, size and outline, making it if needed. It gives -1
// when the face is not advance-only, the font cannot be had or the set is broken.
int GlyphCache::FontFor(TextEngine& engine, const FontFace& face, int px, int outlinePx, bool digits,
                        TextWorker* aside) {
  int found = -1;
  for (size_t i = 0; i < fontsUsed_ && found < 0; ++i) {
    const GlyphFont& f = *fonts_[i];
    if (f.px == px && f.outlinePx == outlinePx && f.face == face) found = static_cast<int>(i);
  }
  if (found < 0) {
    if (!AdvanceOnly(engine, face)) return -1;
    // Aside, the worker reads the font's metrics with the set's first glyphs.
    TTF_Font* font = aside ? nullptr : engine.ResizedFont(face, px, outlinePx);
    if (!aside && !font) return -1;
    found = NewSet(face, px, outlinePx);
    GlyphFont& set = *fonts_[static_cast<size_t>(found)];
    if (font) {
      // Twice the outline comes off the ascent, as in Make, because BoxBuilder works without the
      // outline and adds it at the end.
      set.ascent = TTF_FontAscent(font) - 2 * outlinePx;
      set.height = TTF_FontHeight(font);
      set.lineSkip = TTF_FontLineSkip(font);
      set.metricsKnown = true;
    }
  }
  GlyphFont& set = *fonts_[static_cast<size_t>(found)];
  set.lastUse = ++uses_;
  // A broken set keeps its place, so a font the worker could not open is refused here at once
  // instead of being asked for again.
  if (set.broken) return -1;
  if (digits && !set.digits && px <= kMaxDigitsAhead) {
    // Marked before the glyphs exist, so the ten digits are tried together just once per set; one
    // that fails is left to Ensure.
    set.digits = true;
    if (!aside) Prepare(engine, set, kDigits);  // aside, they go with the set's next request
  }
  return found;
}

// Finds room for w by h pixels: shelves of the existing pages in order, then a new shelf on that
// page, then the next page. A new page takes whatever Store lets through, so the loop ends there
// or at maxPages_.
bool GlyphCache::Place(int w, int h, int& page, SDL_Rect& at) {
  // One pixel of clear page between glyphs, so scaled or turned texts never sample a neighbour.
  const int cw = w + 1, ch = h + 1;  // Store keeps glyphs larger than a page out
  for (size_t i = 0;; ++i) {
    if (i == pages_.size()) {
      if (static_cast<int>(pages_.size()) >= maxPages_) return false;
      Page fresh;
      // Without a renderer the pages have no texture, yet places are given out just the same.
      if (renderer_) {
        fresh.texture.reset(SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, pageSize_, pageSize_));
        if (!fresh.texture) {
          log_.Once(LogLevel::Error, std::string("cannot make a glyph page: ") + SDL_GetError());
          return false;
        }
        SDL_SetTextureBlendMode(fresh.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(fresh.texture.get(), SDL_ScaleModeLinear);
        // A new texture's pixels are undefined, so it is filled with transparent ones, 64 rows at
        // a time to keep the buffer small. The last band is cut to what is left of the page.
        clearBand_.assign(static_cast<size_t>(pageSize_) * 64, 0u);
        for (int y = 0; y < pageSize_; y += 64) {
          SDL_Rect band{0, y, pageSize_, std::min(64, pageSize_ - y)};
          SDL_UpdateTexture(fresh.texture.get(), &band, clearBand_.data(), pageSize_ * 4);
        }
      }
      if (!spareShelves_.empty()) {
        fresh.shelves = std::move(spareShelves_.back());
        spareShelves_.pop_back();
      } else {
        fresh.shelves.reserve(kRoomyShelves);
      }
      pages_.push_back(std::move(fresh));
    }
    Page& p = pages_[i];
    for (Shelf& s : p.shelves) {
      // A shelf may be somewhat taller than the glyph but not much, or small glyphs would use up
      // the tall shelves. For ch 12 it takes heights from 12 to 12 + 4 + 2 = 18.
      if (s.height >= ch && s.height <= ch + ch / 3 + 2 && s.x + cw <= pageSize_) {
        at = {s.x, s.y, w, h};
        s.x += cw;
        page = static_cast<int>(i);
        return true;
      }
    }
    if (p.nextY + ch <= pageSize_) {
      // The shelf starts with its x already past this first glyph.
      p.shelves.push_back(Shelf{p.nextY, ch, cw});
      at = {0, p.nextY, w, h};
      p.nextY += ch;
      page = static_cast<int>(i);
      return true;
    }
  }
}

// Reads the glyph's box and takes the outline off again, so sets with and without one use the same
// measure. With an outline of 2, minX 0 and maxX 14 give a width of 10. On failure g is left
// untouched.
bool GlyphCache::Metrics(TTF_Font* f, int outlinePx, uint32_t c, GlyphMetrics& g) {
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(f, c, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
  g.left = minX;
  g.width = maxX - minX - 2 * outlinePx;
  g.top = maxY - 2 * outlinePx;
  g.rows = g.top - minY;
  g.advance = advance;
  return true;
}

// Copies the inked part of window into a page and fills in g. The image must be in kPixelFormat
// with alpha in the top byte, as RenderWhite returns it. When the result is Failed or Full, g is
// not made ready.
GlyphCache::Result GlyphCache::Store(const SDL_Surface& image, SDL_Rect window, int penX, int penY, Glyph& g) {
  // Only the inked part goes in the page.
  int x0 = window.x + window.w, y0 = window.y + window.h, x1 = -1, y1 = -1;
  for (int y = window.y; y < window.y + window.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image.pixels) + y * image.pitch);
    for (int x = window.x; x < window.x + window.w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (x1 >= x0) {
    int page = -1;
    SDL_Rect at{};
    // A glyph larger than a page never fits: its text takes the whole-string render instead.
    if (x1 - x0 + 2 > pageSize_ || y1 - y0 + 2 > pageSize_) return Result::Failed;
    if (!Place(x1 - x0 + 1, y1 - y0 + 1, page, at)) return Result::Full;
    if (SDL_Texture* t = this->page(page)) {
      // Points at the first inked pixel; the image's own pitch then steps over the rest of each
      // row, so nothing has to be copied out first.
      const Uint8* from = static_cast<const Uint8*>(image.pixels) + y0 * image.pitch + x0 * 4;
      SDL_UpdateTexture(t, &at, from, image.pitch);
    }
    g.page = page;
    g.src = at;
    // Where the inked part sits from the pen and from the top of a line's surface (less its start).
    g.imageX = x0 - penX;
    g.imageY = y0 - penY;
  }
  g.state = State::Ready;
  ++glyphCount_;
  return Result::Done;
}

SurfacePtr GlyphCache::RenderWhite(TTF_Font* f, const char* utf8) {
  SurfacePtr image(TTF_RenderUTF8_Blended(f, utf8, SDL_Color{255, 255, 255, 255}));
  // Store reads the pixels as 32-bit values, so other formats are converted. The converted copy is
  // made before reset frees the surface it came from. If rendering or converting fails, the result
  // is null.
  if (image && image->format->format != kPixelFormat) image.reset(SDL_ConvertSurfaceFormat(image.get(), kPixelFormat, 0));
  return image;
}

// Renders the code points and measures them, writing only to out and strip and touching no set or
// page; storing is left to Ensure, Prepare or Take. A null font returns before fontOk is set,
// which Take treats as a broken set.
void GlyphCache::Make(TTF_Font* f, int px, int outlinePx, std::span<const uint32_t> codePoints, MadeGlyphs& out,
                      std::string& strip) {
  out.Clear();
  if (!f) return;
  out.fontOk = true;
  const int o = outlinePx;
  out.ascent = TTF_FontAscent(f) - 2 * o;
  out.height = TTF_FontHeight(f);
  out.lineSkip = TTF_FontLineSkip(f);
  char utf8[5];
  size_t first = 0;
  // Several glyphs in one render, spaced apart so no glyph's ink reaches a neighbour's window: one
  // pass through SDL_ttf instead of one a glyph. The face lays out advance for advance, so each
  // glyph's place in the strip is known exactly.
  GlyphMetrics space;
  // A strip pays only from two glyphs on, and the space needs a positive advance because the gap
  // is divided by it.
  bool strips = codePoints.size() >= 2 && Metrics(f, o, ' ', space) && space.advance > 0;
  constexpr int kMaxStrip = 4096;
  const int em = std::max(px, 1);
  while (strips && first < codePoints.size()) {
    // Enough spaces, rounded up, to cover the em, the outlines and a margin. With em 20, outline 1
    // and a space of 5, 28 pixels are needed: (28 + 4) / 5 = 6 spaces, or 30 pixels.
    const int gap = (em + 4 * o + 4 + space.advance - 1) / space.advance;
    strip.clear();
    size_t last = first;
    int estimate = 0;
    // Takes at least one glyph, then goes on while the estimated width stays below the limit. With
    // em 20 and a gap of 30 each adds 70, so a strip holds 58 glyphs and the rest go into the
    // next.
    while (last < codePoints.size() && (last == first || estimate + 2 * em < kMaxStrip)) {
      strip.append(utf8, EncodeUtf8(codePoints[last], utf8));
      strip.append(static_cast<size_t>(gap), ' ');
      estimate += 2 * em + gap * space.advance;
      ++last;
    }
    ++out.renders;
    SurfacePtr image = RenderWhite(f, strip.c_str());
    // Leaving the loop here or below keeps the strips already finished; the loop at the end goes
    // on from first, one glyph at a time.
    if (!image) break;
    BoxBuilder box;
    box.Start(o, out.ascent, out.height);
    const size_t mark = out.glyphs.size();
    bool metrics = true;
    for (size_t k = first; k < last && metrics; ++k) {
      MadeGlyph m;
      m.c = codePoints[k];
      m.ok = metrics = Metrics(f, o, m.c, m.metrics);
      const GlyphMetrics& g = m.metrics;
      box.Add(g.left, g.width, g.top, g.rows, g.advance);
      // The spaces after the last glyph are counted too, because they are in the rendered string
      // and so in the image's width.
      for (int s = 0; s < gap; ++s) box.Add(space.left, space.width, space.top, space.rows, space.advance);
      out.glyphs.push_back(m);
    }
    if (!metrics || box.Width() != image->w) {  // not laid out as expected: each glyph alone, then
      out.glyphs.resize(mark);
      break;
    }
    // A second pass, because XStart and YStart are final only once the whole strip has been added
    // to the box.
    int pen = 0;
    for (size_t k = mark; k < out.glyphs.size(); ++k) {
      MadeGlyph& m = out.glyphs[k];
      const GlyphMetrics& g = m.metrics;
      m.penX = box.XStart() + pen;
      m.penY = box.YStart();
      // The window covers the ink or the advance, whichever reaches further, plus the outline and
      // 2 pixels. Two neighbours' windows use 2 * o + 4 of the gap, so ink may overhang by em + 2
      // * o between them before they meet.
      const int x0 = std::max(0, m.penX + std::min(0, g.left) - o - 2);
      const int x1 = std::min(image->w, m.penX + std::max(g.left + g.width, g.advance) + o + 2);
      m.window = SDL_Rect{x0, 0, std::max(0, x1 - x0), image->h};
      // The index the strip gets when it is pushed after this loop; all its glyphs share that one
      // image.
      m.image = static_cast<int>(out.images.size());
      pen += g.advance + gap * space.advance;
    }
    out.images.push_back(std::move(image));
    first = last;
  }
  for (; first < codePoints.size(); ++first) {
    MadeGlyph m;
    m.c = codePoints[first];
    EncodeUtf8(m.c, utf8);
    // The image first: SDL_ttf keeps the glyph's metrics with it, so they cost no second glyph load.
    ++out.renders;
    SurfacePtr image = RenderWhite(f, utf8);
    m.ok = Metrics(f, o, m.c, m.metrics);
    // A glyph with metrics but no image is still a valid answer: the callers then keep its advance
    // and draw nothing.
    if (m.ok && image) {
      // A single glyph's surface starts its pen this far in, as a line's surface does.
      m.penX = std::max(0, -m.metrics.left) + o;
      // The same start as BoxBuilder gives a line of this one glyph: with ascent 20, top 24 and
      // outline 1, the pen is 5 rows down.
      m.penY = std::max(0, m.metrics.top - out.ascent) + o;
      m.window = SDL_Rect{0, 0, image->w, image->h};
      m.image = static_cast<int>(out.images.size());
      out.images.push_back(std::move(image));
    }
    out.glyphs.push_back(m);
  }
}

// Returns the ready glyph, rendering it now if needed, or null with the reason in result, which is
// left alone on success. The pointer is good only until the set gains another non-ASCII glyph.
const GlyphCache::Glyph* GlyphCache::Ensure(TextEngine& engine, GlyphFont& font, uint32_t c, Result& result) {
  Glyph& g = GlyphOf(font, c);
  if (g.ready()) return &g;
  TTF_Font* f = engine.ResizedFont(font.face, font.px, font.outlinePx);
  Make(f, font.px, font.outlinePx, std::span<const uint32_t>(&c, 1), made_, strip_);
  renders_ += made_.renders;
  if (made_.glyphs.empty() || !made_.glyphs[0].ok) {
    result = Result::Failed;
    return nullptr;
  }
  const MadeGlyph& m = made_.glyphs[0];
  ++rasterised_;
  Glyph made;
  static_cast<GlyphMetrics&>(made) = m.metrics;
  if (m.image >= 0) {
    Result stored = Store(*made_.images[static_cast<size_t>(m.image)], m.window, m.penX, m.penY, made);
    if (stored != Result::Done) {
      result = stored;
      return nullptr;
    }
  } else {
    // Store counts the glyphs it handles, so one without an image is counted here.
    ++glyphCount_;
  }
  made.state = State::Ready;
  // The slot is written only once the glyph is placed, so after a failure it stays unready and the
  // next call tries again.
  g = made;
  return &g;
}

// Renders a text's missing glyphs in as few passes as it can, before Ensure walks them one by one.
// It reports nothing: whatever it could not make is still unready, and Ensure meets it again.
// Spaces are left out because strips are padded with them.
void GlyphCache::Prepare(TextEngine& engine, GlyphFont& font, std::string_view text) {
  missing_.clear();
  for (size_t i = 0; i < text.size();) {
    uint32_t c = NextCodePoint(text, i);
    const Glyph* known = Find(font, c);
    if (c != ' ' && (!known || !known->ready()) && std::find(missing_.begin(), missing_.end(), c) == missing_.end())
      missing_.push_back(c);
  }
  if (missing_.size() < 2) return;  // Ensure makes a lone one
  TTF_Font* f = engine.ResizedFont(font.face, font.px, font.outlinePx);
  if (!f) return;
  Make(f, font.px, font.outlinePx, missing_, made_, strip_);
  renders_ += made_.renders;
  for (const MadeGlyph& m : made_.glyphs) {
    if (!m.ok) continue;  // Ensure reports it
    Glyph g;
    static_cast<GlyphMetrics&>(g) = m.metrics;
    ++rasterised_;
    if (m.image >= 0) {
      // A full page or an oversized glyph ends the batch; what was stored so far stays valid.
      if (Store(*made_.images[static_cast<size_t>(m.image)], m.window, m.penX, m.penY, g) != Result::Done) return;
    } else {
      g.state = State::Ready;
      ++glyphCount_;
    }
    GlyphOf(font, m.c) = g;
  }
}

// The worker's counterpart of Prepare: Done when all glyphs are there, Waiting while some are on
// their way or still to be asked for, Failed when one of the text's glyphs cannot be had. It
// renders nothing itself, so Waiting means calling again later.
GlyphCache::Result GlyphCache::Ready(TextWorker& aside, GlyphFont& font, std::string_view text) {
  bool waiting = !font.metricsKnown;
  missing_.clear();
  auto want = [&](uint32_t c) {
    Glyph& g = GlyphOf(font, c);
    if (g.state == State::Failed) return false;
    if (g.state == State::Asked) waiting = true;
    if (g.state == State::Missing) {
      waiting = true;
      // The list never grows past the room it reserved. Glyphs beyond it stay Missing and go with
      // a later request, and the text waits meanwhile.
      if (std::find(missing_.begin(), missing_.end(), c) == missing_.end() && missing_.size() < missing_.capacity())
        missing_.push_back(c);
    }
    return true;
  };
  const bool digits = font.digits && !font.digitsAsked;
  // The digits go in first and their result is ignored, so one the font lacks does not fail a text
  // that does not use it.
  if (digits)
    for (char d : kDigits) want(static_cast<uint32_t>(d));
  for (size_t i = 0; i < text.size();) {
    uint32_t c = NextCodePoint(text, i);
    if (c != '\n' && !want(c)) return Result::Failed;
  }
  if (!missing_.empty()) {
    // With no job to claim, nothing is marked as asked, so the next call tries again.
    if (TextWorker::Job* job = aside.Claim()) {
      job->kind = TextWorker::Job::Kind::Glyphs;
      job->face = font.face;
      job->px = font.px;
      job->outlinePx = font.outlinePx;
      // Take compares this with the current generation and drops answers to requests made before a
      // Reset.
      job->generation = generation_;
      job->codePoints.assign(missing_.begin(), missing_.end());
      aside.Send(*job);
      for (uint32_t c : missing_) GlyphOf(font, c).state = State::Asked;
      font.digitsAsked = font.digitsAsked || digits;
    }
  }
  return waiting ? Result::Waiting : Result::Done;
}

// Stores what the worker made. False means the answer came too late, after a Reset or after its
// set was given to another font; true means it was used, even if only to mark the set broken.
bool GlyphCache::Take(const FontFace& face, int px, int outlinePx, uint32_t generation,
                      std::span<const uint32_t> asked, const MadeGlyphs& made) {
  if (generation != generation_) return false;
  GlyphFont* set = nullptr;
  for (size_t i = 0; i < fontsUsed_ && !set; ++i) {
    GlyphFont& f = *fonts_[i];
    if (f.px == px && f.outlinePx == outlinePx && f.face == face) set = &f;
  }
  if (!set) return false;
  if (!made.fontOk) {
    set->broken = true;
    return true;
  }
  if (!set->metricsKnown) {
    set->ascent = made.ascent;
    set->height = made.height;
    set->lineSkip = made.lineSkip;
    set->metricsKnown = true;
  }
  renders_ += made.renders;
  for (const MadeGlyph& m : made.glyphs) {
    Glyph& slot = GlyphOf(*set, m.c);
    // The slot may have been filled directly while the worker was busy; storing it again would
    // take page room twice.
    if (slot.ready()) continue;
    if (!m.ok) {
      slot.state = State::Failed;
      continue;
    }
    Glyph g;
    static_cast<GlyphMetrics&>(g) = m.metrics;
    ++rasterised_;
    if (m.image >= 0) {
      Result r = Store(*made.images[static_cast<size_t>(m.image)], m.window, m.penX, m.penY, g);
      if (r == Result::Full) {
        // After this the set found above is no longer in use, so the rest of the answer is
        // dropped.
        Reset();  // the texts are laid out again, and ask again for what they lack
        return true;
      }
      if (r == Result::Failed) g.state = State::Failed;  // larger than a page: the whole string, then
    } else {
      g.state = State::Ready;
      ++glyphCount_;
    }
    slot = g;
  }
  // Anything asked and not answered is asked again.
  for (uint32_t c : asked)
    if (Glyph& g = GlyphOf(*set, c); g.state == State::Asked) g.state = State::Missing;
  return true;
}

// Finds a set that can stand in while the wanted size is being made: same face, all the text's
// glyphs ready, size nearest to px. For 30, a ready 34 beats a ready 24, and on a tie the first
// found stays. It makes and requests nothing.
int GlyphCache::NearestReady(const FontFace& face, int px, int outlinePx, std::string_view text, int& outlineFont) {
  auto holds = [&](const GlyphFont& f) {
    if (!f.metricsKnown || f.broken || !(f.face == face)) return false;
    for (size_t i = 0; i < text.size();) {
      uint32_t c = NextCodePoint(text, i);
      const Glyph* g = c == '\n' ? nullptr : Find(f, c);
      if (c != '\n' && (!g || !g->ready())) return false;
    }
    return true;
  };
  int best = -1;
  outlineFont = -1;
  for (size_t i = 0; i < fontsUsed_; ++i) {
    const GlyphFont& f = *fonts_[i];
    // The cheap tests come first, so holds walks the text only for sets that could win.
    if (f.outlinePx != 0 || (best >= 0 && std::abs(f.px - px) >= std::abs(pxOf(best) - px)) || !holds(f)) continue;
    int around = -1;
    // An outline set of the same size will do whatever its width; a fill without one is skipped
    // when an outline is wanted.
    for (size_t j = 0; j < fontsUsed_ && outlinePx > 0 && around < 0; ++j)
      if (fonts_[j]->px == f.px && fonts_[j]->outlinePx > 0 && holds(*fonts_[j])) around = static_cast<int>(j);
    if (outlinePx > 0 && around < 0) continue;
    best = static_cast<int>(i);
    outlineFont = around;
  }
  return best;
}

// Adds up the line's glyphs, making any that are missing. On false, out is unchanged and result
// tells why.
bool GlyphCache::Box(TextEngine& engine, GlyphFont& font, std::string_view line, LineBox& out, Result& result) {
  BoxBuilder box;
  box.Start(font.outlinePx, font.ascent, font.height);
  for (size_t i = 0; i < line.size();) {
    const Glyph* g = Ensure(engine, font, NextCodePoint(line, i), result);
    if (!g) return false;
    box.Add(g->left, g->width, g->top, g->rows, g->advance);
  }
  out.width = box.Width();
  out.xStart = box.XStart();
  out.yStart = box.YStart();
  return true;
}

// Gives -1 for an unknown set or a glyph that cannot be made. Trailing spaces count here, while
// Layout trims them before measuring.
int GlyphCache::MeasureLine(TextEngine& engine, int font, std::string_view line) {
  if (font < 0 || static_cast<size_t>(font) >= fontsUsed_) return -1;
  if (line.empty()) return 0;
  LineBox box;
  Result result = Result::Done;
  return Box(engine, *fonts_[static_cast<size_t>(font)], line, box, result) ? box.width : -1;
}

// Appends a quad for each visible glyph of one line. A box measured earlier can be passed as known
// to spare a second walk; after a failure the quads already appended stay in out.
GlyphCache::Result GlyphCache::PlaceLine(TextEngine& engine, GlyphFont& font, std::string_view line,
                                         const LineBox* known, int x, int y, int clipW, int clipH,
                                         std::vector<GlyphQuad>& out) {
  Result result = Result::Done;
  LineBox measured;
  if (!known && !Box(engine, font, line, measured, result)) return result;
  const LineBox& box = known ? *known : measured;
  int pen = 0;
  for (size_t i = 0; i < line.size();) {
    const Glyph* g = Ensure(engine, font, NextCodePoint(line, i), result);
    if (!g) return result;
    // Glyphs without ink have no page and only move the pen.
    if (g->page >= 0) {
      GlyphQuad q{g->page, g->src, x + box.xStart + pen + g->imageX, y + box.yStart + g->imageY};
      // The block clips what reaches past it, as the whole-string render does.
      int cutL = std::max(0, -q.x), cutT = std::max(0, -q.y);
      // All four cuts are taken before q changes, since the right and bottom ones need the
      // original place. With clipW 100, a quad at x 95 and 10 wide loses 5; one wholly outside
      // ends at zero or less and is dropped.
      int cutR = std::max(0, q.x + q.src.w - clipW), cutB = std::max(0, q.y + q.src.h - clipH);
      q.src.x += cutL, q.src.w -= cutL + cutR, q.x += cutL;
      q.src.y += cutT, q.src.h -= cutT + cutB, q.y += cutT;
      if (q.src.w > 0 && q.src.h > 0) out.push_back(q);
    }
    pen += g->advance;
  }
  return Result::Done;
}

// Breaks the text into lines, then places fill and outline quads. Use out only when the result is
// Done: a failure on the way can leave part of the quads in it. Full is passed on to the caller,
// as nothing here resets the pages.
GlyphCache::Result GlyphCache::Layout(TextEngine& engine, std::string_view text, int fillFont, int outlineFont,
                                      int wrapPx, HorizontalAlign align, float lineSpacing, GlyphLayout& out,
                                      TextWorker* aside) {
  if (fillFont < 0 || static_cast<size_t>(fillFont) >= fontsUsed_) return Result::Failed;
  GlyphFont& fill = *fonts_[static_cast<size_t>(fillFont)];
  GlyphFont* outline = outlineFont >= 0 && static_cast<size_t>(outlineFont) < fontsUsed_
                           ? fonts_[static_cast<size_t>(outlineFont)].get()
                           : nullptr;
  if (aside) {
    // Both sets are asked before either result is looked at, so fill and outline are requested in
    // the same call rather than one after the other.
    Result r = Ready(*aside, fill, text);
    Result o = outline ? Ready(*aside, *outline, text) : Result::Done;
    if (r == Result::Failed || o == Result::Failed) return Result::Failed;
    if (r == Result::Waiting || o == Result::Waiting) return Result::Waiting;
  }
  // Cleared only after the waiting returns above, so out keeps its former layout while glyphs are
  // on their way.
  out.Clear();
  Prepare(engine, fill, text);
  if (outline) Prepare(engine, *outline, text);
  Result result = Result::Done;
  auto measure = [&](std::string_view s, int& width) {
    // Spaces at the end do not count, so a word that just fits is not pushed down by the space
    // after it.
    s = TrimRight(s);
    if (s.empty()) {
      width = 0;
      return true;
    }
    LineBox box;
    if (!Box(engine, fill, s, box, result)) return false;
    width = box.width;
    return true;
  };

  // The lines, broken exactly as TextEngine::BreakLines breaks them (after spaces; a word wider
  // than the box between characters), as ranges of the text.
  lines_.clear();
  // The bound includes text.size(), so a text ending in a line break gets a last empty line, and
  // an empty text gets one empty line.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    size_t paraEnd = end == std::string_view::npos ? text.size() : end;
    // For "a\r\nb" the first line is just "a".
    size_t stop = paraEnd > start && text[paraEnd - 1] == '\r' ? paraEnd - 1 : paraEnd;
    if (wrapPx <= 0) {
      lines_.emplace_back(start, stop);
    } else {
      size_t lineStart = start, lineEnd = start;  // empty while lineStart == lineEnd
      auto pushLine = [&] {
        std::string_view l = TrimRight(text.substr(lineStart, lineEnd - lineStart));
        lines_.emplace_back(lineStart, lineStart + l.size());
      };
      for (size_t ts = start; ts < stop;) {
        size_t te = ts;
        // A piece is a word together with the space after it: "ab cd" gives "ab " and "cd".
        while (te < stop) {
          uint32_t c = NextCodePoint(text.substr(0, stop), te);
          if (c == ' ') break;
        }
        int w = 0;
        size_t candStart = lineEnd > lineStart ? lineStart : ts;
        if (!measure(text.substr(candStart, te - candStart), w)) return result;
        if (w <= wrapPx) {
          lineStart = candStart, lineEnd = te;
        } else {
          if (lineEnd > lineStart) {
            // The word did not fit behind the line, so the line ends and the word is tried alone.
            // With a box of 100, a line of 60 that would become 110 is pushed, and the word starts
            // the next one.
            pushLine();
            lineStart = lineEnd = ts;
          }
          if (!measure(text.substr(ts, te - ts), w)) return result;
          if (w <= wrapPx) {
            lineStart = ts, lineEnd = te;
          } else {
            for (size_t cs = ts; cs < te;) {
              size_t ce = cs;
              NextCodePoint(text.substr(0, te), ce);
              if (lineEnd > lineStart) {
                if (!measure(text.substr(lineStart, ce - lineStart), w)) return result;
                if (w > wrapPx) {
                  pushLine();
                  lineStart = cs;
                }
              } else {
                // The first character of a line is taken unmeasured, so even a box narrower than
                // one character gets one per line and the loop moves on.
                lineStart = cs;
              }
              lineEnd = ce;
              cs = ce;
            }
          }
        }
        ts = te;
      }
      // Also pushes an empty paragraph, which keeps blank lines in the block. After a split word,
      // its tail was left open here for the next word to join.
      pushLine();
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }

  // Each line's surface, placed in the block as TextEngine::Render places it.
  lineX_.assign(lines_.size(), 0);
  lineBoxes_.assign(lines_.size(), LineBox{});
  int width = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view l = text.substr(lines_[i].first, lines_[i].second - lines_[i].first);
    LineBox& box = lineBoxes_[i];
    if (!l.empty() && !Box(engine, fill, l, box, result)) return result;
    lineX_[i] = l.empty() ? 0 : box.width;  // the width for now; the place below
    width = std::max(width, lineX_[i]);
  }
  // With nothing wider than zero, out stays cleared and the result is still Done.
  if (width <= 0) return Result::Done;
  // At least one pixel, so a tiny or negative spacing cannot stack the lines or turn them upside
  // down. A lineSkip of 20 at 1.25 gives 25, and three lines of height 22 make a block of 2 * 25 +
  // 22 = 72.
  const int skip = std::max(1, static_cast<int>(std::lround(fill.lineSkip * lineSpacing)));
  out.lineCount = static_cast<int>(lines_.size());
  out.width = width;
  out.height = skip * (out.lineCount - 1) + fill.height;
  for (int& x : lineX_) {
    const int w = x;
    x = align == HorizontalAlign::Left ? 0 : align == HorizontalAlign::Center ? (width - w) / 2 : width - w;
  }
  if (outline) out.outlinePx = outline->outlinePx;
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view l = text.substr(lines_[i].first, lines_[i].second - lines_[i].first);
    if (l.empty()) continue;
    const int y = static_cast<int>(i) * skip;
    Result r = PlaceLine(engine, fill, l, &lineBoxes_[i], lineX_[i], y, out.width, out.height, out.fill);
    if (r != Result::Done) return r;
    if (outline) {
      const int o2 = 2 * out.outlinePx;
      // The outline uses the fill's line places but measures its own box, which includes the
      // outline. Its block is larger by the outline on each side, so the clip grows by twice that.
      r = PlaceLine(engine, *outline, l, nullptr, lineX_[i], y, out.width + o2, out.height + o2, out.outline);
      if (r != Result::Done) return r;
    }
  }
  return Result::Done;
}

}  // namespace zz
