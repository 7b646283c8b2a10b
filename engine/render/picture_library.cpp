/*
 * Turns picture names into ids, and ids into pixels at a wanted scale. Find registers a name once
 * and reads just enough of its file for the natural size; Rasterise then tries what Prepare left
 * ready, the disk cache and the source file in turn, and falls back to a placeholder. Prepare and
 * RasteriseInto spread that work over threads that write only their own results and files, while
 * the calling thread does the counting after they join. The picture list must not change while
 * they run.
 */
#include "engine/render/picture_library.h"

#include <atomic>
#include <thread>
#include "engine/platform/text_file.h"

#include <SDL_image.h>
#include <zstd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <sstream>

namespace zz {

namespace fs = std::filesystem;

namespace {

// Bounds each side of a picture, both the natural size read from a file and the size after
// scaling.
constexpr int kMaxPictureSide = 4096;
// An SVG beyond these keeps the rasteriser busy for minutes in the frame loop. The shipped art stays
// far inside: 320 KB, 673 elements, 2.4e9 element-pixels at its largest drawn size.
constexpr uint64_t kMaxSvgBytes = 1 << 20;
constexpr int64_t kMaxSvgElements = 10000;
constexpr double kMaxSvgElementPixels = 5e9;  // elements times the pixels of the drawn size
constexpr size_t kSvgHeadBytes = 64 * 1024;   // where the root element's size is looked for
constexpr size_t kSvgFirstBytes = 4 * 1024;   // read first: the root element of every shipped picture
constexpr uint32_t kCacheMagic = 0x43505A5A;  // "ZZPC"
// Raise this whenever the header or the pixel layout changes: ReadCacheInto refuses files of
// another version, and they are made again from the source.
constexpr uint32_t kCacheVersion = 2;  // 2: pixels compressed (zstd)
constexpr int kCacheLevel = 1;

double SecondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// What one made picture adds to the counts.
void Tally(PictureStats& stats, bool fromCache, bool wroteCache, double seconds) {
  // A hit adds no time here; ReadCache times its own reads, and the threaded paths leave a hit's
  // seconds at zero.
  if (fromCache) {
    ++stats.cacheHits;
    return;
  }
  ++stats.rasterised;
  stats.rasteriseSeconds += seconds;
  if (wroteCache) ++stats.cacheWrites;
}

// Runs `work` on this thread and on helpers, up to 8 cores in all and no more than `jobs` threads.
template <typename Work>
void OnCores(size_t jobs, Work&& work) {
  // hardware_concurrency may report 0 when it does not know, which the clamp turns into 1. Three
  // jobs on a 16-core machine give min(3, 8) = 3 threads: two helpers and the caller.
  const size_t threads = std::min<size_t>(jobs, std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  std::vector<std::thread> helpers;
  // Each helper runs its own copy of `work`. The callers' lambdas capture by reference, so the
  // copies still share one job counter.
  for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Value of attribute `name` inside one tag's text, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || !IsSpace(tag[at - 1])) continue;  // "stroke-width" is not "width"
    size_t i = at + name.size();
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    // Without an equals sign this is a longer name or a word inside a value, so the search goes on
    // from the next character.
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    char quote = tag[i];
    size_t end = tag.find(quote, i + 1);
    if (end == std::string_view::npos) return {};
    return tag.substr(i + 1, end - i - 1);
  }
  return {};
}

// A length in px (plain numbers and "px"; "pt" converted); 0 for percentages and junk.
float Length(std::string_view v) {
  // strtof needs a terminated string, which a view into the middle of the file is not.
  std::string s(v);
  char* end = nullptr;
  float n = std::strtof(s.c_str(), &end);
  if (end == s.c_str() || !std::isfinite(n) || n <= 0.0f) return 0.0f;
  std::string_view unit(end);
  if (unit.empty() || unit == "px") return n;
  // 12pt becomes 16 px.
  if (unit == "pt") return n * 4.0f / 3.0f;
  // Any other unit counts as no size, which sends ParseSvgSize to the viewBox.
  return 0.0f;
}


// The result names files on disk, so it has to be the same in every run, which std::hash does not
// promise. Changing it leaves existing cache files unfound.
uint64_t Fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Converts to kPixelFormat; the input is consumed.
SurfacePtr ToPixelFormat(SDL_Surface* s) {
  if (!s) return {};
  // Ownership is taken before the conversion, so the input is freed even when the conversion fails
  // and the result is null.
  SurfacePtr owned(s);
  if (s->format->format == kPixelFormat) return owned;
  return SurfacePtr(SDL_ConvertSurfaceFormat(s, kPixelFormat, 0));
}

// Where the root <svg> element starts, past comments; npos without one.
size_t RootElement(std::string_view svg) {
  size_t at = 0;
  while (at < svg.size()) {
    const size_t comment = svg.find("<!--", at);
    const size_t open = svg.find("<svg", at);
    if (open == std::string_view::npos) return open;
    // npos is the largest size_t, so this is false when no comment is left. A comment before the
    // tag is skipped whole, and an <svg inside it is not taken for the root.
    if (comment < open) {
      const size_t end = svg.find("-->", comment + 4);
      if (end == std::string_view::npos) return std::string_view::npos;
      at = end + 3;
      continue;
    }
    const size_t next = open + 4;
    // The name must end here: a longer tag name that merely begins with svg is passed over, as is
    // a text cut off right after the name.
    if (next < svg.size() && (IsSpace(svg[next]) || svg[next] == '>' || svg[next] == '/')) return open;
    at = next;
  }
  return std::string_view::npos;
}

// Length gives 0 for a negative value just as for a missing one, so the sign has to be looked at
// separately.
bool IsNegative(std::string_view v) {
  size_t i = 0;
  while (i < v.size() && IsSpace(v[i])) ++i;
  return i < v.size() && v[i] == '-';
}

// Opening tags: what the rasteriser turns into shapes, counted without parsing.
int64_t ElementCount(std::string_view svg) {
  int64_t n = 0;
  // A letter must follow the bracket, which leaves out closing tags, comments and declarations: a
  // group holding one path counts as 2, its closing tag as nothing.
  for (size_t i = 0; i + 1 < svg.size(); ++i)
    if (svg[i] == '<' && std::isalpha(static_cast<unsigned char>(svg[i + 1]))) ++n;
  return n;
}

}  // namespace

// Takes the size from width and height, and lets the viewBox supply whichever is missing. On
// false, the two outputs keep what they held.
bool ParseSvgSize(std::string_view svg, int& width, int& height) {
  size_t open = RootElement(svg);
  if (open == std::string_view::npos) return false;
  size_t close = svg.find('>', open);
  // Text that stops inside the root tag ends here, which is how Register learns that its short
  // read was not enough.
  if (close == std::string_view::npos) return false;
  std::string_view tag = svg.substr(open, close - open);
  // The rasteriser takes a negative size as it stands and makes nothing of it (in any unit).
  if (IsNegative(Attribute(tag, "width")) || IsNegative(Attribute(tag, "height"))) return false;
  float w = Length(Attribute(tag, "width"));
  float h = Length(Attribute(tag, "height"));
  if (w <= 0.0f || h <= 0.0f) {
    std::string box(Attribute(tag, "viewBox"));
    // A viewBox may separate its numbers with commas or spaces, while the scan below expects
    // spaces.
    std::replace(box.begin(), box.end(), ',', ' ');
    float x = 0, y = 0, bw = 0, bh = 0;
    if (std::sscanf(box.c_str(), "%f %f %f %f", &x, &y, &bw, &bh) == 4 && bw > 0 && bh > 0) {
      if (w <= 0.0f && h <= 0.0f) {
        w = bw;
        h = bh;
      } else if (w <= 0.0f) {
        // The missing side follows the viewBox's proportions: a height of 50 with a 200 by 100 box
        // gives a width of 50 * 200 / 100 = 100.
        w = h * bw / bh;
      } else {
        h = w * bh / bw;
      }
    }
  }
  if (w <= 0.0f || h <= 0.0f) return false;
  // A size below half a pixel rounds to 0 and is raised to 1, so a picture that parses has at
  // least one pixel.
  width = std::clamp(static_cast<int>(std::lround(w)), 1, kMaxPictureSide);
  height = std::clamp(static_cast<int>(std::lround(h)), 1, kMaxPictureSide);
  return true;
}

PictureLibrary::PictureLibrary(std::string spritesRoot, Log& log, std::string cacheDir)
    : root_(std::move(spritesRoot)), log_(log), cacheDir_(std::move(cacheDir)) {
  // A picture's id is its place in the list, so the order of these calls must agree with the fixed
  // ids such as kPlaceholder and kSoftDot.
  auto builtin = [this](const char* name, int w, int h) {
    PictureInfo p;
    p.name = name;
    p.source = PictureSource::Builtin;
    p.width = w;
    p.height = h;
    byName_[p.name] = static_cast<PictureId>(pictures_.size());
    pictures_.push_back(std::move(p));
  };
  builtin("<placeholder>", 100, 100);
  builtin("<dot>", 64, 64);
  builtin("<white>", 8, 8);
}

std::string PictureLibrary::DefaultCacheDir() {
  // A relative path is passed over, as the XDG base directory rules ask. With no usable variable
  // the result is empty, and a library given an empty directory neither reads nor writes a cache.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/zadoziz";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/zadoziz";
  return {};
}

float PictureLibrary::QuantiseScale(float scale) {
  if (!std::isfinite(scale) || scale <= 0.0f) return 1.0f;
  // Rounds up to the next eighth, so a picture is drawn down rather than up: 1.3 * 8 = 10.4
  // becomes 11 / 8 = 1.375. The small subtraction absorbs float noise, so 1.0001 stays at 1
  // instead of jumping to 1.125.
  float q = std::ceil(scale * 8.0f - 1e-3f) / 8.0f;
  return std::clamp(q, 0.25f, 4.0f);
}

// Names that are not found are registered too, so the disk is searched and the warning logged once
// for each name.
PictureId PictureLibrary::Find(std::string_view name) {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  return Register(name);
}

PictureId PictureLibrary::Register(std::string_view name) {
  PictureInfo p;
  p.name = std::string(name);
  std::string base = root_ + "/" + p.name;
  std::error_code ec;
  // Takes a candidate only if it is a regular file; the error code overload keeps a file system
  // error from throwing.
  auto pick = [&](const std::string& path, PictureSource source) {
    if (!fs::is_regular_file(path, ec)) return false;
    p.path = path;
    p.source = source;
    return true;
  };
  // A name with its own extension is looked up as it stands; any other tries .svg before .png. The
  // length test keeps a bare ".svg" from counting as an extension.
  bool hasExtension = name.size() > 4 && (name.ends_with(".svg") || name.ends_with(".png"));
  bool found = hasExtension ? pick(base, name.ends_with(".svg") ? PictureSource::Svg : PictureSource::Png)
                            : (pick(base + ".svg", PictureSource::Svg) || pick(base + ".png", PictureSource::Png));
  if (found) {
    // Size and modification time together tell the cache which state of the file its pixels came
    // from. Both are read once, at registration.
    p.bytes = fs::file_size(p.path, ec);
    auto t = fs::last_write_time(p.path, ec);
    p.modified = ec ? 0 : static_cast<int64_t>(t.time_since_epoch().count());
    if (p.source == PictureSource::Svg) {
      // The root element is near the top: a short read finds it, the longer one only when it did not.
      std::string head;
      std::ifstream in(p.path, std::ios::binary);
      // Grows `head` to `bytes` in all, reading on from where the last call stopped, then trims it
      // to what arrived. The second call therefore adds to the first 4 KB instead of reading it
      // again.
      auto readTo = [&](size_t bytes) {
        const size_t had = head.size();
        head.resize(bytes);
        in.read(head.data() + had, static_cast<std::streamsize>(bytes - had));
        head.resize(had + static_cast<size_t>(in.gcount()));
        return head.size() == bytes;  // more may follow
      };
      bool sized = false;
      if (p.bytes <= kMaxSvgBytes) {
        const bool more = readTo(kSvgFirstBytes);
        sized = ParseSvgSize(head, p.width, p.height);
        // A short first read means the whole file was seen, so a longer one could find nothing
        // new.
        if (!sized && more) {
          readTo(kSvgHeadBytes);
          sized = ParseSvgSize(head, p.width, p.height);
        }
      }
      // An unsized picture is kept from the rasteriser, which would lose (leak) what it parsed.
      std::string refusal;
      if (p.bytes > kMaxSvgBytes)
        refusal = "is " + std::to_string(p.bytes) + " bytes, over the budget of " + std::to_string(kMaxSvgBytes);
      else if (!sized)
        refusal = "has no width/height or viewBox of a positive size";
      if (!refusal.empty()) {
        log_.Warning("picture '" + p.name + "' (" + p.path + ") " + refusal + "; drawing a placeholder");
        // Once marked Missing, the picture is drawn as the checker without its file being opened
        // again.
        p.source = PictureSource::Missing;
        p.width = p.height = 100;
      }
    } else {
      // PNG: the size sits in the IHDR chunk.
      unsigned char header[24] = {};
      std::ifstream in(p.path, std::ios::binary);
      in.read(reinterpret_cast<char*>(header), sizeof header);
      // PNG stores numbers with the high byte first: 00 00 01 00 is 256. Width is at byte 16 and
      // height at 20, so 24 bytes are enough.
      auto be32 = [&](int at) {
        return (uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) | (uint32_t(header[at + 2]) << 8) |
               uint32_t(header[at + 3]);
      };
      if (in.gcount() == 24 && std::memcmp(header + 1, "PNG", 3) == 0) {
        // The limit is applied while the value is still unsigned; cast first, a huge width would
        // turn negative.
        p.width = static_cast<int>(std::min<uint32_t>(be32(16), kMaxPictureSide));
        p.height = static_cast<int>(std::min<uint32_t>(be32(20), kMaxPictureSide));
      }
      if (p.width <= 0 || p.height <= 0) {
        log_.Warning("picture '" + p.name + "' (" + p.path + ") is not a readable PNG; drawing a placeholder");
        p.source = PictureSource::Missing;
        p.width = p.height = 100;
      }
    }
  } else {
    log_.Warning("picture '" + p.name + "' not found (looked for " + base + (hasExtension ? "" : ".svg and .png") +
                 "); drawing a placeholder");
    p.width = p.height = 100;
  }
  // The id is the index the record is about to get, so it must be taken before the push.
  PictureId id = static_cast<PictureId>(pictures_.size());
  byName_[p.name] = id;
  pictures_.push_back(std::move(p));
  return id;
}

// An unknown id gets the placeholder's record, so callers can use the result without checking.
const PictureInfo& PictureLibrary::info(PictureId id) const {
  if (id < 0 || static_cast<size_t>(id) >= pictures_.size()) return pictures_[kPlaceholder];
  return pictures_[static_cast<size_t>(id)];
}

Vec2 PictureLibrary::NaturalSize(PictureId id) const {
  const PictureInfo& p = info(id);
  return {static_cast<float>(p.width), static_cast<float>(p.height)};
}

// Returns a raster the caller owns, at the picture's scaled size. It changes prepared_, the counts
// and the picture's record without a lock, so calls must not overlap each other or the threaded
// paths.
SurfacePtr PictureLibrary::Rasterise(PictureId id, float scale) {
  // Prepare corrects a bad scale in the same way, so both arrive at the same key.
  if (!std::isfinite(scale) || scale <= 0.0f) scale = 1.0f;
  if (id < 0 || static_cast<size_t>(id) >= pictures_.size()) id = kPlaceholder;
  const PictureInfo& p = info(id);
  int w = std::clamp(static_cast<int>(std::lround(p.width * scale)), 1, kMaxPictureSide);
  int h = std::clamp(static_cast<int>(std::lround(p.height * scale)), 1, kMaxPictureSide);
  if (p.source == PictureSource::Builtin) return Builtin(id, w, h);
  if (p.source == PictureSource::Missing) return Builtin(kPlaceholder, w, h);
  if (!prepared_.empty()) {
    if (auto it = prepared_.find(PreparedKey(id, scale)); it != prepared_.end()) {
      // A prepared raster is handed over once and its entry removed; asking again goes to the disk
      // cache or the source.
      SurfacePtr ready = std::move(it->second);
      prepared_.erase(it);
      if (ready) return ready;  // counted when Prepare made it; a failed one goes the long way, which logs why
    }
  }

  if (!cacheDir_.empty()) {
    if (SurfacePtr cached = ReadCache(p, scale)) {
      Handed(id, scale, 0.0);
      return cached;
    }
  }
  auto t0 = std::chrono::steady_clock::now();
  std::string why;
  SurfacePtr s = RasteriseSource(p, scale, why);
  const double seconds = SecondsSince(t0);
  stats_.rasteriseSeconds += seconds;
  if (!s) {
    // The record turns Missing, so a broken picture is tried and logged once here; later calls
    // return the checker at the top of the method. The checker has the size that was asked for, so
    // the caller's layout holds.
    PictureInfo& broken = pictures_[static_cast<size_t>(id)];
    log_.Warning("picture '" + broken.name + "' (" + broken.path + ") " + why + "; drawing a placeholder");
    broken.source = PictureSource::Missing;
    return Builtin(kPlaceholder, w, h);
  }
  ++stats_.rasterised;
  Handed(id, scale, seconds);
  if (!cacheDir_.empty()) WriteCache(info(id), scale, *s);
  return s;
}

// Makes a picture from its file, past the cache. `why` must come in empty, since any text in it
// after the checks counts as a refusal; a failure returns null with the reason there. `anyLayout`
// lets an SVG through in ABGR order for a caller that swaps while copying, and `helper` leaves
// SDL's error text out of the reason.
SurfacePtr PictureLibrary::RasteriseSource(const PictureInfo& p, float scale, std::string& why, bool anyLayout,
                                           bool helper) {
  int w = std::clamp(static_cast<int>(std::lround(p.width * scale)), 1, kMaxPictureSide);
  int h = std::clamp(static_cast<int>(std::lround(p.height * scale)), 1, kMaxPictureSide);
  const auto unreadable = [&why, helper] {
    why = helper ? std::string("could not be read") : std::string("could not be read: ") + SDL_GetError();
    return SurfacePtr{};
  };
  if (p.source == PictureSource::Svg) {
    std::optional<std::string> text = ReadTextFile(p.path);
    if (!text) return unreadable();
    // The file may have changed since it was found: the same checks again, on what is handed over.
    int natural = 0;
    const int64_t elements = ElementCount(*text);
    if (text->size() > kMaxSvgBytes) {
      why = "is " + std::to_string(text->size()) + " bytes, over the budget of " + std::to_string(kMaxSvgBytes);
    } else if (!ParseSvgSize(*text, natural, natural)) {
      why = "has no width/height or viewBox of a positive size";
    } else if (elements > kMaxSvgElements) {
      why = "has " + std::to_string(elements) + " elements, over the budget of " + std::to_string(kMaxSvgElements);
    } else if (static_cast<double>(elements) * w * h > kMaxSvgElementPixels) {
      // The cost grows with the drawn size: 2000 elements at 2048x2048 make 8.4e9 and are refused,
      // while at 1024x1024 they make 2.1e9 and pass.
      why = "has " + std::to_string(elements) + " elements at " + std::to_string(w) + "x" + std::to_string(h) +
            " pixels, over the budget of 5e9 element-pixels";
    }
    if (!why.empty()) return {};
    // SDL reads straight from `text` without copying it, so the string must outlive the load
    // below.
    SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
    if (!rw) return unreadable();
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    // The SVG loader leaves the stream open, so it is closed here whether or not the load worked.
    SDL_RWclose(rw);
    SurfacePtr s = anyLayout && raw && raw->format->format == SDL_PIXELFORMAT_ABGR8888 ? SurfacePtr(raw) : ToPixelFormat(raw);
    if (!s || s->w <= 0 || s->h <= 0) return unreadable();
    return s;
  }
  // Bitmaps load at their own size and are stretched afterwards, unlike an SVG, which is drawn at
  // the target size.
  SurfacePtr loaded = ToPixelFormat(IMG_Load(p.path.c_str()));
  if (!loaded) return unreadable();
  if (loaded->w == w && loaded->h == h) return loaded;
  SurfacePtr scaled = MakeSurface(w, h);
  // If stretching fails the unscaled picture is returned, so the size can differ from the one
  // asked for; MakeInto checks for that before copying.
  if (!scaled || SDL_SoftStretchLinear(loaded.get(), nullptr, scaled.get(), nullptr) != 0) return loaded;
  return scaled;
}

SurfacePtr PictureLibrary::Builtin(PictureId id, int w, int h) const {
  SurfacePtr s = MakeSurface(w, h);
  if (!s) return s;
  SDL_LockSurface(s.get());
  for (int y = 0; y < h; ++y) {
    // Rows are found through the pitch, which may be larger than the width times four.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      Uint32 px = 0xFFFFFFFFu;
      if (id == kPlaceholder) {
        // 8x8 checker: loud enough that nobody ships it by accident.
        bool odd = ((x * 8 / std::max(w, 1)) + (y * 8 / std::max(h, 1))) % 2 != 0;
        // The squares scale with the picture: at a width of 100, column 12 gives 96 / 100 = 0 and
        // column 13 gives 104 / 100 = 1, so the first change falls there.
        px = odd ? 0xFF000000u : 0xFFFF00FFu;
      } else if (id == kSoftDot) {
        // Half a pixel is added to measure from pixel centres, which keeps the dot symmetrical;
        // both axes run from -1 to 1.
        float dx = (x + 0.5f) / w * 2.0f - 1.0f, dy = (y + 0.5f) / h * 2.0f - 1.0f;
        float d = std::sqrt(dx * dx + dy * dy);
        // Full alpha out to 0.4 of the radius, then down to 0 at the edge: a distance of 0.7 gives
        // about 0.3 / 0.6 = 0.5. The next line eases both ends of the ramp so no ring shows.
        float a = Clamp01((1.0f - d) / 0.6f);
        a = a * a * (3.0f - 2.0f * a);
        // Only alpha varies; the colour stays white even where the dot is transparent.
        px = (static_cast<Uint32>(std::lround(a * 255.0f)) << 24) | 0x00FFFFFFu;
      }
      row[x] = px;
    }
  }
  SDL_UnlockSurface(s.get());
  return s;
}

// The name joins a hash of the source path with the scale in thousandths, so 1.375 ends in _1375
// and each scale has its own file. Scales that round to the same thousandth share one.
std::string PictureLibrary::CachePath(const std::string& cacheDir, const PictureInfo& p, float scale) {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx_%d.zzpic", static_cast<unsigned long long>(Fnv1a(p.path)),
                static_cast<int>(std::lround(scale * 1000.0f)));
  return cacheDir + "/pictures/" + name;
}

namespace {
// Written and read as raw memory, so the order and width of the fields are the file format. As
// laid out they fill 40 bytes without padding; any change calls for a new kCacheVersion.
struct CacheHeader {
  uint32_t magic;
  uint32_t version;
  int64_t modified;
  uint64_t bytes;
  int32_t scaleMilli;
  int32_t width;
  int32_t height;
  int32_t packed;  // bytes of compressed pixels after the header
};
}  // namespace

// Four bytes a pixel at the same rounded size as SizeAt; the two must go on agreeing, or the byte
// counts drift from what is really made.
size_t PictureLibrary::RasterBytes(PictureId id, float scale) const {
  const PictureInfo& p = info(id);
  const auto w = static_cast<size_t>(std::clamp(static_cast<int>(std::lround(p.width * scale)), 1, kMaxPictureSide));
  const auto h = static_cast<size_t>(std::clamp(static_cast<int>(std::lround(p.height * scale)), 1, kMaxPictureSide));
  return w * h * 4;
}

// The one size a picture has at a scale: cached files must match it exactly. A width of 100 at
// 1.375 is 137.5 and rounds to 138.
SDL_Point PictureLibrary::SizeAt(const PictureInfo& p, float scale) {
  return {std::clamp(static_cast<int>(std::lround(p.width * scale)), 1, kMaxPictureSide),
          std::clamp(static_cast<int>(std::lround(p.height * scale)), 1, kMaxPictureSide)};
}

// The id fills the high half and the scale in thousandths the low half: id 5 at 1.5 gives 5 above
// and 1500 below. It rounds as CachePath does, so equal keys also mean the same cache file.
uint64_t PictureLibrary::PreparedKey(PictureId id, float scale) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32) |
         static_cast<uint32_t>(std::lround(scale * 1000.0f));
}

// Makes rasters ahead of time on several threads and keeps them for Rasterise to collect. It
// returns when all are finished, and failed ones are simply left out.
void PictureLibrary::Prepare(const std::vector<std::pair<PictureId, float>>& wanted) {
  struct Job {
    PictureId id;
    float scale;
    SurfacePtr result;
    bool fromCache = false, wroteCache = false;
    double seconds = 0.0;
  };
  std::vector<Job> jobs;
  for (auto [id, scale] : wanted) {
    if (!std::isfinite(scale) || scale <= 0.0f) scale = 1.0f;
    if (id < 0 || static_cast<size_t>(id) >= pictures_.size()) continue;
    const PictureSource source = pictures_[static_cast<size_t>(id)].source;
    if (source != PictureSource::Svg && source != PictureSource::Png) continue;
    if (prepared_.count(PreparedKey(id, scale))) continue;
    bool repeated = false;
    // Repeats are dropped not just to save work: two threads making the same key would write the
    // same temporary cache file at once.
    for (const Job& j : jobs) repeated = repeated || (j.id == id && PreparedKey(id, j.scale) == PreparedKey(id, scale));
    if (!repeated) jobs.push_back({id, scale, {}});
  }
  if (jobs.empty()) return;
  // Each job only reads the picture list and writes its own slot and files; stats and logs come after.
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic counter gives each index to exactly one thread, and a thread leaves once its
    // number is past the end. The job list no longer grows here, so references into it hold.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      Job& j = jobs[i];
      const PictureInfo& p = pictures_[static_cast<size_t>(j.id)];
      if (!cacheDir_.empty() && (j.result = ReadCacheFile(cacheDir_, p, j.scale))) {
        j.fromCache = true;
        continue;
      }
      auto t0 = std::chrono::steady_clock::now();
      std::string why;  // a failure is made again by Rasterise, which logs it
      // The raster is converted to kPixelFormat here, because Rasterise later hands it out as it
      // is.
      j.result = RasteriseSource(p, j.scale, why, false, true);
      j.seconds = SecondsSince(t0);
      if (j.result && !cacheDir_.empty()) j.wroteCache = WriteCacheFile(cacheDir_, p, j.scale, *j.result);
    }
  };
  OnCores(jobs.size(), work);
  // The helpers have joined, so the counts and prepared_ can be changed without a lock.
  for (Job& j : jobs) {
    if (!j.result) continue;  // Rasterise tries again and logs the reason
    Tally(stats_, j.fromCache, j.wroteCache, j.seconds);
    Handed(j.id, j.scale, j.seconds);
    prepared_[PreparedKey(j.id, j.scale)] = std::move(j.result);
  }
}

// Copies a raster into memory whose rows are `pitch` bytes apart, swapping red and blue when it
// came in ABGR order. The target needs room for every row of `from`.
void PictureLibrary::CopyRows(const SDL_Surface& from, Uint8* to, int pitch) {
  const bool swap = from.format->format == SDL_PIXELFORMAT_ABGR8888;
  for (int y = 0; y < from.h; ++y) {
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from.pixels) + y * from.pitch);
    auto* dst = reinterpret_cast<Uint32*>(to + static_cast<size_t>(y) * static_cast<size_t>(pitch));
    if (!swap) {
      std::memcpy(dst, src, static_cast<size_t>(from.w) * 4);
      continue;
    }
    for (int x = 0; x < from.w; ++x) {
      const Uint32 px = src[x];
      // Alpha and green stay where they are while the outer colour bytes change places: 0xFF112233
      // becomes 0xFF332211.
      dst[x] = (px & 0xFF00FF00u) | ((px & 0x000000FFu) << 16) | ((px >> 16) & 0x000000FFu);
    }
  }
}


// Draws straight into memory the callers provide. Each job needs room for RasterSize at its pitch,
// and no two may overlap, since threads write them at the same time. When `done` stays false, the
// memory may still hold part of a picture from a damaged cache file.
void PictureLibrary::RasteriseInto(std::vector<IntoJob>& jobs) {
  struct Work {
    IntoJob* job;
    size_t pixels;
    MadeInto made;
  };
  std::vector<Work> work;
  for (IntoJob& j : jobs) {
    // Cleared before the checks, so a job that is skipped reports failure instead of keeping an
    // earlier answer.
    j.done = j.solid = false;
    if (!std::isfinite(j.scale) || j.scale <= 0.0f || !j.pixels) continue;
    if (j.id < 0 || static_cast<size_t>(j.id) >= pictures_.size()) continue;
    const PictureSource source = pictures_[static_cast<size_t>(j.id)].source;
    if (source != PictureSource::Svg && source != PictureSource::Png) continue;
    const SDL_Point size = RasterSize(j.id, j.scale);
    // Holds a pointer into the caller's list, which must not be resized until the work is over.
    work.push_back({&j, static_cast<size_t>(size.x) * static_cast<size_t>(size.y), {}});
  }
  if (work.empty()) return;
  // The largest first, so the last to start are the quick ones.
  std::stable_sort(work.begin(), work.end(), [](const Work& a, const Work& b) { return a.pixels > b.pixels; });
  // Each job reads the picture list and writes its own memory and files only; stats come after.
  std::atomic<size_t> next{0};
  auto run = [&] {
    for (size_t i = next++; i < work.size(); i = next++) {
      Work& w = work[i];
      IntoJob& j = *w.job;
      const SDL_Point size = RasterSize(j.id, j.scale);
      w.made = MakeInto(pictures_[static_cast<size_t>(j.id)], j.scale, cacheDir_, size.x, size.y, j.pixels, j.pitch,
                        j.checkSolid);
      j.done = w.made.done;
      j.solid = w.made.solid;
    }
  };
  OnCores(work.size(), run);
#ifdef __GLIBC__
  // The threads' picture-sized buffers are freed by now, but glibc keeps freed memory in each thread's
  // arena (once a large block is freed it stops mapping blocks that size on their own): give it back.
  malloc_trim(0);
#endif
  // Counting waits for the threads to end, as Count changes shared totals without a lock.
  for (const Work& w : work) Count(w.job->id, w.job->scale, w.made);
}

// Does one RasteriseInto job: the cache first, then the source. It neither logs nor counts; what
// happened comes back in the result for Count to add later.
PictureLibrary::MadeInto PictureLibrary::MakeInto(const PictureInfo& p, float scale, const std::string& cacheDir, int w,
                                                  int h, Uint8* pixels, int pitch, bool checkSolid) {
  MadeInto made;
  if (p.source != PictureSource::Svg && p.source != PictureSource::Png) return made;
  auto finish = [&] {
    made.done = true;
    made.solid = checkSolid;
    for (int y = 0; made.solid && y < h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch));
      Uint32 all = 0xFFFFFFFFu;
      // All pixels of a row are combined with AND, so the top byte remains 0xFF only if every
      // alpha is 255; a single 0xFE clears a bit. The outer loop ends at the first row that fails.
      for (int x = 0; x < w; ++x) all &= row[x];
      made.solid = (all >> 24) == 0xFFu;
    }
    return made;
  };
  if (!cacheDir.empty() && ReadCacheInto(cacheDir, p, scale, w, h, pixels, pitch)) {
    made.fromCache = true;
    return finish();
  }
  auto t0 = std::chrono::steady_clock::now();
  std::string why;  // a failure is made again by Rasterise, which logs it
  SurfacePtr s = RasteriseSource(p, scale, why, true, true);
  // A raster of another size would overrun the caller's memory or leave part of it unwritten, so
  // it counts as a failure.
  if (!s || s->w != w || s->h != h) return made;
  CopyRows(*s, pixels, pitch);
  // Freed before the cache file is written, so the raster is not held in memory during
  // compression.
  s.reset();
  made.seconds = SecondsSince(t0);
  // The rows are saved from the target, after any swap, so cached pixels keep one channel order.
  if (!cacheDir.empty()) made.wroteCache = WriteCacheRows(cacheDir, p, scale, w, h, pixels, pitch);
  return finish();
}

// Failures add nothing, since Rasterise counts the picture when it makes it again.
void PictureLibrary::Count(PictureId id, float scale, const MadeInto& made) {
  if (!made.done) return;
  Tally(stats_, made.fromCache, made.wroteCache, made.seconds);
  Handed(id, scale, made.seconds);
}

// Like MakeInto, but returns a raster of its own. The work relies solely on its arguments, so the
// caller passes the result to Count afterwards to have it included in the totals.
PictureLibrary::Detached PictureLibrary::MakeDetached(const PictureInfo& p, float scale, const std::string& cacheDir) {
  Detached made;
  if (p.source != PictureSource::Svg && p.source != PictureSource::Png) return made;
  if (!cacheDir.empty() && (made.raster = ReadCacheFile(cacheDir, p, scale))) {
    made.fromCache = true;
    return made;
  }
  auto t0 = std::chrono::steady_clock::now();
  std::string why;  // a failure is made again by Rasterise, which logs it
  made.raster = RasteriseSource(p, scale, why, false, true);
  made.seconds = SecondsSince(t0);
  if (made.raster && !cacheDir.empty()) made.wroteCache = WriteCacheFile(cacheDir, p, scale, *made.raster);
  return made;
}

void PictureLibrary::Count(PictureId id, float scale, const Detached& made) {
  if (!made.raster) return;
  Tally(stats_, made.fromCache, made.wroteCache, made.seconds);
  Handed(id, scale, made.seconds);
}

// Notes that a picture is wanted at a size. Each picture has a few slots holding a size and how
// often it was named; a known size raises its counts, and a new one takes over the slot that ranks
// last.
void PictureLibrary::Expect(PictureId id, float scale, bool shown) {
  if (id < 0 || static_cast<size_t>(id) >= pictures_.size() || !std::isfinite(scale) || scale <= 0.0f) return;
  // Sizes are compared in whole steps, so nearly equal scales share a slot. The cap of 64 bounds
  // the number before rounding, and a scale that rounds to step 0 is ignored.
  const int step = static_cast<int>(std::lround(std::min(scale, 64.0f) * kSizeSteps));
  if (step <= 0) return;
  if (expected_.size() < pictures_.size()) expected_.resize(pictures_.size());
  Expectation& e = expected_[static_cast<size_t>(id)];
  size_t at = 0;
  for (size_t i = 0; i < e.steps.size(); ++i) {
    if (e.steps[i] == step) {
      e.shown[i] += shown ? 1 : 0;
      ++e.uses[i];
      return;
    }
    // Before(at, i) means `at` ranks ahead, so moving to `i` leaves `at` on the lowest-ranked slot
    // after the full pass.
    if (e.Before(at, i)) at = i;
  }
  if (!shown && e.shown[at] > 0) return;  // a size only hidden objects name never pushes out a shown one
  // The new size starts counting afresh; the counts of the one it replaces are lost.
  e.steps[at] = step;
  e.shown[at] = shown ? 1 : 0;
  e.uses[at] = 1;
}

float PictureLibrary::Expected(PictureId id, bool* shown) const {
  if (shown) *shown = false;
  if (id < 0 || static_cast<size_t>(id) >= expected_.size()) return 0.0f;
  const Expectation& e = expected_[static_cast<size_t>(id)];
  size_t best = 0;
  // The opposite search to the one in Expect: it ends on the slot that ranks first.
  for (size_t i = 1; i < e.steps.size(); ++i)
    if (e.Before(i, best)) best = i;
  if (shown) *shown = e.shown[best] > 0;
  // A slot with no uses is empty, so a picture nobody has named gives 0.
  return e.uses[best] > 0 ? static_cast<float>(e.steps[best]) / kSizeSteps : 0.0f;
}

bool PictureLibrary::Names(PictureId id, float scale) const {
  if (id < 0 || static_cast<size_t>(id) >= expected_.size() || !std::isfinite(scale)) return false;
  const Expectation& e = expected_[static_cast<size_t>(id)];
  // The same cap and rounding as Expect, without which a scale above 64 would not match the step
  // stored for it.
  const long step = std::lround(std::clamp(scale, 0.0f, 64.0f) * kSizeSteps);
  for (size_t i = 0; i < e.steps.size(); ++i)
    if (e.uses[i] > 0 && e.steps[i] == step) return true;
  return false;
}

void PictureLibrary::ForgetExpected() { expected_.clear(); }

// Measures repeated work: the first raster of a picture adds nothing, the second raises both
// `again` and `picturesAgain`, and the third raises `again` alone.
void PictureLibrary::Handed(PictureId id, float scale, double seconds) {
  if (id < 0 || static_cast<size_t>(id) >= pictures_.size()) return;
  if (handed_.size() < pictures_.size()) handed_.resize(pictures_.size(), 0);
  uint8_t& n = handed_[static_cast<size_t>(id)];
  if (n > 0) {
    ++stats_.again;
    if (n == 1) ++stats_.picturesAgain;
    stats_.againBytes += RasterBytes(id, scale);
    stats_.againSeconds += seconds;
  }
  // Stops at 255, since wrapping round to 0 would make an often-made picture look new.
  if (n < 255) ++n;
}

// Reads the cache for Rasterise and keeps the counts; a miss adds neither a hit nor its time.
SurfacePtr PictureLibrary::ReadCache(const PictureInfo& p, float scale) {
  auto t0 = std::chrono::steady_clock::now();
  SurfacePtr s = ReadCacheFile(cacheDir_, p, scale);
  if (s) {
    ++stats_.cacheHits;
    stats_.cacheReadSeconds += SecondsSince(t0);
  }
  return s;
}

SurfacePtr PictureLibrary::ReadCacheFile(const std::string& cacheDir, const PictureInfo& p, float scale) {
  const SDL_Point size = SizeAt(p, scale);
  SurfacePtr s = MakeSurface(size.x, size.y);
  // A file that fails part of the way may have filled some rows, so the surface is dropped as a
  // whole.
  if (!s || !ReadCacheInto(cacheDir, p, scale, size.x, size.y, static_cast<Uint8*>(s->pixels), s->pitch)) return {};
  return s;
}

namespace {

// Unpacks exactly h rows of w pixels into rows `pitch` bytes apart: in one call when the rows are
// packed, else a band at a time through a small buffer.
bool Unpack(const std::vector<char>& packed, int w, int h, Uint8* to, int pitch) {
  const size_t row = static_cast<size_t>(w) * 4, raw = row * static_cast<size_t>(h);
  if (static_cast<size_t>(pitch) == row) {
    // The output limit makes zstd fail on a frame that holds more than the picture, and the
    // comparison below catches one that holds less.
    const size_t got = ZSTD_decompress(to, raw, packed.data(), packed.size());
    return !ZSTD_isError(got) && got == raw;
  }
  std::unique_ptr<ZSTD_DCtx, size_t (*)(ZSTD_DCtx*)> dctx(ZSTD_createDCtx(), ZSTD_freeDCtx);
  if (!dctx) return false;
  // Bands of 16 rows keep the buffer small: a picture 1000 pixels wide needs 64,000 bytes.
  constexpr int kBandRows = 16;
  std::vector<Uint8> band(row * static_cast<size_t>(std::min(kBandRows, h)));
  ZSTD_inBuffer in{packed.data(), packed.size(), 0};
  size_t left = 1;  // what zstd still expects of the frame
  for (int y = 0; y < h;) {
    const int rows = std::min(kBandRows, h - y);
    ZSTD_outBuffer out{band.data(), row * static_cast<size_t>(rows), 0};
    while (out.pos < out.size) {
      const size_t before = out.pos, consumed = in.pos;
      left = ZSTD_decompressStream(dctx.get(), &out, &in);
      // Zero means the frame has ended; before the band is full, that is a picture with too few
      // pixels.
      if (ZSTD_isError(left) || (left == 0 && out.pos < out.size)) return false;
      // A call that neither reads nor writes means the input ran out inside the frame. Without
      // this test a truncated file would keep the loop going for ever.
      if (out.pos == before && in.pos == consumed) return false;  // short: no more to be had
    }
    for (int r = 0; r < rows; ++r)
      std::memcpy(to + static_cast<size_t>(y + r) * static_cast<size_t>(pitch), band.data() + row * static_cast<size_t>(r), row);
    y += rows;
  }
  // The last pixels can be out before zstd has read the frame's end, so it gets one more call with
  // a single spare byte. If that byte is written, the frame holds more than the picture.
  if (left != 0) {  // the frame must end where the pixels do
    char spare = 0;
    ZSTD_outBuffer out{&spare, 1, 0};
    left = ZSTD_decompressStream(dctx.get(), &out, &in);
    if (ZSTD_isError(left) || left != 0 || out.pos != 0) return false;
  }
  // Bytes left after the frame mean the file is not what was written, so it is refused.
  return in.pos == in.size;
}

}  // namespace

// Fills the caller's rows from a cache file. On false they may be partly overwritten, so the
// caller must draw them again or drop them.
bool PictureLibrary::ReadCacheInto(const std::string& cacheDir, const PictureInfo& p, float scale, int w, int h,
                                   Uint8* pixels, int pitch) {
  std::FILE* f = std::fopen(CachePath(cacheDir, p, scale).c_str(), "rb");
  if (!f) return false;
  CacheHeader head{};
  bool ok = false;
  const int scaleMilli = static_cast<int>(std::lround(scale * 1000.0f));
  // Time and byte count tie the file to the current source, and the size must equal the caller's,
  // since Unpack writes exactly that many rows. A packed count of 0 marks a header whose file was
  // not completed.
  if (std::fread(&head, sizeof head, 1, f) == 1 && head.magic == kCacheMagic && head.version == kCacheVersion &&
      head.modified == p.modified && head.bytes == p.bytes && head.scaleMilli == scaleMilli && head.width == w &&
      head.height == h && head.packed > 0) {
    std::vector<char> packed(static_cast<size_t>(head.packed));
    ok = std::fread(packed.data(), 1, packed.size(), f) == packed.size() && Unpack(packed, w, h, pixels, pitch);
  }
  std::fclose(f);
  return ok;  // damaged: made again from the source
}

void PictureLibrary::WriteCache(const PictureInfo& p, float scale, const SDL_Surface& s) {
  if (WriteCacheFile(cacheDir_, p, scale, s)) ++stats_.cacheWrites;
}

bool PictureLibrary::WriteCacheFile(const std::string& cacheDir, const PictureInfo& p, float scale, const SDL_Surface& s) {
  return WriteCacheRows(cacheDir, p, scale, s.w, s.h, static_cast<const Uint8*>(s.pixels), s.pitch);
}

// Writes to a temporary file and renames it at the end, so a reader does not find a half-written
// picture under the final name. The temporary name depends only on path and scale, so two threads
// must not write the same pair at once.
bool PictureLibrary::WriteCacheRows(const std::string& cacheDir, const PictureInfo& p, float scale, int w, int h,
                                    const Uint8* pixels, int pitch) {
  std::error_code ec;
  // An error here is not looked at: if the folder cannot be made, opening the file below fails and
  // the method returns false.
  fs::create_directories(cacheDir + "/pictures", ec);
  std::string path = CachePath(cacheDir, p, scale);
  std::string tmp = path + ".tmp";
  std::unique_ptr<ZSTD_CCtx, size_t (*)(ZSTD_CCtx*)> cctx(ZSTD_createCCtx(), ZSTD_freeCCtx);
  if (!cctx) return false;
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;  // a read-only cache only costs start-up time
  // Pictures are flat colours with soft edges: a fast compression level takes them to a small share.
  // Compressed a row at a time into a small buffer, so no picture-sized buffer is needed on the way.
  const size_t row = static_cast<size_t>(w) * 4;
  ZSTD_CCtx_setParameter(cctx.get(), ZSTD_c_compressionLevel, kCacheLevel);
  // Telling zstd the full size up front stores it in the frame and makes the final call fail if
  // the rows do not add up to it.
  ZSTD_CCtx_setPledgedSrcSize(cctx.get(), row * static_cast<size_t>(h));
  // The packed size is not known yet, so the header first goes out with 0 to hold its place and is
  // written again below.
  CacheHeader head{kCacheMagic, kCacheVersion, p.modified, p.bytes, static_cast<int32_t>(std::lround(scale * 1000.0f)),
                   w, h, 0};
  bool ok = std::fwrite(&head, sizeof head, 1, f) == 1;
  std::vector<char> out(ZSTD_CStreamOutSize());
  size_t packed = 0;
  // Passes input to the compressor and writes out what it gives back, adding up the bytes for the
  // header.
  auto pump = [&](ZSTD_inBuffer& in, ZSTD_EndDirective mode) {
    for (;;) {
      ZSTD_outBuffer o{out.data(), out.size(), 0};
      const size_t left = ZSTD_compressStream2(cctx.get(), &o, &in, mode);
      if (ZSTD_isError(left)) return false;
      if (o.pos > 0 && std::fwrite(out.data(), 1, o.pos, f) != o.pos) return false;
      packed += o.pos;
      // A row is finished once it has been read, even if zstd still holds its output; ending the
      // frame takes as many calls as needed until nothing is left to flush.
      if (mode == ZSTD_e_end ? left == 0 : in.pos == in.size) return true;
    }
  };
  for (int y = 0; ok && y < h; ++y) {
    ZSTD_inBuffer in{pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch), row, 0};
    ok = pump(in, ZSTD_e_continue);
  }
  ZSTD_inBuffer none{nullptr, 0, 0};
  // The empty input with the end mode flushes what zstd still holds. The total must fit the
  // header's signed 32-bit field.
  ok = ok && pump(none, ZSTD_e_end) && packed <= static_cast<size_t>(INT32_MAX);
  if (ok) {
    head.packed = static_cast<int32_t>(packed);
    ok = std::fseek(f, 0, SEEK_SET) == 0 && std::fwrite(&head, sizeof head, 1, f) == 1;
  }
  // The file is closed first in the expression, so this happens after a failure too, and an error
  // in writing the last buffered bytes still counts.
  ok = std::fclose(f) == 0 && ok;
  if (ok) {
    // Takes the place of any older file for the same picture and scale, for instance one made
    // before the source changed.
    fs::rename(tmp, path, ec);
    return !ec;
  }
  fs::remove(tmp, ec);
  return false;
}

}  // namespace zz
