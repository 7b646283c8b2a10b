/*
 * Turns font names into font files, keeps the opened fonts, and lays out and rasterises text with
 * them. Render takes a text item through the whole path: the name and text choose a face, Font
 * opens it or finds it in the cache, BreakLines splits the text by measured width, and each line
 * is drawn alone and merged into one block, with the outline as a second pass over the same lines.
 * Engines made by ForAnotherThread share only the mutex, which guards starting and quitting
 * SDL_ttf as well as opening and closing fonts; the caches belong to one engine and take no lock.
 */
#include "engine/render/text_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/render/utf8.h"

namespace zz {

namespace fs = std::filesystem;

namespace {

// Limit for the fonts_ cache; the fonts in resized_ are not counted, as there is one per face.
constexpr size_t kMaxOpenFonts = 48;
constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kNotoCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr const char* kNotoCjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
// Face order inside the Noto CJK collections.
constexpr int kCjkJapanese = 0, kCjkKorean = 1, kCjkSimplified = 2, kCjkTraditional = 3;

bool IsHangul(uint32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
         (c >= 0xAC00 && c <= 0xD7AF);
}
bool IsKana(uint32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F); }
// Also takes in CJK punctuation and full-width forms, so a text whose only such character is an
// ideographic full stop counts as Han. Half-width kana match here too, but DetectCjk ranks kana
// first.
bool IsHan(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x3100 && c <= 0x312F) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
bool IsCjk(uint32_t c) { return IsHangul(c) || IsKana(c) || IsHan(c); }

// Closing marks and small kana never start a line; they stay with the character before them.
bool NoBreakBefore(uint32_t c) {
  switch (c) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF09: case 0x3009:
    case 0x300B: case 0x300D: case 0x300F: case 0x3011: case 0x30FC: case 0x2026: case 0x3063: case 0x30C3:
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3083: case 0x3085: case 0x3087:
    case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7: case 0x30A9: case 0x30E3: case 0x30E5: case 0x30E7:
      return true;
    default:
      return false;
  }
}

// Size and outline are part of the key because each pair is a separately opened font: face 1 of
// a.ttc at 24 pixels with outline 2 gives "a.ttc#1@24/2".
std::string FaceKey(const FontFace& f, int px, int outline) {
  return f.file + "#" + std::to_string(f.index) + "@" + std::to_string(px) + "/" + std::to_string(outline);
}

// Copies a white glyph surface into a block, keeping the stronger alpha where lines touch.
void MergeAlpha(const SDL_Surface& src, SDL_Surface& dst, int x, int y) {
  for (int row = 0; row < src.h; ++row) {
    int dy = y + row;
    if (dy < 0 || dy >= dst.h) continue;
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) + row * src.pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst.pixels) + dy * dst.pitch);
    for (int col = 0; col < src.w; ++col) {
      int dx = x + col;
      if (dx < 0 || dx >= dst.w) continue;
      // Both surfaces must hold 32-bit pixels with alpha in the top byte. Taking the larger alpha,
      // not the sum, keeps overlapping lines from clipping each other: 0x40 drawn over 0x80 leaves
      // 0x80.
      Uint32 a = from[col] >> 24;
      if (a > (to[dx] >> 24)) to[dx] = (a << 24) | 0x00FFFFFFu;
    }
  }
}

SurfacePtr RenderLine(TTF_Font* font, const std::string& line) {
  if (line.empty()) return {};
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return {};
  SurfacePtr owned(s);
  // MergeAlpha relies on this pixel layout. The conversion runs before reset frees the source
  // surface, and a failed one leaves the result empty, which callers treat as a line with nothing
  // to draw.
  if (s->format->format != kPixelFormat) owned.reset(SDL_ConvertSurfaceFormat(s, kPixelFormat, 0));
  return owned;
}

// A failed measurement gives 0, so BreakLines takes such a string as fitting.
int Measure(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Spaces at the end of a line count neither towards its width nor in its output, so a word fits
// even if the space after it would not.
std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

CjkScript DetectCjk(std::string_view utf8) {
  bool han = false, kana = false;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t c = NextCodePoint(utf8, i);
    // Hangul settles the answer at once, while kana and ideographs are only noted, since Hangul
    // further on still outranks them.
    if (IsHangul(c)) return CjkScript::Korean;
    kana = kana || IsKana(c);
    han = han || IsHan(c);
  }
  if (kana) return CjkScript::Japanese;
  return han ? CjkScript::Han : CjkScript::None;
}

// Judged by the path's spelling, case included. A font given by path without "CJK" in it is
// therefore replaced in ResolveFont as soon as the text holds CJK characters.
bool IsCjkFace(const FontFace& f) { return f.file.find("CJK") != std::string::npos; }

TextEngine::TextEngine(Log& log) : TextEngine(log, std::make_shared<std::mutex>()) {}

TextEngine::TextEngine(Log& log, std::shared_ptr<std::mutex> faceLock) : log_(log), faceLock_(std::move(faceLock)) {
  std::lock_guard<std::mutex> lock(*faceLock_);
  // SDL_ttf counts its starts, so each engine that started it makes one matching TTF_Quit in its
  // destructor, and the library stays up until the last engine is gone.
  ready_ = TTF_Init() == 0;
  if (!ready_) log_.Error(std::string("text is off: SDL_ttf could not start: ") + TTF_GetError());
}

TextEngine::~TextEngine() {
  // The lock is taken once for the whole teardown. Calling Close in here would lock the same
  // non-recursive mutex twice. The fonts must go before TTF_Quit, which may shut down the library
  // they belong to.
  std::lock_guard<std::mutex> lock(*faceLock_);
  byKey_.clear();
  fonts_.clear();
  resized_.clear();
  if (ready_) TTF_Quit();
}

std::unique_ptr<TextEngine> TextEngine::ForAnotherThread(Log& log) const {
  // Plain new, because std::make_unique cannot reach the private constructor.
  return std::unique_ptr<TextEngine>(new TextEngine(log, faceLock_));
}

FontPtr TextEngine::Open(const FontFace& face, int pixelSize) {
  std::lock_guard<std::mutex> lock(*faceLock_);
  return FontPtr(TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index));
}

void TextEngine::Close(FontPtr& font) {
  std::lock_guard<std::mutex> lock(*faceLock_);
  font.reset();
}

FontFace TextEngine::ResolveFont(std::string_view name, std::string_view text) const {
  FontFace face;
  ResolveFont(name, text, face);
  return face;
}

void TextEngine::ResolveFont(std::string_view name, std::string_view text, FontFace& face) const {
  // Names are read without regard to case, with no lower-case copy made.
  auto same = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
  // Only the font name's characters are lower-cased, so the strings compared against it must be
  // written in lower case.
  auto matches = [&](std::string_view part, std::string_view s) {
    return part.size() == s.size() && std::equal(part.begin(), part.end(), s.begin(), same);
  };
  auto is = [&](std::string_view s) { return matches(name, s); };
  auto startsWith = [&](std::string_view s) { return name.size() >= s.size() && matches(name.substr(0, s.size()), s); };
  auto endsWith = [&](std::string_view s) { return name.size() >= s.size() && matches(name.substr(name.size() - s.size()), s); };
  auto has = [&](std::string_view s) { return std::search(name.begin(), name.end(), s.begin(), s.end(), same) != name.end(); };
  auto dejavu = [&](std::string_view file) {
    face.file.assign(kDejaVuDir).append(file);
    face.index = 0;
  };
  auto cjk = [&](const char* file, int index) {
    face.file.assign(file);
    face.index = index;
  };
  face.index = 0;
  bool isPath = name.find('/') != std::string_view::npos || endsWith(".ttf") || endsWith(".otf") ||
                endsWith(".ttc") || has(".ttc#");
  if (isPath) {
    std::string_view file = name;
    // The part after the last '#' picks the face in a collection: "fonts/a.ttc#2" gives file
    // "fonts/a.ttc" and index 2. Text that is not a number gives index 0.
    if (size_t hash = file.rfind('#'); hash != std::string_view::npos) {
      face.index = std::atoi(std::string(file.substr(hash + 1)).c_str());
      file = file.substr(0, hash);
    }
    face.file.assign(file);
  } else if (startsWith("cjk")) {
    // The script is searched for anywhere in the name and defaults to Japanese, the weight to
    // bold: "cjk-sc-regular" is the regular Simplified face, plain "cjk" the bold Japanese one.
    cjk(endsWith("-regular") ? kNotoCjkRegular : kNotoCjkBold,
        has("kr") ? kCjkKorean : has("sc") ? kCjkSimplified : has("tc") ? kCjkTraditional : kCjkJapanese);
  } else {
    static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"sans", "DejaVuSans.ttf"},          {"serif", "DejaVuSerif.ttf"},
        {"serif-bold", "DejaVuSerif-Bold.ttf"}, {"mono", "DejaVuSansMono.ttf"},
        {"condensed-bold", "DejaVuSansCondensed-Bold.ttf"}};
    std::string_view file = "DejaVuSans-Bold.ttf";  // "", "default", "sans-bold", and unknown names
    for (const auto& [named, f] : kNamed)
      if (is(named)) file = f;
    dejavu(file);
  }

  // Latin faces have no CJK glyphs: such a text takes the CJK face of its script.
  if (!IsCjkFace(face)) {
    switch (DetectCjk(text)) {
      case CjkScript::None: break;
      case CjkScript::Korean: cjk(kNotoCjkBold, kCjkKorean); break;
      case CjkScript::Japanese:
      case CjkScript::Han: cjk(kNotoCjkBold, kCjkJapanese); break;
    }
  }
}

TTF_Font* TextEngine::Font(const FontFace& face, int pixelSize, int outlinePx) {
  if (!ready_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1024);
  std::string key = FaceKey(face, pixelSize, outlinePx);
  if (auto it = byKey_.find(key); it != byKey_.end()) {
    // Moving the node to the front marks it as most recently used. splice keeps list iterators
    // valid, so the ones stored in byKey_ need no update.
    fonts_.splice(fonts_.begin(), fonts_, it->second);
    return it->second->font.get();
  }
  FontPtr opened = Open(face, pixelSize);
  TTF_Font* f = opened.get();
  if (!f) {
    std::string what = face.file + "#" + std::to_string(face.index);
    // Keyed by file and index without the size, so a face that fails at many sizes is logged once.
    if (std::find(failed_.begin(), failed_.end(), what) == failed_.end()) {
      failed_.push_back(what);
      log_.Warning("font " + what + " cannot be opened (" + TTF_GetError() + "); using the default font");
    }
    // The recursion ends because the chain is fixed: another face falls back to DejaVu Sans Bold,
    // that one to the bold Noto CJK face, and a failure in the bold Noto file gives null.
    FontFace fallback{std::string(kDejaVuDir) + "DejaVuSans-Bold.ttf", 0};
    if (face == fallback) fallback = {kNotoCjkBold, kCjkJapanese};
    else if (face.file == kNotoCjkBold) return nullptr;  // nothing left to try
    return Font(fallback, pixelSize, outlinePx);
  }
  if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
  fonts_.push_front(OpenFont{key, std::move(opened)});
  byKey_[key] = fonts_.begin();
  // The least recently used fonts are closed here, so a pointer from an earlier call may be dead
  // after later calls; fetch it anew instead of storing it. The font just added is at the front
  // and stays.
  while (fonts_.size() > kMaxOpenFonts) {
    byKey_.erase(fonts_.back().key);
    Close(fonts_.back().font);
    fonts_.pop_back();
  }
  return f;
}

TTF_Font* TextEngine::ResizedFont(const FontFace& face, int pixelSize, int outlinePx) {
  if (!ready_) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1024);
  // One entry per face, whatever the size, so a linear search over the few faces in use is enough.
  auto it = std::find_if(resized_.begin(), resized_.end(), [&](const ResizedFace& r) { return r.face == face; });
  if (it == resized_.end()) {
    FontPtr opened = Open(face, pixelSize);
    if (!opened) return Font(face, pixelSize, outlinePx);  // the replacement, logged once
    it = resized_.insert(resized_.end(), ResizedFace{face, std::move(opened), pixelSize, 0});
  }
  // The recorded size and outline must match what the font is really set to, so each is updated
  // only along with the font, and repeated calls with the same values change nothing.
  if (it->px != pixelSize) {
    if (TTF_SetFontSize(it->font.get(), pixelSize) != 0) return Font(face, pixelSize, outlinePx);
    it->px = pixelSize;
  }
  if (it->outlinePx != outlinePx) {
    TTF_SetFontOutline(it->font.get(), outlinePx);
    it->outlinePx = outlinePx;
  }
  return it->font.get();
}

std::vector<std::string> TextEngine::BreakLines(TTF_Font* font, std::string_view text, int maxWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The test is <= so that a text ending in a line break still yields its last, empty line: "a\n"
  // gives "a" and "". An empty text gives one empty line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view para = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (maxWidth <= 0 || !font) {
      lines.emplace_back(para);
    } else {
      // Break opportunities: after spaces, and around each CJK character.
      std::vector<std::string> tokens;
      std::string word;
      for (size_t i = 0; i < para.size();) {
        size_t at = i;
        uint32_t c = NextCodePoint(para, i);
        std::string_view ch = para.substr(at, i - at);
        if (IsCjk(c)) {
          if (!word.empty()) tokens.push_back(std::move(word)), word.clear();
          // The mark joins the token before it, so the two are measured and moved together. At the
          // start of a paragraph there is nothing to join and it becomes a token itself.
          if (NoBreakBefore(c) && !tokens.empty()) {
            tokens.back() += ch;
          } else {
            tokens.emplace_back(ch);
          }
        } else {
          word += ch;
          // The space stays at the end of its word: "a bc" becomes "a " and "bc".
          if (c == ' ') tokens.push_back(std::move(word)), word.clear();
        }
      }
      if (!word.empty()) tokens.push_back(std::move(word));

      std::string line;
      // Greedy filling: with 10 pixels per character and a maxWidth of 50, "aa bb cc" puts "aa "
      // and "bb " on one line, as "aa bb" measures 50 once trimmed; "cc" would make it 80, so it
      // starts the next line.
      for (const std::string& token : tokens) {
        std::string candidate = line + token;
        if (Measure(font, TrimRight(candidate)) <= maxWidth) {
          line = std::move(candidate);
          continue;
        }
        if (!line.empty()) {
          lines.push_back(TrimRight(line));
          line.clear();
        }
        if (Measure(font, TrimRight(token)) <= maxWidth) {
          line = token;
          continue;
        }
        // A word wider than the box breaks between characters.
        for (size_t i = 0; i < token.size();) {
          size_t at = i;
          NextCodePoint(token, i);
          std::string next = line + token.substr(at, i - at);
          // A line takes its first character even if that alone is too wide; otherwise a very
          // narrow box would produce empty lines. What is left of the word stays in line, and the
          // next token may follow it.
          if (!line.empty() && Measure(font, TrimRight(next)) > maxWidth) {
            lines.push_back(TrimRight(line));
            line = token.substr(at, i - at);
          } else {
            line = std::move(next);
          }
        }
      }
      // Pushed even when empty, so a blank paragraph keeps its height in the block.
      lines.push_back(TrimRight(line));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

RenderedText TextEngine::Render(const TextItem& item, float pixelScale) {
  RenderedText out;
  if (!ready_ || item.text.empty()) return out;
  float k = item.scale * pixelScale;
  // Size, outline and wrap width all use the same k, which keeps their proportions: fontSize 20 at
  // scale 1.5 and pixelScale 2 gives k = 3 and 60 pixels.
  int px = static_cast<int>(std::lround(item.fontSize * k));
  if (px < 1) return out;
  int outlinePx = item.outline ? std::max(1, static_cast<int>(std::lround(item.outlineWidth * k))) : 0;
  FontFace face = ResolveFont(item.font, item.text);
  TTF_Font* font = Font(face, px);
  if (!font) return out;
  // At least 1, because BreakLines reads 0 as no wrapping.
  int wrap = item.wrap ? std::max(1, static_cast<int>(std::floor(item.boxSize.x * k))) : 0;
  std::vector<std::string> lines = BreakLines(font, item.text, wrap);

  int skip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * item.lineSpacing)));
  int height = TTF_FontHeight(font);
  std::vector<SurfacePtr> rendered;
  int width = 0;
  for (const std::string& line : lines) {
    // Empty lines add an empty pointer, so rendered, lines and xs share one index.
    rendered.push_back(RenderLine(font, line));
    if (rendered.back()) width = std::max(width, rendered.back()->w);
  }
  if (width <= 0) return out;
  out.lineCount = static_cast<int>(lines.size());
  out.width = width;
  // The last line adds its full height instead of a skip: three lines with skip 30 and height 28
  // make 88 pixels.
  out.height = skip * (out.lineCount - 1) + height;
  out.fill = MakeSurface(out.width, out.height);
  if (!out.fill) return {};
  SDL_FillRect(out.fill.get(), nullptr, 0);
  std::vector<int> xs(lines.size(), 0);
  for (size_t i = 0; i < rendered.size(); ++i) {
    if (!rendered[i]) continue;
    int w = rendered[i]->w;
    // Lines are aligned within the widest line, not within the item's box: in a block 100 wide, a
    // line of 60 starts at 0, 20 or 40.
    xs[i] = item.alignH == HorizontalAlign::Left ? 0 : item.alignH == HorizontalAlign::Center ? (width - w) / 2 : width - w;
    MergeAlpha(*rendered[i], *out.fill, xs[i], static_cast<int>(i) * skip);
  }

  if (outlinePx > 0) {
    // If this font is not available, the text is still returned with its fill alone.
    TTF_Font* outlined = Font(face, px, outlinePx);
    if (outlined) {
      out.outlinePx = outlinePx;
      // The margin on each side matches the growth of the outlined glyphs, so xs and the line
      // steps apply unshifted, and the fill lies at (outlinePx, outlinePx) within this surface.
      out.outline = MakeSurface(out.width + 2 * outlinePx, out.height + 2 * outlinePx);
      if (out.outline) {
        SDL_FillRect(out.outline.get(), nullptr, 0);
        for (size_t i = 0; i < lines.size(); ++i) {
          if (!rendered[i]) continue;
          SurfacePtr o = RenderLine(outlined, lines[i]);
          // The outlined glyphs are the plain ones grown by outlinePx on every side.
          if (o) MergeAlpha(*o, *out.outline, xs[i], static_cast<int>(i) * skip);
        }
      }
    }
  }
  return out;
}

std::vector<std::string> TextEngine::InstalledFontFiles() {
  std::vector<std::string> dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
  if (const char* home = std::getenv("HOME"); home && *home) {
    dirs.push_back(std::string(home) + "/.local/share/fonts");
    dirs.push_back(std::string(home) + "/.fonts");
  }
  std::vector<std::string> files;
  for (const std::string& d : dirs) {
    std::error_code ec;
    // The error_code forms keep a missing folder from throwing: it is passed over, and an error
    // midway ends the walk of that folder only.
    for (fs::recursive_directory_iterator it(d, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      std::string ext = it->path().extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") files.push_back(it->path().string());
    }
  }
  // Directory iteration has no defined order; sorting makes the list the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace zz
