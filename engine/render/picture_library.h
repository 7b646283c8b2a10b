#pragma once
// Pictures by name: SVG (or PNG) files under assets/sprites/, rasterised on first use at the pixel
// density they are shown at, with rasterised copies kept on disk so later starts skip the work.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/sdl_handles.h"
#include "engine/scene/math.h"

namespace zz {

using PictureId = int32_t;
inline constexpr PictureId kNoPicture = -1;

enum class PictureSource { Builtin, Svg, Png, Missing };

struct PictureInfo {
  std::string name;
  std::string path;  // empty for built-ins and missing pictures
  PictureSource source = PictureSource::Missing;
  int width = 0;  // natural size in pixels (SVG user units), drawn at 100 per world unit
  int height = 0;
  int64_t modified = 0;  // file time and size key the disk cache
  uint64_t bytes = 0;
};

struct PictureStats {
  int rasterised = 0;   // made from the source file
  int cacheHits = 0;    // read back from the disk cache
  int cacheWrites = 0;
  double rasteriseSeconds = 0.0;
  double cacheReadSeconds = 0.0;
  // Rasters of a picture that had one already (at another size, or to be mirrored), made or read back:
  // what drawing a picture at a size its first raster was not made for costs.
  int again = 0;
  int picturesAgain = 0;  // pictures given more than one raster
  uint64_t againBytes = 0;
  double againSeconds = 0.0;  // rasterising them, on whichever thread
};

class PictureLibrary {
 public:
  // Built-in pictures, always present.
  static constexpr PictureId kPlaceholder = 0;  // magenta/black checker for missing or broken pictures
  static constexpr PictureId kSoftDot = 1;      // round dot with a soft edge (particles)
  static constexpr PictureId kWhite = 2;        // solid white (plain-colour rectangles)

  // spritesRoot: the folder of picture names; cacheDir: where rasterised copies go (empty: none).
  PictureLibrary(std::string spritesRoot, Log& log, std::string cacheDir = {});

  // The picture of a name such as "zadoziz/run_0" (extension optional). The first look-up of a name
  // that has no file logs one line and gives an id that draws as the placeholder.
  PictureId Find(std::string_view name);
  const PictureInfo& info(PictureId id) const;
  // Natural size in pixels; the placeholder's for an unknown id.
  Vec2 NaturalSize(PictureId id) const;
  size_t size() const { return pictures_.size(); }

  // The picture at scale (1 = natural pixel size) in kPixelFormat. Never empty: a file that cannot be
  // read gives the placeholder (and one log line).
  SurfacePtr Rasterise(PictureId id, float scale);
  // Rasterises (or reads from the disk cache) many pictures at once, spread over the cores; the next
  // Rasterise of each (id, scale) hands the result over. Built-ins and unknown ids are left to Rasterise.
  void Prepare(const std::vector<std::pair<PictureId, float>>& wanted);
  bool IsPrepared(PictureId id, float scale) const { return prepared_.count(PreparedKey(id, scale)) != 0; }
  // Bytes of a picture's raster at a scale, before it is made.
  size_t RasterBytes(PictureId id, float scale) const;
  // Pixel size of a picture's raster at a scale, before it is made.
  SDL_Point RasterSize(PictureId id, float scale) const { return SizeAt(info(id), scale); }
  static SDL_Point SizeAt(const PictureInfo& p, float scale);

  // A picture made apart from the library, on any thread: from a copy of its details, touching nothing
  // of the library's (so it may outlive it). Count() adds what was done to the stats afterwards.
  struct Detached {
    SurfacePtr raster;  // empty when nothing came of it: Rasterise makes (and logs) it then
    bool fromCache = false, wroteCache = false;
    double seconds = 0.0;
  };
  static Detached MakeDetached(const PictureInfo& p, float scale, const std::string& cacheDir);
  void Count(PictureId id, float scale, const Detached& made);
  // The same, straight into w x h pixels (SizeAt(p, scale)) in rows `pitch` bytes apart.
  struct MadeInto {
    bool done = false;  // false: nothing came of it (Rasterise makes and logs it then)
    bool solid = false;  // every pixel fully opaque (asked for with checkSolid)
    bool fromCache = false, wroteCache = false;
    double seconds = 0.0;
  };
  static MadeInto MakeInto(const PictureInfo& p, float scale, const std::string& cacheDir, int w, int h, Uint8* pixels,
                           int pitch, bool checkSolid);
  void Count(PictureId id, float scale, const MadeInto& made);

  // A raster to be made straight into the caller's memory: RasterSize(id, scale) pixels in kPixelFormat,
  // rows `pitch` bytes apart (an atlas page's, say), so no picture-sized copy is made on the way.
  struct IntoJob {
    PictureId id = kNoPicture;
    float scale = 1.0f;
    Uint8* pixels = nullptr;
    int pitch = 0;
    bool done = false;  // left false when no picture came of it: Rasterise makes (and logs) it then
    bool checkSolid = false;  // asks whether every pixel is fully opaque...
    bool solid = false;       // ...and this is the answer
  };
  // Reads each job from the disk cache or rasterises it (and caches it), over the cores, biggest first.
  // Built-ins and missing pictures are left undone.
  void RasteriseInto(std::vector<IntoJob>& jobs);
  // A raster's rows into rows `pitch` bytes apart, in kPixelFormat (the rasteriser's ABGR swapped on the way).
  static void CopyRows(const SDL_Surface& from, Uint8* to, int pitch);

  // The size a scene will draw a picture at, in logical pixels per picture pixel (from its objects'
  // scales and the camera when the scene loads), so its first raster can be made at that size. Expect
  // names one use (`shown`: by an object shown as the scene starts); Expected gives the size most shown
  // uses named, else most uses (the larger of a tie), 0 when none did, and whether a shown use named it.
  // Names: whether some use named that size. ForgetExpected starts afresh.
  void Expect(PictureId id, float scale, bool shown);
  float Expected(PictureId id, bool* shown = nullptr) const;
  // The one size of a picture drawn sx by sy across: their mean when within 2 % of each other, else 0
  // (stretched: it has no size of its own and draws from the screen's raster).
  static float EvenScale(float sx, float sy) {
    const float s = (sx + sy) * 0.5f;
    return s > 0.0f && std::isfinite(s) && std::fabs(sx - sy) <= 0.02f * s ? s : 0.0f;
  }
  // Rasters come in size steps of 1/kSizeSteps.
  static constexpr float kSizeSteps = 64.0f;
  bool Names(PictureId id, float scale) const;
  void ForgetExpected();

  const PictureStats& stats() const { return stats_; }
  const std::string& cacheDir() const { return cacheDir_; }

  // $XDG_CACHE_HOME/zadoziz, else $HOME/.cache/zadoziz, else empty (no disk cache).
  static std::string DefaultCacheDir();
  // Raster scales come in steps of 1/8 (rounded up, 0.25..4) so a window resize seldom re-rasterises.
  static float QuantiseScale(float scale);

 private:
  PictureId Register(std::string_view name);
  // Empty with `why` ("could not be read: ...", or the budget it is over) when no picture comes of it.
  // `anyLayout` lets an SVG's raster come back in the rasteriser's own byte order (ABGR8888). On a
  // helper thread (`helper`) SDL's error text is left alone: reading it there makes SDL keep a buffer
  // for that thread which is never freed.
  static SurfacePtr RasteriseSource(const PictureInfo& p, float scale, std::string& why, bool anyLayout = false,
                                    bool helper = false);
  SurfacePtr Builtin(PictureId id, int w, int h) const;
  static std::string CachePath(const std::string& cacheDir, const PictureInfo& p, float scale);
  // Without touching stats_ or the log, so Prepare can run them on several threads.
  static SurfacePtr ReadCacheFile(const std::string& cacheDir, const PictureInfo& p, float scale);
  // The cached raster of exactly w x h pixels into rows `pitch` bytes apart; false (rows undefined) when
  // there is none, or it is damaged or of another size.
  static bool ReadCacheInto(const std::string& cacheDir, const PictureInfo& p, float scale, int w, int h, Uint8* pixels,
                            int pitch);
  static bool WriteCacheFile(const std::string& cacheDir, const PictureInfo& p, float scale, const SDL_Surface& s);
  static bool WriteCacheRows(const std::string& cacheDir, const PictureInfo& p, float scale, int w, int h,
                             const Uint8* pixels, int pitch);
  SurfacePtr ReadCache(const PictureInfo& p, float scale);
  void WriteCache(const PictureInfo& p, float scale, const SDL_Surface& s);
  static uint64_t PreparedKey(PictureId id, float scale);
  // A raster of the picture handed out: counts those of a picture that had one already.
  void Handed(PictureId id, float scale, double seconds);

  std::string root_;
  Log& log_;
  std::string cacheDir_;
  std::vector<PictureInfo> pictures_;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Looked up by string_view, so a name is never copied to find it.
  std::unordered_map<std::string, PictureId, NameHash, std::equal_to<>> byName_;
  std::unordered_map<uint64_t, SurfacePtr> prepared_;  // (id, scale) -> raster made by Prepare
  PictureStats stats_;
  std::vector<uint8_t> handed_;  // rasters handed out, by picture (up to 255)
  // The sizes named for a picture (in steps of 1/64) and how many uses named each, shown and in all; a
  // fifth size takes the place of the least named.
  struct Expectation {
    std::array<int, 4> steps{};
    std::array<int, 4> shown{};
    std::array<int, 4> uses{};
    // Whether size i goes before size j.
    bool Before(size_t i, size_t j) const {
      if (shown[i] != shown[j]) return shown[i] > shown[j];
      if (uses[i] != uses[j]) return uses[i] > uses[j];
      return steps[i] > steps[j];
    }
  };
  std::vector<Expectation> expected_;  // by picture
};

// A picture name resolved to its id once: looked up again only when the name (or the library) changes,
// so a sprite drawn every frame costs a comparison of its name with the one it was resolved for, not a
// hash look-up. Components keep one beside their picture name.
class PictureHandle {
 public:
  PictureId Resolve(PictureLibrary& library, const std::string& name) {
    if (id_ == kNoPicture || library_ != &library || name != name_) {
      library_ = &library;  // compared, never followed
      name_ = name;
      id_ = library.Find(name);
    }
    return id_;
  }

 private:
  const PictureLibrary* library_ = nullptr;
  std::string name_;
  PictureId id_ = kNoPicture;
};

// Size of an SVG document from its root element: width/height, else the viewBox. False when neither.
bool ParseSvgSize(std::string_view svgText, int& width, int& height);

}  // namespace zz
