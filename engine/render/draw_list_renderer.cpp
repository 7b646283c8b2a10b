#include "engine/render/draw_list_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/render/utf8.h"

namespace zz {

namespace {

constexpr float kSizeSteps = PictureLibrary::kSizeSteps;
constexpr int kMinPageRows = 256;    // a shared page made for a few pictures keeps room for some more
constexpr int kWorkerThreads = 4;
constexpr int kMaxExactJobs = 4;     // exact rasters being made at once
constexpr int kPlainLookLimit = 64 * 64;  // pixels of a raster looked at for being plain white

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The scale a picture of natural size `natural` is shown at by a quad facing the viewer (corners `at`,
// picture shares uv0..uv1), when it is the same on both axes.
bool UniformScale(const std::array<Vec2, 4>& at, Vec2 uv0, Vec2 uv1, Vec2 natural, float& s) {
  const Vec2 e1 = at[1] - at[0], e3 = at[3] - at[0];
  const float sx = e1.Length() / std::max(natural.x * std::fabs(uv1.x - uv0.x), 1e-3f);
  const float sy = e3.Length() / std::max(natural.y * std::fabs(uv1.y - uv0.y), 1e-3f);
  s = (sx + sy) * 0.5f;
  return std::fabs(sx - sy) <= 0.02f * s;
}

// Regions by key in a sorted list whose room is kept, so putting one in allocates nothing.
using RegionList = std::vector<std::pair<uint64_t, AtlasRegion>>;
RegionList::const_iterator LowerBound(const RegionList& list, uint64_t key) {
  return std::lower_bound(list.begin(), list.end(), key, [](const auto& e, uint64_t k) { return e.first < k; });
}
const AtlasRegion* FindRegion(const RegionList& list, uint64_t key) {
  auto at = LowerBound(list, key);
  return at != list.end() && at->first == key ? &at->second : nullptr;
}
const AtlasRegion* InsertRegion(RegionList& list, uint64_t key, const AtlasRegion& region) {
  return &list.insert(LowerBound(list, key), {key, region})->second;
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, Log& log)
    : renderer_(renderer), log_(log), glyphs_(renderer, log) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (software_) exactRasterFrames = 6;
  texts_.reserve(256);
  texts_.resize(kRoomyTexts);
  for (CachedText& e : texts_) GiveRoom(e);
  // SDL keeps the commands a frame queues for the frames after it and asks for more whenever a frame
  // queues more than any before (on the software renderer, each glyph of a text is one). Queued
  // once here, off the screen, they are there when a busy screen first needs them.
  const SDL_FRect away{-2.0f, -2.0f, 1.0f, 1.0f};
  for (int i = 0; i < kRoomyCommands; ++i) SDL_RenderFillRectF(renderer_, &away);
  SDL_RenderFlush(renderer_);
  // Room kept up front, so that a picture shown for the first time mid-level allocates nothing here.
  slots_.reserve(2048);
  pages_.reserve(64);
  exact_.reserve(std::min<size_t>(maxExactRasters, 1024));
  white_.reserve(256);
  skipped_.reserve(4096);
  toPrepare_.reserve(256);
  firstPass_.reserve(256);
  inFlight_.reserve(PictureWorkers::kSlots);
  pending_.reserve(64);
  edgeRow_.reserve(4096 + 2);
}

void DrawListRenderer::GiveRoom(CachedText& e) {
  // Texts that show up mid-level find their words, face and layout room there already.
  e.text.reserve(64);
  e.font.reserve(32);
  e.faceFont.reserve(32);
  e.face.file.reserve(128);
  e.layout.fill.reserve(48);
  e.layout.outline.reserve(48);
}

DrawListRenderer::~DrawListRenderer() = default;

TexturePtr DrawListRenderer::Upload(const SDL_Surface& s) {
  TexturePtr t(SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, s.w, s.h));
  if (!t) {
    log_.Once(LogLevel::Error, std::string("cannot make a texture: ") + SDL_GetError());
    return t;
  }
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
  SDL_UpdateTexture(t.get(), nullptr, s.pixels, s.pitch);
  ++stats_.uploads;
  return t;
}

void DrawListRenderer::ResetPictures(float scale) {
  Flush();
  rasterScale_ = scale;
  // First: a picture being made may be writing into a page that goes.
  if (workers_) {
    workers_->Cancel();
    for (const InFlight& f : inFlight_) workers_->Release(f.slot);
  }
  inFlight_.clear();
  atlas_ = Atlas();
  slots_.clear();
  pages_.clear();
  white_.clear();
  exactInFlight_ = 0;
  exact_.clear();
  pending_.clear();
  for (CachedText& e : texts_) Forget(e);  // keeping their room
  unplaced_ = CachedText{};
}

float DrawListRenderer::FirstScale(const DrawItem& item, PictureLibrary& pictures) const {
  if (exactRasterFrames < 0 || item.kind != DrawKind::Picture || item.picture < 0 ||
      static_cast<size_t>(item.picture) >= pictures.size())
    return rasterScale_;
  auto stepScale = [](float s) {
    const int step = static_cast<int>(std::lround(s * kSizeSteps));
    return step < 4 || step > 4 * static_cast<int>(kSizeSteps) ? 0.0f : static_cast<float>(step) / kSizeSteps;
  };
  std::array<Vec2, 4> at;
  for (size_t i = 0; i < 4; ++i) at[i] = item.corners[i] * scale_ + offset_;
  float shownAt = 0.0f;  // the size it is shown at now, when the same on both axes
  if (!(item.uv0 == item.uv1) && UniformScale(at, item.uv0, item.uv1, pictures.NaturalSize(item.picture), shownAt))
    shownAt = stepScale(shownAt);
  else
    shownAt = 0.0f;
  // A picture with a page of its own (a background) first shown whole, upright and at one size on both
  // axes is made at that size only: no raster at the screen's density first, and no second one later.
  const SDL_Point base = pictures.RasterSize(item.picture, rasterScale_);
  if (shownAt > 0.0f && !item.white && item.uv0 == Vec2{0.0f, 0.0f} && item.uv1 == Vec2{1.0f, 1.0f} &&
      atlas_.OwnPage(base.x, base.y) && Cross(at[1] - at[0], at[3] - at[0]) >= 0.0f)
    return shownAt;
  // Any other at the size its scene said it draws it at (its first sight may be an animation's passing
  // size): the one objects shown as the scene began named most. Named by hidden objects alone, the size
  // it is shown at when that is one of theirs, else theirs when no larger than the screen's density.
  bool shown = false;
  const float expected = stepScale(pictures.Expected(item.picture, &shown) * scale_);
  if (expected > 0.0f && shown) return expected;
  if (shownAt > 0.0f && scale_ > 0.0f && pictures.Names(item.picture, shownAt / scale_)) return shownAt;
  return expected > 0.0f && expected <= rasterScale_ ? expected : rasterScale_;
}

const DrawListRenderer::Slot& DrawListRenderer::EnsurePicture(PictureId id, PictureLibrary& pictures, bool mayWait,
                                                               const DrawItem* shownBy) {
  if (id < 0 || static_cast<size_t>(id) >= pictures.size()) id = PictureLibrary::kPlaceholder;
  if (slots_.size() <= static_cast<size_t>(id)) slots_.resize(static_cast<size_t>(id) + 1);
  Slot& slot = slots_[static_cast<size_t>(id)];
  if (!slot.loaded && !slot.superseded && !slot.making) {
    // Mid-level, a picture from a file is made on a worker (MakeAside), not here.
    const PictureSource source = pictures.info(id).source;
    if (mayWait && deferNew_ && (source == PictureSource::Svg || source == PictureSource::Png)) return slot;
    slot.loaded = true;
    slot.scale = shownBy && id == shownBy->picture ? FirstScale(*shownBy, pictures) : rasterScale_;
    SurfacePtr s = RasteriseFor({id, slot.scale, false, false}, pictures);
    if (s) slot.region = Put(*s, false);
    if (slot.region.page < 0) log_.Once(LogLevel::Error, "picture '" + pictures.info(id).name + "' does not fit an atlas page");
  }
  return slot;
}

const AtlasRegion* DrawListRenderer::ExactRaster(PictureId id, PictureLibrary& pictures, float scale, bool flipX,
                                                 bool flipY) {
  int step = static_cast<int>(std::lround(scale * kSizeSteps));
  if (step < 4 || step > 4 * static_cast<int>(kSizeSteps)) return nullptr;
  uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32) | static_cast<uint32_t>(step) |
                 (flipX ? 1u << 30 : 0u) | (flipY ? 1u << 29 : 0u);
  if (const AtlasRegion* made = FindExact(key)) return made;
  if (exact_.size() + static_cast<size_t>(exactInFlight_) >= maxExactRasters) return nullptr;
  for (const InFlight& f : inFlight_)
    if (f.kind == PictureWorkers::Kind::Raster && f.key == key) return nullptr;  // being made: the scaled copy meanwhile
  // A size held for a few frames gets its raster; one passing through an animation does not.
  auto it = std::find_if(pending_.begin(), pending_.end(), [key](const Pending& p) { return p.key == key; });
  if (it == pending_.end()) it = pending_.insert(pending_.end(), Pending{key, 0, 0});
  Pending& p = *it;
  if (p.lastFrame != frame_) {
    p.frames = p.lastFrame + 1 == frame_ ? p.frames + 1 : 1;
    p.lastFrame = frame_;
  }
  if (p.frames <= exactRasterFrames) return nullptr;
  pending_.erase(it);
  const RasterKey raster{id, static_cast<float>(step) / kSizeSteps, flipX, flipY};
  // A mirrored copy at its first raster's size is made from that raster in its page, not from the file.
  if (software_ && (flipX || flipY) && id >= 0 && static_cast<size_t>(id) < slots_.size()) {
    const Slot& base = slots_[static_cast<size_t>(id)];
    if (base.loaded && base.region.page >= 0 && !atlas_.dedicated(base.region.page) &&
        std::lround(base.scale * kSizeSteps) == step)
      if (const AtlasRegion* made = MirrorOf(base.region, key, flipX, flipY)) return made;
  }
  if (workers_ && workers_->threads() > 0 && id >= 0 && static_cast<size_t>(id) < pictures.size()) {
    // In a window: made on a worker from a copy of the picture's details, while the frames go on with
    // the scaled copy. A screenshot (0 frames to wait) makes it at once.
    if (exactInFlight_ >= kMaxExactJobs) return nullptr;  // counted afresh later
    const int slot = workers_->Claim();
    if (slot < 0) return nullptr;
    PictureWorkers::Job& job = workers_->job(slot);
    job.kind = PictureWorkers::Kind::Raster;
    job.picture = pictures.info(id);
    job.cacheDir = pictures.cacheDir();
    job.scale = raster.scale;
    workers_->Submit(slot);
    inFlight_.push_back({slot, PictureWorkers::Kind::Raster, key, raster});
    ++exactInFlight_;
    return nullptr;
  }
  SurfacePtr s = RasteriseFor(raster, pictures);
  if (!s) return nullptr;
  return PutExact(key, id, *s);
}

template <typename Row>
bool DrawListRenderer::CopyInAtlas(const AtlasRegion& region, AtlasRegion& copy, Row row) {
  int fromPitch = 0, toPitch = 0;
  const Uint8* from = PagePixels(region.page, fromPitch);
  const SDL_Rect& r = region.rect;
  copy = from ? atlas_.Reserve(r.w, r.h) : AtlasRegion{};
  Uint8* to = copy.page >= 0 ? PagePixels(copy.page, toPitch) : nullptr;
  if (!to) return false;
  const auto* first = reinterpret_cast<const Uint32*>(from + static_cast<size_t>(r.y) * static_cast<size_t>(fromPitch)) + r.x;
  for (int y = 0; y < r.h; ++y)
    row(first, fromPitch / 4, reinterpret_cast<Uint32*>(to + static_cast<size_t>(copy.rect.y + y) * static_cast<size_t>(toPitch)) + copy.rect.x, y);
  Atlas::RepeatEdges(to, toPitch, atlas_.pageWidth(copy.page), atlas_.pageHeight(copy.page), copy.rect);
  ++stats_.uploads;
  return true;
}

const AtlasRegion* DrawListRenderer::MirrorOf(const AtlasRegion& region, uint64_t key, bool flipX, bool flipY) {
  const int w = region.rect.w, h = region.rect.h;
  AtlasRegion mirrored;
  const bool made = CopyInAtlas(region, mirrored, [&](const Uint32* first, int stride, Uint32* dst, int y) {
    const Uint32* src = first + static_cast<std::ptrdiff_t>(flipY ? h - 1 - y : y) * stride;
    if (flipX) std::reverse_copy(src, src + w, dst);
    else std::copy(src, src + w, dst);
  });
  return made ? InsertRegion(exact_, key, mirrored) : nullptr;
}

const AtlasRegion* DrawListRenderer::PutExact(uint64_t key, PictureId id, const SDL_Surface& raster) {
  // A picture with a page of its own (a background) shown at another size keeps only the raster of
  // that size: its first raster's texture goes before the new one is made, so the two never coexist.
  if (id >= 0 && static_cast<size_t>(id) < slots_.size()) {
    Slot& base = slots_[static_cast<size_t>(id)];
    if (base.loaded && base.region.page >= 0 && atlas_.dedicated(base.region.page) &&
        static_cast<size_t>(base.region.page) < pages_.size()) {
      pages_[static_cast<size_t>(base.region.page)].reset();
      base = Slot{};
      base.superseded = true;
    }
  }
  AtlasRegion region = Put(raster, false);
  if (region.page < 0) return nullptr;
  return InsertRegion(exact_, key, region);
}

const AtlasRegion* DrawListRenderer::FindExact(uint64_t key) const { return FindRegion(exact_, key); }

void DrawListRenderer::TakeMadePictures(PictureLibrary& pictures) {
  for (size_t i = 0; i < inFlight_.size();) {
    const InFlight f = inFlight_[i];
    if (!workers_->Done(f.slot)) {
      ++i;
      continue;
    }
    PictureWorkers::Job& job = workers_->job(f.slot);
    if (f.kind == PictureWorkers::Kind::Raster) {
      --exactInFlight_;
      pictures.Count(f.raster.id, f.raster.scale, job.made);
      SurfacePtr s = std::move(job.made.raster);
      if (s) {
        Mirror(*s, f.raster.flipX, f.raster.flipY);
      } else {
        s = RasteriseFor(f.raster, pictures);  // the long way, which logs why
      }
      if (s && exact_.size() < maxExactRasters && !FindExact(f.key)) PutExact(f.key, f.raster.id, *s);
    } else {
      pictures.Count(f.raster.id, f.raster.scale, job.into);
      Slot& slot = slots_[static_cast<size_t>(f.raster.id)];
      const AtlasRegion& region = slot.region;
      bool made = job.into.done;
      if (!made) {
        // Broken or unreadable: the long way, which logs why and gives the placeholder at the same size.
        SurfacePtr s = pictures.Rasterise(f.raster.id, f.raster.scale);
        made = s && s->w == region.rect.w && s->h == region.rect.h;
        if (made) PictureLibrary::CopyRows(*s, job.pixels, job.pitch);
      }
      int pitch = 0;
      if (Uint8* page = made ? PagePixels(region.page, pitch) : nullptr) {
        Atlas::RepeatEdges(page, pitch, atlas_.pageWidth(region.page), atlas_.pageHeight(region.page), region.rect);
        ++stats_.uploads;
      }
      slot.making = slot.urgent = false;
      slot.loaded = true;
      slot.opaque = job.into.solid;
    }
    workers_->Release(f.slot);
    inFlight_.erase(inFlight_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool DrawListRenderer::AwaitPicture(PictureId id, PictureLibrary& pictures) {
  if (!AwaitMaking([id](const InFlight& f) { return f.raster.id == id; }, pictures)) return false;
  return slots_[static_cast<size_t>(id)].loaded;
}

template <typename Wanted>
bool DrawListRenderer::AwaitMaking(Wanted wanted, PictureLibrary& pictures) {
  bool waited = false;
  for (const InFlight& f : inFlight_) {
    if (f.kind != PictureWorkers::Kind::Into || !wanted(f)) continue;
    if (!waited) Flush();
    workers_->WaitFor(f.slot);
    waited = true;
  }
  if (waited) TakeMadePictures(pictures);
  return waited;
}

void DrawListRenderer::WaitForPictures() {
  if (workers_) workers_->WaitAll();
}

Uint8* DrawListRenderer::PagePixels(int page, int& pitch) {
  SDL_Texture* tex = PageTexture(page);
  void* pixels = nullptr;
  if (!tex || SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return nullptr;
  // A software texture's lock hands out its surface's own pixels and its unlock copies nothing, so the
  // pointer stays good while the texture lives: workers write into their own rectangles through it.
  SDL_UnlockTexture(tex);
  return static_cast<Uint8*>(pixels);
}

void DrawListRenderer::MakeAside(const std::vector<std::pair<PictureId, float>>& wanted, PictureLibrary& pictures) {
  for (const auto& [id, scale] : wanted) {
    const PictureSource source = pictures.info(id).source;
    if (source != PictureSource::Svg && source != PictureSource::Png) continue;  // EnsurePicture makes those
    if (slots_.size() <= static_cast<size_t>(id)) slots_.resize(static_cast<size_t>(id) + 1);
    Slot& slot = slots_[static_cast<size_t>(id)];
    if (slot.loaded || slot.superseded || slot.making) continue;  // shown twice
    int worker = workers_->Claim();
    if (worker < 0 && AwaitCovered(pictures)) worker = workers_->Claim();
    if (worker < 0) return;  // the rest in a later frame
    const SDL_Point size = pictures.RasterSize(id, scale);
    AtlasRegion region = atlas_.Reserve(size.x, size.y);
    int pitch = 0;
    Uint8* page = region.page >= 0 ? PagePixels(region.page, pitch) : nullptr;
    if (!page) {
      workers_->Release(worker);
      slot.loaded = true;  // drawn as nothing, as a picture that does not fit a page always was
      log_.Once(LogLevel::Error, "picture '" + pictures.info(id).name + "' does not fit an atlas page");
      continue;
    }
    slot.region = region;
    slot.making = true;
    // One that waited under a scene's opening cover is waited for in this frame (AwaitCovered).
    slot.urgent = slot.waited;
    slot.scale = scale;
    PictureWorkers::Job& job = workers_->job(worker);
    job.kind = PictureWorkers::Kind::Into;
    job.picture = pictures.info(id);
    job.cacheDir = pictures.cacheDir();
    job.scale = scale;
    job.pixels = page + static_cast<size_t>(region.rect.y) * static_cast<size_t>(pitch) + static_cast<size_t>(region.rect.x) * 4;
    job.pitch = pitch;
    job.checkSolid = static_cast<int64_t>(size.x) * size.y * 16 >= static_cast<int64_t>(clip_.w) * clip_.h;
    workers_->Submit(worker);
    inFlight_.push_back({worker, PictureWorkers::Kind::Into, 0, RasterKey{id, scale, false, false}});
  }
  AwaitCovered(pictures);
}

bool DrawListRenderer::AwaitCovered(PictureLibrary& pictures) {
  // The scene's opening cover is still shut, so waiting now shows nothing; the same wait once it
  // moves would stop it mid-slide (a cold start's level pictures take a few tenths of a second).
  return AwaitMaking([this](const InFlight& f) { return slots_[static_cast<size_t>(f.raster.id)].urgent; }, pictures);
}

SurfacePtr DrawListRenderer::RasteriseFor(const RasterKey& key, PictureLibrary& pictures) {
  SurfacePtr s = pictures.Rasterise(key.id, key.scale);
  if (s) Mirror(*s, key.flipX, key.flipY);
  return s;
}

void DrawListRenderer::Mirror(SDL_Surface& s, bool flipX, bool flipY) {
  // Mirrored copies are made once: the software renderer mirrors through a slow path.
  auto* px = static_cast<Uint32*>(s.pixels);
  int stride = s.pitch / 4;
  if (flipX)
    for (int y = 0; y < s.h; ++y) std::reverse(px + y * stride, px + y * stride + s.w);
  if (flipY)
    for (int y = 0; y < s.h / 2; ++y) std::swap_ranges(px + y * stride, px + y * stride + s.w, px + (s.h - 1 - y) * stride);
}

const AtlasRegion* DrawListRenderer::WhiteOf(const AtlasRegion& region, const RasterKey& key, PictureLibrary& pictures) {
  const uint64_t place = (static_cast<uint64_t>(static_cast<uint32_t>(region.page)) << 40) |
                         (static_cast<uint64_t>(static_cast<uint32_t>(region.rect.x)) << 20) |
                         static_cast<uint64_t>(static_cast<uint32_t>(region.rect.y));
  if (const AtlasRegion* made = FindRegion(white_, place)) return made;
  if (software_) {
    // The raster is in its page already: the silhouette is made from it there, not from the file.
    const int w = region.rect.w;
    AtlasRegion white;
    if (!CopyInAtlas(region, white, [w](const Uint32* first, int stride, Uint32* dst, int y) {
          const Uint32* src = first + static_cast<std::ptrdiff_t>(y) * stride;
          for (int x = 0; x < w; ++x) dst[x] = (src[x] & 0xFF000000u) | 0x00FFFFFFu;
        }))
      return nullptr;
    return InsertRegion(white_, place, white);
  }
  SurfacePtr s = RasteriseFor(key, pictures);
  AtlasRegion white = s ? Put(*s, true) : AtlasRegion{};
  if (white.page < 0) return nullptr;
  return InsertRegion(white_, place, white);
}

AtlasRegion DrawListRenderer::Put(const SDL_Surface& raster, bool silhouette) {
  AtlasRegion region = atlas_.Reserve(raster.w, raster.h);
  if (region.page < 0) return region;
  SDL_Texture* page = PageTexture(region.page);
  if (!page) return {};
  ++stats_.uploads;
  if (silhouette) {
    SurfacePtr bordered = Atlas::Bordered(raster, true);
    if (!bordered) return {};
    SDL_Point from;
    SDL_Rect to = atlas_.BorderedRect(region, from);
    const Uint8* at = static_cast<const Uint8*>(bordered->pixels) + from.y * bordered->pitch + from.x * 4;
    SDL_UpdateTexture(page, &to, at, bordered->pitch);
    return region;
  }
  // The picture as it is, then its repeated edges a strip at a time: no copy of a large picture.
  const int x = region.rect.x, y = region.rect.y, w = raster.w, h = raster.h;
  const int pageW = atlas_.pageWidth(region.page), pageH = atlas_.pageHeight(region.page);
  const auto* px = static_cast<const Uint8*>(raster.pixels);
  auto pixel = [&](int col, int row) { return reinterpret_cast<const Uint32*>(px + row * raster.pitch) + col; };
  SDL_Rect body{x, y, w, h};
  SDL_UpdateTexture(page, &body, raster.pixels, raster.pitch);
  if (x > 0) {
    SDL_Rect left{x - 1, y, 1, h};
    SDL_UpdateTexture(page, &left, pixel(0, 0), raster.pitch);
  }
  if (x + w < pageW) {
    SDL_Rect right{x + w, y, 1, h};
    SDL_UpdateTexture(page, &right, pixel(w - 1, 0), raster.pitch);
  }
  const int x0 = x > 0 ? x - 1 : x, x1 = std::min(x + w + 1, pageW);
  auto edgeRow = [&](int row, int at) {
    edgeRow_.assign(static_cast<size_t>(w) + 2, 0u);
    edgeRow_[0] = *pixel(0, row);
    std::copy(pixel(0, row), pixel(0, row) + w, edgeRow_.begin() + 1);
    edgeRow_[static_cast<size_t>(w) + 1] = *pixel(w - 1, row);
    SDL_Rect strip{x0, at, x1 - x0, 1};
    SDL_UpdateTexture(page, &strip, edgeRow_.data() + (x0 - (x - 1)), static_cast<int>(edgeRow_.size() * 4));
  };
  if (y > 0) edgeRow(0, y - 1);
  if (y + h < pageH) edgeRow(h - 1, y + h);
  return region;
}

void DrawListRenderer::MakeInPlace(const std::vector<std::pair<PictureId, float>>& wanted, PictureLibrary& pictures) {
  // Every new picture's place first, so the pages opened for them are made at the size they fill.
  inPlace_.clear();
  for (const auto& [id, scale] : wanted) {
    const PictureSource source = pictures.info(id).source;
    if (source != PictureSource::Svg && source != PictureSource::Png) continue;  // EnsurePicture makes those
    if (slots_.size() <= static_cast<size_t>(id)) slots_.resize(static_cast<size_t>(id) + 1);
    Slot& slot = slots_[static_cast<size_t>(id)];
    if (slot.loaded || slot.superseded) continue;  // shown twice
    const SDL_Point size = pictures.RasterSize(id, scale);
    slot.region = atlas_.Reserve(size.x, size.y);
    slot.loaded = true;
    slot.scale = scale;
    if (slot.region.page < 0) {
      log_.Once(LogLevel::Error, "picture '" + pictures.info(id).name + "' does not fit an atlas page");
      continue;
    }
    PictureLibrary::IntoJob job;
    job.id = id;
    job.scale = scale;
    // Only a large picture can hide much (most others stop at their first clear corner anyway).
    job.checkSolid = static_cast<int64_t>(size.x) * size.y * 16 >= static_cast<int64_t>(clip_.w) * clip_.h;
    inPlace_.push_back(job);
  }
  if (inPlace_.empty()) return;
  // Then each straight into its page, over the cores; the pages stay locked until all are written.
  struct Locked {
    int page;
    Uint8* pixels;
    int pitch;
  };
  std::vector<Locked> locked;
  auto lockedPage = [&](int page) -> const Locked* {
    for (const Locked& l : locked)
      if (l.page == page) return &l;
    SDL_Texture* tex = PageTexture(page);
    void* pixels = nullptr;
    int pitch = 0;
    if (!tex || SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return nullptr;
    locked.push_back({page, static_cast<Uint8*>(pixels), pitch});
    return &locked.back();
  };
  for (PictureLibrary::IntoJob& job : inPlace_) {
    const SDL_Rect& r = slots_[static_cast<size_t>(job.id)].region.rect;
    if (const Locked* l = lockedPage(slots_[static_cast<size_t>(job.id)].region.page)) {
      job.pixels = l->pixels + static_cast<size_t>(r.y) * static_cast<size_t>(l->pitch) + static_cast<size_t>(r.x) * 4;
      job.pitch = l->pitch;
    }
  }
  pictures.RasteriseInto(inPlace_);
  for (const PictureLibrary::IntoJob& job : inPlace_) {
    if (!job.pixels) continue;
    const AtlasRegion& region = slots_[static_cast<size_t>(job.id)].region;
    if (!job.done) {
      // Broken or unreadable: the long way, which logs why and gives the placeholder at the same size.
      SurfacePtr s = pictures.Rasterise(job.id, job.scale);
      if (!s || s->w != region.rect.w || s->h != region.rect.h) continue;
      PictureLibrary::CopyRows(*s, job.pixels, job.pitch);
    }
    const Locked* l = lockedPage(region.page);
    Atlas::RepeatEdges(l->pixels, l->pitch, atlas_.pageWidth(region.page), atlas_.pageHeight(region.page), region.rect);
    ++stats_.uploads;
    slots_[static_cast<size_t>(job.id)].opaque = job.solid;
  }
  for (const Locked& l : locked) SDL_UnlockTexture(pages_[static_cast<size_t>(l.page)].get());
}

namespace {

// Whether solid rectangles (from `from` on) cover all of r.
bool CoveredBy(const SDL_Rect& r, const std::vector<SDL_Rect>& solids, size_t from) {
  if (r.w <= 0 || r.h <= 0) return true;
  for (size_t i = from; i < solids.size(); ++i) {
    SDL_Rect cut;
    if (!SDL_IntersectRect(&r, &solids[i], &cut)) continue;
    // What is left of r round the cut: above, below, to the left, to the right.
    const SDL_Rect parts[4] = {{r.x, r.y, r.w, cut.y - r.y},
                               {r.x, cut.y + cut.h, r.w, r.y + r.h - cut.y - cut.h},
                               {r.x, cut.y, cut.x - r.x, cut.h},
                               {cut.x + cut.w, cut.y, r.x + r.w - cut.x - cut.w, cut.h}};
    for (const SDL_Rect& part : parts)
      if (!CoveredBy(part, solids, i + 1)) return false;
    return true;
  }
  return false;
}

bool NearWhole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

}  // namespace

SDL_Rect DrawListRenderer::Bounds(const DrawItem& item) const {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vec2& c : item.corners) {
    const Vec2 at = c * scale_ + offset_;
    x0 = std::min(x0, at.x), y0 = std::min(y0, at.y), x1 = std::max(x1, at.x), y1 = std::max(y1, at.y);
  }
  // A pixel more all round: filtering and rounding may reach that far.
  const float lo = -1e6f, hi = 1e6f;
  SDL_Rect r{static_cast<int>(std::floor(std::clamp(x0, lo, hi))) - 1, static_cast<int>(std::floor(std::clamp(y0, lo, hi))) - 1, 0, 0};
  r.w = static_cast<int>(std::ceil(std::clamp(x1, lo, hi))) + 1 - r.x;
  r.h = static_cast<int>(std::ceil(std::clamp(y1, lo, hi))) + 1 - r.y;
  SDL_Rect inside{0, 0, 0, 0};
  SDL_IntersectRect(&r, &clip_, &inside);
  return inside;
}

bool DrawListRenderer::SolidRect(const DrawItem& item, SDL_Rect& out) const {
  if (item.kind != DrawKind::Picture || item.white || ToByte(item.color.a) != 255) return false;
  if (!(item.uv0 == Vec2{0.0f, 0.0f}) || !(item.uv1 == Vec2{1.0f, 1.0f})) return false;
  if (item.picture < 0 || static_cast<size_t>(item.picture) >= slots_.size()) return false;
  const Slot& slot = slots_[static_cast<size_t>(item.picture)];
  if (!slot.loaded || !slot.opaque || slot.region.page < 0) return false;
  // Upright, on whole pixels and at its raster's size: then it paints exactly that rectangle.
  std::array<Vec2, 4> at;
  for (size_t i = 0; i < 4; ++i) {
    at[i] = item.corners[i] * scale_ + offset_;
    if (!NearWhole(at[i].x) || !NearWhole(at[i].y)) return false;
  }
  if (std::fabs(at[0].y - at[1].y) > 1e-3f || std::fabs(at[1].x - at[2].x) > 1e-3f ||
      std::fabs(at[2].y - at[3].y) > 1e-3f || std::fabs(at[3].x - at[0].x) > 1e-3f || at[1].x <= at[0].x ||
      at[3].y <= at[0].y)
    return false;
  const SDL_Rect drawn{static_cast<int>(std::lround(at[0].x)), static_cast<int>(std::lround(at[0].y)),
                       static_cast<int>(std::lround(at[1].x - at[0].x)), static_cast<int>(std::lround(at[3].y - at[0].y))};
  if (drawn.w != slot.region.rect.w || drawn.h != slot.region.rect.h) return false;
  return SDL_IntersectRect(&drawn, &clip_, &out) == SDL_TRUE;
}

void DrawListRenderer::MakeNewPictures(const DrawList& list, PictureLibrary& pictures) {
  const size_t n = list.items.size();
  const int64_t viewArea = static_cast<int64_t>(clip_.w) * clip_.h;
  auto isNew = [&](const DrawItem& item) {
    if (item.kind != DrawKind::Picture || item.picture < 0) return false;
    const size_t id = static_cast<size_t>(item.picture);
    return id >= slots_.size() || !(slots_[id].loaded || slots_[id].superseded || slots_[id].making);
  };
  // From the top down to where large upright pictures (that may be solid) add up to the viewport: those
  // are made first, and the rest may lie hidden under them.
  size_t cut = n;
  int64_t area = 0;
  for (size_t i = n; i-- > 0;) {
    const DrawItem& item = list.items[i];
    if (item.kind != DrawKind::Picture || item.white || ToByte(item.color.a) != 255) continue;
    const SDL_Rect b = Bounds(item);
    if (static_cast<int64_t>(b.w) * b.h * 16 < viewArea) continue;
    area += static_cast<int64_t>(b.w) * b.h;
    if (area >= viewArea) {
      cut = i;
      break;
    }
  }
  if (cut == n) {
    MakeInPlace(toPrepare_, pictures);
    return;
  }
  firstPass_.clear();
  for (size_t i = cut; i < n; ++i)
    if (isNew(list.items[i])) firstPass_.emplace_back(list.items[i].picture, FirstScale(list.items[i], pictures));
  MakeInPlace(firstPass_, pictures);

  // Top down again: a new picture wholly under solid ones, or off the screen, waits (once).
  constexpr size_t kMaxSolids = 8;
  solids_.clear();
  if (slots_.size() < pictures.size()) slots_.resize(pictures.size());
  for (size_t i = n; i-- > 0;) {
    const DrawItem& item = list.items[i];
    if (item.kind != DrawKind::Picture) {
      // A text's glyphs may reach past its box, so it counts as hidden only when the whole view is.
      if (!solids_.empty() && CoveredBy(clip_, solids_, 0)) skipped_[i] = 1;
      continue;
    }
    if (isNew(item)) {
      const PictureSource source = pictures.info(item.picture).source;
      const bool deferrable = (source == PictureSource::Svg || source == PictureSource::Png) &&
                              !slots_[static_cast<size_t>(item.picture)].waited;
      if (deferrable && CoveredBy(Bounds(item), solids_, 0)) skipped_[i] = 1;
      continue;
    }
    SDL_Rect solid;
    if (solids_.size() < kMaxSolids && SolidRect(item, solid)) solids_.push_back(solid);
  }
  // A picture also shown where it can be seen is made now; the others wait for the next frame.
  firstPass_.clear();
  for (size_t i = 0; i < n; ++i)
    if (!skipped_[i] && isNew(list.items[i])) firstPass_.emplace_back(list.items[i].picture, FirstScale(list.items[i], pictures));
  MakeInPlace(firstPass_, pictures);
  for (size_t i = 0; i < n; ++i) {
    if (!skipped_[i] || list.items[i].kind != DrawKind::Picture) continue;
    Slot& slot = slots_[static_cast<size_t>(list.items[i].picture)];
    if (slot.loaded) skipped_[i] = 0;  // made for another item after all
    else slot.waited = true;
  }
}

void DrawListRenderer::SkipCoveredInMaking(const DrawList& list) {
  bool urgent = false;
  for (const InFlight& f : inFlight_)
    urgent = urgent || (f.kind == PictureWorkers::Kind::Into && slots_[static_cast<size_t>(f.raster.id)].urgent);
  if (!urgent) return;
  // Top down: a picture still being made that solid pictures above it cover is not waited for.
  constexpr size_t kMaxSolids = 8;
  solids_.clear();
  for (size_t i = list.items.size(); i-- > 0;) {
    const DrawItem& item = list.items[i];
    if (item.kind != DrawKind::Picture || item.picture < 0 || static_cast<size_t>(item.picture) >= slots_.size()) continue;
    if (slots_[static_cast<size_t>(item.picture)].making) {
      if (CoveredBy(Bounds(item), solids_, 0)) skipped_[i] = 1;
      continue;
    }
    SDL_Rect solid;
    if (solids_.size() < kMaxSolids && SolidRect(item, solid)) solids_.push_back(solid);
  }
}

SDL_Texture* DrawListRenderer::PageTexture(int page) {
  if (pages_.size() <= static_cast<size_t>(page)) pages_.resize(static_cast<size_t>(page) + 1);
  TexturePtr& tex = pages_[static_cast<size_t>(page)];
  if (tex) return tex.get();
  // The software renderer's textures are its own memory, written in place (LockTexture), and a page
  // takes only the rows it holds by the time it is made; GPU pages stay whole, uploaded to.
  if (software_) atlas_.Trim(page, kMinPageRows);
  const int w = atlas_.pageWidth(page), h = atlas_.pageHeight(page);
  tex.reset(SDL_CreateTexture(renderer_, kPixelFormat, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                              w, h));
  if (!tex) {
    log_.Once(LogLevel::Error, std::string("cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
  // A software texture is a surface, which SDL makes cleared. Elsewhere a new texture's pixels are
  // undefined: clear it a band at a time, so no page-sized buffer is needed.
  if (software_) return tex.get();
  constexpr int kBand = 64;
  std::vector<Uint32> zeros(static_cast<size_t>(w) * kBand, 0u);
  for (int y = 0; y < h; y += kBand) {
    SDL_Rect band{0, y, w, std::min(kBand, h - y)};
    SDL_UpdateTexture(tex.get(), &band, zeros.data(), w * 4);
  }
  return tex.get();
}

void DrawListRenderer::Flush() {
  if (!indices_.empty()) {
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++stats_.batches;
  }
  vertices_.clear();
  indices_.clear();
  batchTexture_ = nullptr;
}

bool DrawListRenderer::CopyQuad(SDL_Texture* texture, const std::array<Vec2, 4>& c, Vec2 t0, Vec2 t1, Color color,
                                bool plain) {
  Vec2 e1 = c[1] - c[0], e3 = c[3] - c[0];
  float w = e1.Length(), h = e3.Length();
  if (w < 0.5f || h < 0.5f) return true;  // nothing to see
  // Only rectangles (turned or not) go as copies; a sheared quad needs triangles.
  if (std::fabs(Vec2::Dot(e1, e3)) > 1e-3f * w * h) return false;
  if ((c[0] + e1 + e3 - c[2]).LengthSquared() > 0.25f) return false;

  SDL_Color k = ToSdl(color);
  Vec2 centre = (c[0] + c[2]) * 0.5f;
  double angle = std::atan2(e1.y, e1.x) * static_cast<double>(kRadToDeg);
  bool turned = std::fabs(angle) > 0.01;
  // A plain white picture tinted is a filled rectangle, pixel for pixel: SDL would scale it into an
  // intermediate surface the size it is drawn at (a screen-sized overlay: 16 MB) before blending it.
  bool solid = t0 == t1 || plain;
  if (solid && !turned) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    SDL_FRect r{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    // Where the copy it stands for would have gone: SDL cuts a filled rectangle's edges down instead.
    if (plain) r = {std::round(r.x), std::round(r.y), std::round(w), std::round(h)};
    SDL_RenderFillRectF(renderer_, &r);
    ++stats_.copies;
    return true;
  }
  int flip = SDL_FLIP_NONE;
  if (t0.x > t1.x) std::swap(t0.x, t1.x), flip |= SDL_FLIP_HORIZONTAL;
  if (t0.y > t1.y) std::swap(t0.y, t1.y), flip |= SDL_FLIP_VERTICAL;
  SDL_Rect src{static_cast<int>(std::lround(t0.x)), static_cast<int>(std::lround(t0.y)),
               std::max(1, static_cast<int>(std::lround(t1.x - t0.x))), std::max(1, static_cast<int>(std::lround(t1.y - t0.y)))};
  SDL_SetTextureColorMod(texture, k.r, k.g, k.b);
  SDL_SetTextureAlphaMod(texture, k.a);
  if (!turned && flip == SDL_FLIP_NONE) {
    // Whole pixels: a copy the same size as its source is the renderer's fast path.
    SDL_FRect dst{std::round(centre.x - w * 0.5f), std::round(centre.y - h * 0.5f), std::round(w), std::round(h)};
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
  } else {
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    if (!turned) dst = {std::round(dst.x), std::round(dst.y), std::round(w), std::round(h)};
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  ++stats_.copies;
  return true;
}

void DrawListRenderer::Quad(SDL_Texture* texture, Vec2 textureSize, std::array<Vec2, 4> at, Vec2 t0, Vec2 t1,
                            Color color, bool plain) {
  if (!texture) return;
  std::array<Vec2, 4> tc = {t0, Vec2{t1.x, t0.y}, t1, Vec2{t0.x, t1.y}};
  // A mirrored quad (flip, negative scale) goes out turned the right way with mirrored texture
  // coordinates instead: SDL's software renderer clips mirrored quads wrongly at the screen edge.
  if (Cross(at[1] - at[0], at[3] - at[0]) < 0.0f) {
    std::swap(at[0], at[1]);
    std::swap(at[2], at[3]);
    std::swap(tc[0], tc[1]);
    std::swap(tc[2], tc[3]);
  }
  if (software_) {
    Flush();
    if (CopyQuad(texture, at, tc[0], tc[2], color, plain)) return;
  }
  if (texture != batchTexture_) {
    Flush();
    batchTexture_ = texture;
  }
  SDL_Color c = ToSdl(color);
  int base = static_cast<int>(vertices_.size());
  for (size_t i = 0; i < 4; ++i)
    vertices_.push_back(SDL_Vertex{{at[i].x, at[i].y}, c, {tc[i].x / textureSize.x, tc[i].y / textureSize.y}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void DrawListRenderer::DrawPicture(const DrawItem& item, PictureLibrary& pictures) {
  std::array<Vec2, 4> at;
  for (size_t i = 0; i < 4; ++i) at[i] = item.corners[i] * scale_ + offset_;
  const Slot& slot = EnsurePicture(item.picture, pictures, true, &item);
  if (slot.making && !(slot.urgent && AwaitPicture(item.picture, pictures))) return;  // drawn once it is in
  const AtlasRegion* region = &slot.region;
  if (region->page < 0 && !slot.superseded) return;
  PictureId shown = item.picture >= 0 && static_cast<size_t>(item.picture) < pictures.size() ? item.picture : PictureLibrary::kPlaceholder;
  RasterKey raster{shown, slot.scale > 0.0f ? slot.scale : rasterScale_, false, false};
  // Texture shares at the screen's left/top (0) and right/bottom (1) once the quad faces the viewer.
  Vec2 uv0 = item.uv0, uv1 = item.uv1;
  if (Cross(at[1] - at[0], at[3] - at[0]) < 0.0f) {
    std::swap(at[0], at[1]);
    std::swap(at[2], at[3]);
    std::swap(uv0.x, uv1.x);
  }

  bool solid = item.uv0 == item.uv1;
  // In a window, a size that keeps changing gets no raster of its own (a screenshot makes it at once).
  if (exactRasterFrames >= 0 && !solid && !(item.varies && exactRasterFrames > 0)) {
    // The scale this picture is shown at, if the same on both axes.
    const Vec2 e1 = at[1] - at[0], e3 = at[3] - at[0];
    float s = 1.0f;
    if (UniformScale(at, uv0, uv1, pictures.NaturalSize(item.picture), s)) {
      bool flipX = software_ && uv0.x > uv1.x, flipY = software_ && uv0.y > uv1.y;
      int step = static_cast<int>(std::lround(s * kSizeSteps));
      // The slot's own raster, made at the screen's density or at the size it was first shown at.
      bool base = !flipX && !flipY && step == static_cast<int>(std::lround(raster.scale * kSizeSteps));
      const AtlasRegion* exact = base ? region : ExactRaster(item.picture, pictures, s, flipX, flipY);
      if (exact && exact->page >= 0) {
        if (exact != region) raster = {item.picture, static_cast<float>(step) / kSizeSteps, flipX, flipY};
        region = exact;
        ++stats_.exact;
        if (flipX) uv0.x = 1.0f - uv0.x, uv1.x = 1.0f - uv1.x;
        if (flipY) uv0.y = 1.0f - uv0.y, uv1.y = 1.0f - uv1.y;
        // Snap the quad to the raster's size around its centre (under 1% off).
        Vec2 centre = (at[0] + at[2]) * 0.5f;
        Vec2 ex = e1.Length() > 0 ? e1 / e1.Length() : Vec2{1, 0};
        Vec2 ey = e3.Length() > 0 ? e3 / e3.Length() : Vec2{0, 1};
        float hw = std::round(region->rect.w * std::fabs(uv1.x - uv0.x)) * 0.5f;
        float hh = std::round(region->rect.h * std::fabs(uv1.y - uv0.y)) * 0.5f;
        at = {centre - ex * hw - ey * hh, centre + ex * hw - ey * hh, centre + ex * hw + ey * hh,
              centre - ex * hw + ey * hh};
      }
    }
  }
  if (region->page < 0) {
    // Its first raster gave way to one of another size, but it is shown at some other size now.
    slots_[static_cast<size_t>(shown)].superseded = false;
    region = &EnsurePicture(shown, pictures, false).region;
    if (region->page < 0) return;
  }
  if (item.white) {
    region = WhiteOf(*region, raster, pictures);
    if (!region) return;
  }
  const SDL_Rect& r = region->rect;
  Vec2 t0{r.x + uv0.x * r.w, r.y + uv0.y * r.h};
  Vec2 t1{r.x + uv1.x * r.w, r.y + uv1.y * r.h};
  SDL_Texture* page = PageTexture(region->page);
  // A solid picture drawn as it is, untinted, covers what is under it: a plain copy gives the same
  // pixels as blending, many times faster in the software renderer.
  SDL_Rect painted;
  const SDL_Color k = ToSdl(item.color);
  const bool plain =
      software_ && page && region == &slot.region && (k.r & k.g & k.b & k.a) == 255 && SolidRect(item, painted);
  const bool white = software_ && page && region == &slot.region && PlainWhite(slots_[static_cast<size_t>(shown)]);
  if (plain) SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
  Quad(page, {static_cast<float>(atlas_.pageWidth(region->page)), static_cast<float>(atlas_.pageHeight(region->page))},
       at, t0, t1, item.color, white);
  if (plain) SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
}

bool DrawListRenderer::PlainWhite(Slot& slot) {
  if (slot.plainWhite < 0 && slot.loaded && !slot.making && slot.region.page >= 0) {
    const SDL_Rect& r = slot.region.rect;
    int pitch = 0;
    const Uint8* page = r.w * r.h <= kPlainLookLimit ? PagePixels(slot.region.page, pitch) : nullptr;
    bool white = page != nullptr;
    for (int y = 0; white && y < r.h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(page + static_cast<size_t>(r.y + y) * static_cast<size_t>(pitch)) + r.x;
      white = std::all_of(row, row + r.w, [](Uint32 p) { return p == 0xffffffffu; });
    }
    slot.plainWhite = white ? 1 : 0;
  }
  return slot.plainWhite > 0;
}

DrawListRenderer::CachedText* DrawListRenderer::TextFor(const TextItem& t, TextEngine& text) {
  const float k = t.scale * scale_;
  const int px = static_cast<int>(std::lround(t.fontSize * k));
  const int outlinePx = t.outline ? std::max(1, static_cast<int>(std::lround(t.outlineWidth * k))) : 0;
  const int wrapPx = t.wrap ? std::max(1, static_cast<int>(std::floor(t.boxSize.x * k))) : 0;
  CachedText* e = &unplaced_;
  if (t.slot.index >= 0) {
    const size_t at = static_cast<size_t>(t.slot.index);
    if (texts_.size() <= at) texts_.resize(at + 1);
    e = &texts_[at];
    if (e->slotGeneration != t.slot.generation) {
      Forget(*e);  // the place went to another text
      e->slotGeneration = t.slot.generation;
    }
  }
  const bool style = e->made && e->font == t.font && e->fontSize == t.fontSize && e->lineSpacing == t.lineSpacing &&
                     e->alignH == t.alignH && e->outline == (outlinePx > 0) && (e->wrapPx > 0) == (wrapPx > 0);
  const bool words = e->text == t.text;
  const bool current = !e->glyphs || e->glyphGeneration == glyphs_.generation();
  auto takeWords = [&] {
    e->text = t.text;
    e->font = t.font;
    e->fontSize = t.fontSize;
    e->lineSpacing = t.lineSpacing;
    e->alignH = t.alignH;
    e->outline = outlinePx > 0;
  };
  if (style && words && current && e->px == px && e->outlinePx == outlinePx && e->wrapPx == wrapPx) {
    e->pendingFrames = 0;
  } else if (style && current && px != e->px && e->lastFrame + 1 >= frame_ && e->k > 0.0f && px * 2 >= e->px &&
             px * 2 <= e->px * 3) {
    // Its size is moving (a pulse, a pop): draw the layout it has, scaled, until a size holds. New
    // words meanwhile are laid out at the size it has, so a pulsing counter opens no font per size.
    e->pendingFrames = e->pendingPx == px ? e->pendingFrames + 1 : 1;
    e->pendingPx = px;
    if (!words) takeWords();
    if (e->pendingFrames > textSettleFrames) {
      e->px = px, e->outlinePx = outlinePx, e->wrapPx = wrapPx, e->k = k;
      MakeText(*e, t, text);
    } else if (!words) {
      MakeText(*e, t, text);
    }
  } else {
    takeWords();
    e->px = px, e->outlinePx = outlinePx, e->wrapPx = wrapPx, e->k = k;
    e->pendingFrames = 0;
    MakeText(*e, t, text);
  }
  // Waiting for glyphs made aside (whatever its size is doing): tried again once more came in.
  if (e->waiting && e->wholeTicket == 0 && e->waitStamp != taken_) MakeText(*e, t, text);
  e->drawScale = e->layoutK > 0.0f ? k / e->layoutK : 1.0f;
  e->lastFrame = frame_;
  return e;
}

void DrawListRenderer::MakeText(CachedText& e, const TextItem& t, TextEngine& text) {
  ++stats_.textRenders;
  e.made = true;
  e.waiting = false;
  e.wholeTicket = 0;
  // Aside only for texts with a place: what comes back is matched to its place.
  if (textsAside && t.slot.index >= 0 && text.ready() && !worker_) {
    worker_ = std::make_unique<TextWorker>(text);
    if (!worker_->running()) {
      log_.Once(LogLevel::Warning, "no thread for texts: they are made in the frame that shows them");
      worker_.reset();
      textsAside = false;
    }
  }
  TextWorker* aside = textsAside && t.slot.index >= 0 ? worker_.get() : nullptr;
  CjkScript script = DetectCjk(t.text);
  if (!e.faceKnown || e.faceScript != script || e.faceFont != t.font) {
    text.ResolveFont(t.font, t.text, e.face);
    e.faceFont = t.font;
    e.faceScript = script;
    e.faceKnown = true;
  }
  bool shaped = script != CjkScript::None, digits = false;
  for (size_t i = 0; i < t.text.size() && !shaped;) {
    uint32_t c = NextCodePoint(t.text, i);
    shaped = NeedsShaping(c);
    digits = digits || (c >= '0' && c <= '9');
  }
  if (glyphTexts && text.ready() && !shaped && e.px >= 1) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      // A text with digits is most likely a number that will change: all ten are made with it.
      const int fill = glyphs_.FontFor(text, e.face, e.px, 0, digits, aside);
      const int outline = e.outlinePx > 0 ? glyphs_.FontFor(text, e.face, e.px, e.outlinePx, digits, aside) : -1;
      if (fill < 0 || (e.outlinePx > 0 && outline < 0)) break;
      GlyphCache::Result r =
          glyphs_.Layout(text, t.text, fill, outline, e.wrapPx, t.alignH, t.lineSpacing, e.layout, aside);
      if (r == GlyphCache::Result::Done) {
        ShowLayout(e, e.k);
        return;
      }
      if (r == GlyphCache::Result::Waiting) {
        e.waiting = true;
        e.waitStamp = taken_;
        DrawFromNearest(e, t, text);
        return;
      }
      if (r != GlyphCache::Result::Full) break;
      // The pages are full: what this frame drew so far goes out, and the glyphs start afresh.
      Flush();
      glyphs_.Reset();
    }
  }
  ++stats_.wholeTexts;
  // At the size of its layout (while a moving size settles, not the size of this frame).
  const float pixelScale = t.scale > 0.0f ? e.k / t.scale : scale_;
  if (aside) {
    // Made aside; what it shows stays until the render comes in, unless its glyphs are gone.
    e.waiting = true;
    e.waitStamp = taken_;
    if (e.glyphs && e.glyphGeneration != glyphs_.generation()) e.width = 0;
    TextWorker::Job* job = aside->Claim();
    if (!job) return;  // every job is out: tried again when one comes back
    job->kind = TextWorker::Job::Kind::Whole;
    job->item = t;
    job->pixelScale = pixelScale;
    job->k = e.k;
    job->place = t.slot.index;
    job->placeGeneration = t.slot.generation;
    job->ticket = e.wholeTicket = ++tickets_;
    aside->Send(*job);
    return;
  }
  ShowWhole(e, text.Render(t, pixelScale), e.k);
}

void DrawListRenderer::ShowLayout(CachedText& e, float layoutK) {
  e.glyphs = true;
  e.glyphGeneration = glyphs_.generation();
  e.fill.reset();
  e.outlineTexture.reset();
  e.width = e.layout.width;
  e.height = e.layout.height;
  e.outlinePxShown = e.layout.outlinePx;
  e.layoutK = layoutK;
}

void DrawListRenderer::ShowWhole(CachedText& e, const RenderedText& r, float layoutK) {
  e.glyphs = false;
  e.layout.Clear();
  e.fill = r.fill ? Upload(*r.fill) : TexturePtr{};
  e.outlineTexture = r.outline ? Upload(*r.outline) : TexturePtr{};
  e.width = r.width;
  e.height = r.height;
  e.outlinePxShown = r.outlinePx;
  e.layoutK = layoutK;
}

void DrawListRenderer::DrawFromNearest(CachedText& e, const TextItem& t, TextEngine& text) {
  int outline = -1;
  const int fill = glyphs_.NearestReady(e.face, e.px, e.outlinePx, t.text, outline);
  const int px = glyphs_.pxOf(fill);
  if (fill >= 0 && px > 0 && e.px > 0) {
    const float ratio = static_cast<float>(px) / static_cast<float>(e.px);
    const int wrap = e.wrapPx > 0 ? std::max(1, static_cast<int>(std::floor(static_cast<float>(e.wrapPx) * ratio))) : 0;
    if (glyphs_.Layout(text, t.text, fill, outline, wrap, t.alignH, t.lineSpacing,
                       e.layout) == GlyphCache::Result::Done) {
      ShowLayout(e, e.k * ratio);
      return;
    }
  }
  // Else its last words stay, unless their glyphs are gone.
  if (e.glyphs && e.glyphGeneration != glyphs_.generation()) e.width = 0;
}

void DrawListRenderer::TakeTexts() {
  worker_->TakeDone([&](TextWorker::Job& job) {
    ++taken_;
    if (job.kind == TextWorker::Job::Kind::Glyphs) {
      glyphs_.Take(job.face, job.px, job.outlinePx, job.generation, job.codePoints, job.glyphs);
      return;
    }
    if (job.place < 0 || static_cast<size_t>(job.place) >= texts_.size()) return;
    CachedText& e = texts_[static_cast<size_t>(job.place)];
    if (e.slotGeneration != job.placeGeneration || e.wholeTicket != job.ticket) return;  // changed since
    ShowWhole(e, job.whole, job.k);
    e.waiting = false;
    e.wholeTicket = 0;
  });
}

void DrawListRenderer::WaitForTexts() {
  if (worker_) worker_->WaitIdle();
}

void DrawListRenderer::DrawText(const DrawItem& item, const TextItem& t, const CachedText& e) {
  if (e.width <= 0 || (!e.glyphs && !e.fill)) return;
  // Place the block inside the box along the box's own axes (the box may be turned or scaled).
  Vec2 c0 = item.corners[0] * scale_ + offset_;
  Vec2 across = (item.corners[1] - item.corners[0]) * scale_;
  Vec2 down = (item.corners[3] - item.corners[0]) * scale_;
  float boxW = across.Length(), boxH = down.Length();
  Vec2 ex = boxW > 0 ? across / boxW : Vec2{1, 0};
  Vec2 ey = boxH > 0 ? down / boxH : Vec2{0, 1};
  const float f = e.drawScale;
  float w = static_cast<float>(e.width) * f, h = static_cast<float>(e.height) * f;
  float ox = t.alignH == HorizontalAlign::Left ? 0.0f : t.alignH == HorizontalAlign::Center ? (boxW - w) * 0.5f : boxW - w;
  float oy = t.alignV == VerticalAlign::Top ? 0.0f : t.alignV == VerticalAlign::Middle ? (boxH - h) * 0.5f : boxH - h;
  Vec2 p0 = c0 + ex * ox + ey * oy;
  if (std::fabs(ex.y) < 1e-4f && std::fabs(ey.x) < 1e-4f) p0 = {std::round(p0.x), std::round(p0.y)};  // crisp glyphs
  auto corners = [&](Vec2 a, float qw, float qh) {
    return std::array<Vec2, 4>{a, a + ex * qw, a + ex * qw + ey * qh, a + ey * qh};
  };
  const float o = static_cast<float>(e.outlinePxShown) * f;
  if (!e.glyphs) {
    float tw = static_cast<float>(e.width), th = static_cast<float>(e.height), to = static_cast<float>(e.outlinePxShown);
    if (e.outlineTexture)
      Quad(e.outlineTexture.get(), {tw + 2 * to, th + 2 * to}, corners(p0 - ex * o - ey * o, w + 2 * o, h + 2 * o), {0, 0},
           {tw + 2 * to, th + 2 * to}, t.outlineColor);
    Quad(e.fill.get(), {tw, th}, corners(p0, w, h), {0, 0}, {tw, th}, item.color);
    return;
  }
  const float page = static_cast<float>(glyphs_.pageSize());
  auto glyph = [&](const GlyphQuad& q, Vec2 origin, Color color) {
    Vec2 a = origin + ex * (static_cast<float>(q.x) * f) + ey * (static_cast<float>(q.y) * f);
    Quad(glyphs_.page(q.page), {page, page}, corners(a, static_cast<float>(q.src.w) * f, static_cast<float>(q.src.h) * f),
         {static_cast<float>(q.src.x), static_cast<float>(q.src.y)},
         {static_cast<float>(q.src.x + q.src.w), static_cast<float>(q.src.y + q.src.h)}, color);
  };
  for (const GlyphQuad& q : e.layout.outline) glyph(q, p0 - ex * o - ey * o, t.outlineColor);
  for (const GlyphQuad& q : e.layout.fill) glyph(q, p0, item.color);
}

void DrawListRenderer::Forget(CachedText& e) {
  // Its place stays with the text that holds it: only what was laid out goes. The room of its
  // words and layout stays too, and its face while the font name and script stay the same.
  CachedText kept;
  kept.slotGeneration = e.slotGeneration;
  kept.text = std::move(e.text);
  kept.text.clear();
  kept.font = std::move(e.font);
  kept.font.clear();
  kept.faceFont = std::move(e.faceFont);
  kept.faceScript = e.faceScript;
  kept.face = std::move(e.face);
  kept.faceKnown = e.faceKnown;
  kept.layout = std::move(e.layout);
  kept.layout.Clear();
  e = std::move(kept);
}

void DrawListRenderer::EvictTexts() {
  size_t live = 0;
  for (CachedText& e : texts_) {
    if (!e.made) continue;
    if (frame_ - e.lastFrame > static_cast<uint64_t>(std::max(textIdleFrames, 1))) {
      Forget(e);
      continue;
    }
    ++live;
  }
  // Over the limit, the texts drawn longest ago go first.
  while (live > maxTexts) {
    CachedText* oldest = nullptr;
    for (CachedText& e : texts_)
      if (e.made && (!oldest || e.lastFrame < oldest->lastFrame)) oldest = &e;
    if (!oldest) break;
    Forget(*oldest);
    --live;
  }
  stats_.cachedTexts = live;
  // A size not seen this frame counts afresh when it comes back, so it need not be kept.
  std::erase_if(pending_, [this](const Pending& p) { return p.lastFrame != frame_; });
}

void DrawListRenderer::Render(const DrawList& list, PictureLibrary& pictures, TextEngine& text,
                              const Viewport& viewport, Vec2 logicalSize) {
  ++frame_;
  stats_ = {};
  scale_ = logicalSize.y > 0 ? viewport.h / logicalSize.y : 1.0f;
  offset_ = {viewport.x, viewport.y};
  float wanted = PictureLibrary::QuantiseScale(scale_);
  if (wanted != rasterScale_) ResetPictures(wanted);
  if (exactRasterFrames > 0 && software_ && !workers_) workers_ = std::make_unique<PictureWorkers>(kWorkerThreads);
  if (!inFlight_.empty()) TakeMadePictures(pictures);
  // Past a scene's first frame, what it shows for the first time is made aside and drawn when ready.
  deferNew_ = workers_ && workers_->threads() > 0 && list.sceneFrame > 0;
  if (worker_) TakeTexts();

  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Color bg = ToSdl(list.background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_FRect view{viewport.x, viewport.y, viewport.w, viewport.h};
  SDL_RenderFillRectF(renderer_, &view);
  SDL_Rect clip{static_cast<int>(std::lround(viewport.x)), static_cast<int>(std::lround(viewport.y)),
                static_cast<int>(std::lround(viewport.w)), static_cast<int>(std::lround(viewport.h))};
  SDL_RenderSetClipRect(renderer_, &clip);

  // Pictures this frame shows for the first time are made together, over the cores (the first frame
  // of a scene has many), a batch of bounded size at a time so they never all wait in memory at once.
  toPrepare_.clear();
  for (const DrawItem& item : list.items) {
    if (item.kind != DrawKind::Picture || item.picture < 0) continue;
    const size_t id = static_cast<size_t>(item.picture);
    if (id < slots_.size() && (slots_[id].loaded || slots_[id].superseded || slots_[id].making)) continue;
    toPrepare_.emplace_back(item.picture, FirstScale(item, pictures));
  }
  size_t nextToPrepare = 0;
  skipped_.assign(list.items.size(), 0);
  if (software_ && !toPrepare_.empty()) {
    clip_ = clip;
    if (deferNew_) MakeAside(toPrepare_, pictures);
    else MakeNewPictures(list, pictures);
    nextToPrepare = toPrepare_.size();
  }
  if (software_) {
    clip_ = clip;
    SkipCoveredInMaking(list);
  }
  auto prepareBatch = [&] {
    constexpr size_t kBatchBytes = size_t{24} << 20;
    batch_.clear();
    size_t bytes = 0;
    while (nextToPrepare < toPrepare_.size() && (batch_.empty() || bytes < kBatchBytes)) {
      const auto& wanted = toPrepare_[nextToPrepare++];
      bytes += pictures.RasterBytes(wanted.first, wanted.second);
      batch_.push_back(wanted);
    }
    if (batch_.size() > 1) pictures.Prepare(batch_);
  };
  if (nextToPrepare < toPrepare_.size() && toPrepare_.size() > 1) prepareBatch();

  for (size_t index = 0; index < list.items.size(); ++index) {
    const DrawItem& item = list.items[index];
    ++stats_.items;
    if (skipped_[index]) continue;  // hidden: its picture (or text) is made when it shows
    if (item.kind == DrawKind::Picture && nextToPrepare < toPrepare_.size() && item.picture >= 0 &&
        (static_cast<size_t>(item.picture) >= slots_.size() || !slots_[static_cast<size_t>(item.picture)].loaded) &&
        !pictures.IsPrepared(item.picture, rasterScale_))
      prepareBatch();
    if (item.kind == DrawKind::Picture) {
      DrawPicture(item, pictures);
      continue;
    }
    if (item.text < 0 || static_cast<size_t>(item.text) >= list.texts.size()) continue;
    const TextItem& t = list.texts[static_cast<size_t>(item.text)];
    if (const CachedText* ct = TextFor(t, text)) DrawText(item, t, *ct);
  }
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  EvictTexts();
  stats_.glyphs = glyphs_.glyphCount();
  stats_.atlasBytes = atlas_.pageBytes();
}

}  // namespace zz
