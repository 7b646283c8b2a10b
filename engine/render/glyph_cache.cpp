#include "engine/render/glyph_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/utf8.h"

namespace zz {

namespace {

// Made together for a text with digits, so a counter or a timer never waits for a new one.
constexpr std::string_view kDigits = "0123456789";
// Larger texts with digits (a countdown) make theirs as they come: ten would fill much of a page.
constexpr int kMaxDigitsAhead = 128;
// Pairs that a face with kerning or ligatures lays out tighter (or joined) than their advances.
constexpr std::array<std::string_view, 10> kProbes = {"AVATAR", "Tower", "Yo LT", "P. r, F,", "Wa Ty",
                                                      "fi ffl", "\"A\" 'A'", "1/7", "Kv Ry", "ov"};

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
  int outline = 0, ascent = 0, height = 0;
  int pen = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
  void Start(int o, int a, int h) {
    outline = o, ascent = a, height = h;
    pen = minX = maxX = minY = 0;
    maxY = h;
  }
  void Add(int left, int width, int top, int rows, int advance) {
    int x = pen + left, y = ascent - top;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x + width);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y + rows);
    pen += advance;
  }
  int Width() const {
    int w = std::max(maxX, pen) - minX;
    return w != 0 ? w + 2 * outline : 0;
  }
  int XStart() const { return -minX + outline; }
  int YStart() const { return -minY + outline; }
};

}  // namespace

bool NeedsShaping(uint32_t c) {
  return (c >= 0x0300 && c <= 0x036F) ||  // combining marks
         (c >= 0x0590 && c <= 0x1DFF) ||  // right-to-left, Indic, South-East Asian and other shaped scripts
         (c >= 0x200B && c <= 0x200F) ||  // joiners and direction marks
         (c >= 0x202A && c <= 0x202E) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE70 && c <= 0xFEFF) ||
         c >= 0x1F000;  // emoji and the planes above
}

GlyphCache::GlyphCache(SDL_Renderer* renderer, Log& log, int pageSize, int maxPages)
    : renderer_(renderer), log_(log), pageSize_(std::max(pageSize, 16)), maxPages_(std::max(maxPages, 1)) {}

GlyphCache::~GlyphCache() = default;

void GlyphCache::Reset() {
  fonts_.clear();
  for (Page& p : pages_) {
    p.shelves.clear();
    p.nextY = 0;
  }
  glyphCount_ = 0;
  ++generation_;
}

bool GlyphCache::AdvanceOnly(TextEngine& engine, const FontFace& face) {
  for (const auto& [f, ok] : faces_)
    if (f == face) return ok;
  bool ok = !IsCjkFace(face);
  if (TTF_Font* font = ok ? engine.Font(face, 48) : nullptr) {
    BoxBuilder box;
    for (std::string_view probe : kProbes) {
      box.Start(0, TTF_FontAscent(font), TTF_FontHeight(font));
      for (size_t i = 0; i < probe.size();) {
        Glyph g;
        Metrics(font, 0, NextCodePoint(probe, i), g);
        box.Add(g.left, g.width, g.top, g.rows, g.advance);
      }
      int w = 0, h = 0;
      std::string text(probe);
      if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0 || w != box.Width()) ok = false;
    }
  }
  faces_.emplace_back(face, ok);
  return ok;
}

int GlyphCache::FontFor(TextEngine& engine, const FontFace& face, int px, int outlinePx, bool digits) {
  int found = -1;
  for (size_t i = 0; i < fonts_.size() && found < 0; ++i) {
    const GlyphFont& f = *fonts_[i];
    if (f.px == px && f.outlinePx == outlinePx && f.face == face) found = static_cast<int>(i);
  }
  if (found < 0) {
    if (!AdvanceOnly(engine, face)) return -1;
    TTF_Font* font = engine.ResizedFont(face, px, outlinePx);
    if (!font) return -1;
    auto set = std::make_unique<GlyphFont>();
    set->face = face;
    set->px = px;
    set->outlinePx = outlinePx;
    set->ascent = TTF_FontAscent(font) - 2 * outlinePx;
    set->height = TTF_FontHeight(font);
    set->lineSkip = TTF_FontLineSkip(font);
    fonts_.push_back(std::move(set));
    found = static_cast<int>(fonts_.size() - 1);
  }
  GlyphFont& set = *fonts_[static_cast<size_t>(found)];
  if (digits && !set.digits && px <= kMaxDigitsAhead) {
    set.digits = true;
    Prepare(engine, set, kDigits);
  }
  return found;
}

bool GlyphCache::Place(int w, int h, int& page, SDL_Rect& at) {
  // One pixel of clear page between glyphs, so scaled or turned texts never sample a neighbour.
  const int cw = w + 1, ch = h + 1;  // Store keeps glyphs larger than a page out
  for (size_t i = 0;; ++i) {
    if (i == pages_.size()) {
      if (static_cast<int>(pages_.size()) >= maxPages_) return false;
      Page fresh;
      if (renderer_) {
        fresh.texture.reset(SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, pageSize_, pageSize_));
        if (!fresh.texture) {
          log_.Once(LogLevel::Error, std::string("cannot make a glyph page: ") + SDL_GetError());
          return false;
        }
        SDL_SetTextureBlendMode(fresh.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(fresh.texture.get(), SDL_ScaleModeLinear);
        std::vector<Uint32> clear(static_cast<size_t>(pageSize_) * 64, 0u);
        for (int y = 0; y < pageSize_; y += 64) {
          SDL_Rect band{0, y, pageSize_, std::min(64, pageSize_ - y)};
          SDL_UpdateTexture(fresh.texture.get(), &band, clear.data(), pageSize_ * 4);
        }
      }
      pages_.push_back(std::move(fresh));
    }
    Page& p = pages_[i];
    for (Shelf& s : p.shelves) {
      if (s.height >= ch && s.height <= ch + ch / 3 + 2 && s.x + cw <= pageSize_) {
        at = {s.x, s.y, w, h};
        s.x += cw;
        page = static_cast<int>(i);
        return true;
      }
    }
    if (p.nextY + ch <= pageSize_) {
      p.shelves.push_back(Shelf{p.nextY, ch, cw});
      at = {0, p.nextY, w, h};
      p.nextY += ch;
      page = static_cast<int>(i);
      return true;
    }
  }
}

bool GlyphCache::Metrics(TTF_Font* f, int outlinePx, uint32_t c, Glyph& g) {
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(f, c, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
  g.left = minX;
  g.width = maxX - minX - 2 * outlinePx;
  g.top = maxY - 2 * outlinePx;
  g.rows = g.top - minY;
  g.advance = advance;
  return true;
}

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
      const Uint8* from = static_cast<const Uint8*>(image.pixels) + y0 * image.pitch + x0 * 4;
      SDL_UpdateTexture(t, &at, from, image.pitch);
    }
    g.page = page;
    g.src = at;
    // Where the inked part sits from the pen and from the top of a line's surface (less its start).
    g.imageX = x0 - penX;
    g.imageY = y0 - penY;
  }
  g.ready = true;
  ++glyphCount_;
  return Result::Done;
}

SurfacePtr GlyphCache::RenderWhite(TTF_Font* f, const char* utf8) {
  ++renders_;
  SurfacePtr image(TTF_RenderUTF8_Blended(f, utf8, SDL_Color{255, 255, 255, 255}));
  if (image && image->format->format != kPixelFormat) image.reset(SDL_ConvertSurfaceFormat(image.get(), kPixelFormat, 0));
  return image;
}

const GlyphCache::Glyph* GlyphCache::Ensure(TextEngine& engine, GlyphFont& font, uint32_t c, Result& result) {
  Glyph& g = c < font.ascii.size() ? font.ascii[c] : font.others[c];
  if (g.ready) return &g;
  TTF_Font* f = engine.ResizedFont(font.face, font.px, font.outlinePx);
  const int o = font.outlinePx;
  char utf8[5];
  EncodeUtf8(c, utf8);
  // The image first: SDL_ttf keeps the glyph's metrics with it, so they cost no second glyph load.
  SurfacePtr image = f ? RenderWhite(f, utf8) : SurfacePtr{};
  Glyph made;
  if (!f || !Metrics(f, o, c, made)) {
    result = Result::Failed;
    return nullptr;
  }
  ++rasterised_;
  // A single glyph's surface starts its pen this far in, as a line's surface does.
  const int penX = std::max(0, -made.left) + o, penY = std::max(0, made.top - font.ascent) + o;
  if (image) {
    Result stored = Store(*image, SDL_Rect{0, 0, image->w, image->h}, penX, penY, made);
    if (stored != Result::Done) {
      result = stored;
      return nullptr;
    }
  }
  made.ready = true;
  if (!image) ++glyphCount_;
  g = made;
  return &g;
}

void GlyphCache::Prepare(TextEngine& engine, GlyphFont& font, std::string_view text) {
  missing_.clear();
  for (size_t i = 0; i < text.size();) {
    uint32_t c = NextCodePoint(text, i);
    const Glyph* known = c < font.ascii.size() ? &font.ascii[c] : nullptr;
    if (!known) {
      auto it = font.others.find(c);
      known = it == font.others.end() ? nullptr : &it->second;
    }
    if (c != ' ' && (!known || !known->ready) && std::find(missing_.begin(), missing_.end(), c) == missing_.end())
      missing_.push_back(c);
  }
  if (missing_.size() < 2) return;  // Ensure makes a lone one
  TTF_Font* f = engine.ResizedFont(font.face, font.px, font.outlinePx);
  if (!f) return;
  Glyph space;
  if (!Metrics(f, font.outlinePx, ' ', space) || space.advance <= 0) return;
  // The missing glyphs in one render, spaced apart so no glyph's ink reaches a neighbour's window:
  // one pass through SDL_ttf instead of one a glyph. The face lays out advance for advance, so each
  // glyph's place in the strip is known exactly.
  const int o = font.outlinePx;
  const int gap = (font.px + 4 * o + 4 + space.advance - 1) / space.advance;
  constexpr int kMaxStrip = 4096;
  for (size_t first = 0; first < missing_.size();) {
    strip_.clear();
    size_t last = first;
    int estimate = 0;
    char utf8[5];
    while (last < missing_.size() && (last == first || estimate + 2 * font.px < kMaxStrip)) {
      strip_.append(utf8, EncodeUtf8(missing_[last], utf8));
      strip_.append(static_cast<size_t>(gap), ' ');
      estimate += 2 * font.px + gap * space.advance;
      ++last;
    }
    SurfacePtr image = RenderWhite(f, strip_.c_str());
    if (!image) return;
    BoxBuilder box;
    box.Start(o, font.ascent, font.height);
    placed_.clear();
    for (size_t k = first; k < last; ++k) {
      Glyph g;
      if (!Metrics(f, o, missing_[k], g)) return;
      placed_.push_back(g);
      box.Add(g.left, g.width, g.top, g.rows, g.advance);
      for (int s = 0; s < gap; ++s) box.Add(space.left, space.width, space.top, space.rows, space.advance);
    }
    if (box.Width() != image->w) return;  // not laid out as expected: each glyph alone, then
    int pen = 0;
    for (size_t k = first; k < last; ++k) {
      Glyph& g = placed_[k - first];
      const int penX = box.XStart() + pen;
      int x0 = std::max(0, penX + std::min(0, g.left) - o - 2);
      int x1 = std::min(image->w, penX + std::max(g.left + g.width, g.advance) + o + 2);
      Glyph& slot = missing_[k] < font.ascii.size() ? font.ascii[missing_[k]] : font.others[missing_[k]];
      ++rasterised_;
      if (Store(*image, SDL_Rect{x0, 0, std::max(0, x1 - x0), image->h}, penX, box.YStart(), g) != Result::Done) return;
      slot = g;
      pen += g.advance + gap * space.advance;
    }
    first = last;
  }
}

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

int GlyphCache::MeasureLine(TextEngine& engine, int font, std::string_view line) {
  if (font < 0 || static_cast<size_t>(font) >= fonts_.size()) return -1;
  if (line.empty()) return 0;
  LineBox box;
  Result result = Result::Done;
  return Box(engine, *fonts_[static_cast<size_t>(font)], line, box, result) ? box.width : -1;
}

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
    if (g->page >= 0) {
      GlyphQuad q{g->page, g->src, x + box.xStart + pen + g->imageX, y + box.yStart + g->imageY};
      // The block clips what reaches past it, as the whole-string render does.
      int cutL = std::max(0, -q.x), cutT = std::max(0, -q.y);
      int cutR = std::max(0, q.x + q.src.w - clipW), cutB = std::max(0, q.y + q.src.h - clipH);
      q.src.x += cutL, q.src.w -= cutL + cutR, q.x += cutL;
      q.src.y += cutT, q.src.h -= cutT + cutB, q.y += cutT;
      if (q.src.w > 0 && q.src.h > 0) out.push_back(q);
    }
    pen += g->advance;
  }
  return Result::Done;
}

GlyphCache::Result GlyphCache::Layout(TextEngine& engine, std::string_view text, int fillFont, int outlineFont,
                                      int wrapPx, HorizontalAlign align, float lineSpacing, GlyphLayout& out) {
  out.Clear();
  if (fillFont < 0 || static_cast<size_t>(fillFont) >= fonts_.size()) return Result::Failed;
  GlyphFont& fill = *fonts_[static_cast<size_t>(fillFont)];
  GlyphFont* outline = outlineFont >= 0 && static_cast<size_t>(outlineFont) < fonts_.size()
                           ? fonts_[static_cast<size_t>(outlineFont)].get()
                           : nullptr;
  Prepare(engine, fill, text);
  if (outline) Prepare(engine, *outline, text);
  Result result = Result::Done;
  auto measure = [&](std::string_view s, int& width) {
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
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    size_t paraEnd = end == std::string_view::npos ? text.size() : end;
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
                lineStart = cs;
              }
              lineEnd = ce;
              cs = ce;
            }
          }
        }
        ts = te;
      }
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
  if (width <= 0) return Result::Done;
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
      r = PlaceLine(engine, *outline, l, nullptr, lineX_[i], y, out.width + o2, out.height + o2, out.outline);
      if (r != Result::Done) return r;
    }
  }
  return Result::Done;
}

}  // namespace zz
