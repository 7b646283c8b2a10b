#pragma once
// Replays draw lists on one SDL renderer. Textures belong to a renderer, so each renderer (the
// window's, the software one for screenshots) has its own: atlas pages of the pictures rasterised at
// that output's pixel density, and a cache of rendered texts.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/glyph_cache.h"
#include "engine/render/picture_library.h"
#include "engine/render/picture_workers.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/text_engine.h"
#include "engine/render/text_worker.h"

namespace zz {

// Where the logical screen lands on the output, in output pixels.
struct Viewport {
  float x = 0.0f, y = 0.0f, w = 1920.0f, h = 1080.0f;
};

struct DrawStats {
  int items = 0;
  int batches = 0;      // geometry calls
  int copies = 0;       // single copies (software renderer)
  int exact = 0;        // pictures drawn from a raster of their exact size
  int uploads = 0;      // texture uploads this frame
  int textRenders = 0;  // texts laid out or rasterised this frame (new or changed)
  int wholeTexts = 0;   // of those, rendered as one string (CJK and shaped scripts)
  size_t cachedTexts = 0;
  size_t glyphs = 0;  // glyphs in the glyph cache
  size_t atlasBytes = 0;
};

class DrawListRenderer {
 public:
  // The renderer must outlive this object.
  DrawListRenderer(SDL_Renderer* renderer, Log& log);
  ~DrawListRenderer();
  DrawListRenderer(const DrawListRenderer&) = delete;
  DrawListRenderer& operator=(const DrawListRenderer&) = delete;

  // Clears the output (black bars), fills the viewport with the list's background and draws the items.
  void Render(const DrawList& list, PictureLibrary& pictures, TextEngine& text, const Viewport& viewport,
              Vec2 logicalSize);

  const DrawStats& stats() const { return stats_; }
  // Waits for the pictures being made on other threads; the next frame puts them in.
  void WaitForPictures();
  // Pictures being made on other threads.
  size_t picturesInMaking() const { return inFlight_.size(); }
  float rasterScale() const { return rasterScale_; }
  bool software() const { return software_; }

  // Pictures drawn at another size than their raster get a raster of that size once they have kept
  // it for this many frames (0: at once; negative: never). SDL's software renderer blends a
  // same-size copy many times faster than a scaled one, and it looks sharper; GPUs scale for free.
  // Above 0 (a window on the software renderer), those rasters, and the pictures a scene shows for
  // the first time after its first frame, are made on worker threads and drawn once they are ready.
  int exactRasterFrames = -1;
  size_t maxExactRasters = 1024;
  // Texts not drawn for this many frames leave the cache; the cache also holds at most maxTexts.
  int textIdleFrames = 300;
  size_t maxTexts = 256;
  // Texts in faces laid out advance for advance are drawn glyph by glyph from a cache; off, every
  // text is rendered as one string.
  bool glyphTexts = true;
  // A text whose size changes keeps its layout, scaled, until the new size has held this long.
  int textSettleFrames = 30;
  // In a window: new glyphs and whole-string texts are made on a thread of their own, and a text
  // waiting for them is drawn from what there is (its last layout, or its words at another size,
  // scaled). Off (screenshots), everything is made at once, so a picture never depends on timing.
  bool textsAside = false;
  // Waits for the texts being made aside; the next frame takes them in.
  void WaitForTexts();
  GlyphCache& glyphs() { return glyphs_; }

 private:
  struct Slot {
    bool loaded = false;
    bool superseded = false;  // its raster gave way to one of the size it is shown at
    bool opaque = false;      // every pixel of its raster is solid (it may hide what lies under it)
    bool waited = false;      // hidden when first shown, it waited a frame; it is made at the next sight
    bool making = false;      // being made into its place on a worker: not drawn until it is in
    bool urgent = false;      // hidden in a scene's first frame: made aside and waited for in the next, under the still shut cover
    int8_t plainWhite = -1;   // every pixel of its raster opaque white (a tinted rectangle); -1 not looked at yet
    float scale = 0.0f;       // its raster's: the screen's density, or the size it was first shown at
    AtlasRegion region;
  };
  // How a raster in the atlas was made, so its silhouette can be made the same way when first needed.
  struct RasterKey {
    PictureId id = kNoPicture;
    float scale = 1.0f;
    bool flipX = false, flipY = false;
  };
  // A text as this renderer last laid it out, at its draw list place.
  struct CachedText {
    uint32_t slotGeneration = 0;
    bool made = false;
    // What it was made for.
    std::string text, font;
    float fontSize = 0.0f, lineSpacing = 0.0f, k = 0.0f;
    int px = 0, outlinePx = 0, wrapPx = 0;
    HorizontalAlign alignH = HorizontalAlign::Left;
    bool outline = false;
    // The face, kept while the font name and the text's script stay.
    std::string faceFont;
    CjkScript faceScript = CjkScript::None;
    FontFace face;
    bool faceKnown = false;
    // Drawn from the glyph cache, or from textures of its own.
    bool glyphs = false;
    uint32_t glyphGeneration = 0;
    GlyphLayout layout;
    TexturePtr fill;
    TexturePtr outlineTexture;
    int width = 0, height = 0, outlinePxShown = 0;
    uint64_t lastFrame = 0;
    int pendingPx = 0, pendingFrames = 0;
    float layoutK = 0.0f;    // output pixels per logical pixel of what it shows
    float drawScale = 1.0f;  // of what it shows, while its size settles or its new glyphs are made
    // Aside: what it shows is not yet what it was made for.
    bool waiting = false;
    uint64_t waitStamp = 0;    // the texts taken in when it last tried
    uint64_t wholeTicket = 0;  // its whole-string render being made, 0 none
  };

  void ResetPictures(float scale);
  // mayWait: mid-level, a picture from a file is left to MakeAside (the slot comes back unmade).
  // shownBy: the item it is made for (its first size may count), else it is made at the screen's density.
  const Slot& EnsurePicture(PictureId id, PictureLibrary& pictures, bool mayWait = true,
                            const DrawItem* shownBy = nullptr);
  // The scale to make a new picture at for an item: the screen's density, but a background first
  // shown at another size is made at that size.
  float FirstScale(const DrawItem& item, PictureLibrary& pictures) const;
  // The software renderer's way with the pictures first shown in a frame: all placed, then made
  // straight into their pages' pixels (read from the disk cache or rasterised) over the cores.
  void MakeInPlace(const std::vector<std::pair<PictureId, float>>& wanted, PictureLibrary& pictures);
  // Makes the frame's new pictures: first those over the large ones that may hide the rest, then the
  // rest but those wholly hidden under solid pictures (those wait a frame: the first frame of a level
  // shows its closed doors, not the level behind them). Marks the items left out in skipped_, with the
  // texts of such a frame when solid pictures over them hide the whole view.
  void MakeNewPictures(const DrawList& list, PictureLibrary& pictures);
  // The output pixels an item certainly paints solid, when it is a solid picture drawn as it is.
  bool SolidRect(const DrawItem& item, SDL_Rect& out) const;
  // The output pixels an item may touch, inside the viewport.
  SDL_Rect Bounds(const DrawItem& item) const;
  // Pages live only in textures: a raster is written straight into its page's texture.
  SDL_Texture* PageTexture(int page);
  AtlasRegion Put(const SDL_Surface& raster, bool silhouette);
  SurfacePtr RasteriseFor(const RasterKey& key, PictureLibrary& pictures);
  static void Mirror(SDL_Surface& s, bool flipX, bool flipY);
  // Puts an exact raster in the atlas (a background's first raster gives way to it).
  const AtlasRegion* PutExact(uint64_t key, PictureId id, const SDL_Surface& raster);
  const AtlasRegion* FindExact(uint64_t key) const;
  // The mirrored copy of a raster already in the atlas (software pages), put in as the exact raster of
  // `key`; null when it does not fit.
  const AtlasRegion* MirrorOf(const AtlasRegion& region, uint64_t key, bool flipX, bool flipY);
  // A copy of a raster already in its software page, packed beside it a row at a time:
  // row(first, stride, dst, y) writes the copy's row y from the raster's rows (first, stride pixels apart).
  template <typename Row>
  bool CopyInAtlas(const AtlasRegion& region, AtlasRegion& copy, Row row);
  // New pictures placed in their pages and made there by the workers; the items showing them are
  // left out until they are in. What finds no free worker is handed out in a later frame.
  void MakeAside(const std::vector<std::pair<PictureId, float>>& wanted, PictureLibrary& pictures);
  // Waits for the pictures that waited under a scene's opening cover and puts them in; false when none
  // is being made.
  bool AwaitCovered(PictureLibrary& pictures);
  // Pictures made on other threads go in once they are ready.
  void TakeMadePictures(PictureLibrary& pictures);
  // Marks the items whose pictures are still being made aside, and must be waited for, when solid
  // pictures above them hide them (the level behind the closed doors of its first frames).
  void SkipCoveredInMaking(const DrawList& list);
  // Waits for a picture being made aside and puts it in; false when it is not being made.
  bool AwaitPicture(PictureId id, PictureLibrary& pictures);
  // Waits for the pictures being made aside that `wanted` picks and puts them in; false when none is.
  template <typename Wanted>
  bool AwaitMaking(Wanted wanted, PictureLibrary& pictures);
  // The first pixel of a page's texture (software pages are their own memory, and stay where they are).
  Uint8* PagePixels(int page, int& pitch);
  // The white silhouette of a raster already in the atlas, packed beside it on first use.
  const AtlasRegion* WhiteOf(const AtlasRegion& region, const RasterKey& key, PictureLibrary& pictures);
  CachedText* TextFor(const TextItem& item, TextEngine& text);
  void MakeText(CachedText& entry, const TextItem& item, TextEngine& text);
  // Aside: a text whose glyphs are being made shows its words from another size meanwhile.
  void DrawFromNearest(CachedText& entry, const TextItem& item, TextEngine& text);
  // What an entry shows: its glyph layout, or a whole-string render; layoutK the size it was made at.
  void ShowLayout(CachedText& e, float layoutK);
  void ShowWhole(CachedText& e, const RenderedText& r, float layoutK);
  void TakeTexts();
  void DrawText(const DrawItem& item, const TextItem& t, const CachedText& entry);
  void EvictTexts();
  // Drops what a text's entry holds, keeping its place's generation.
  static void Forget(CachedText& e);
  static void GiveRoom(CachedText& e);
  static constexpr size_t kRoomyTexts = 64;  // text places made with room to spare
  static constexpr int kRoomyCommands = 4096;  // SDL render commands made ahead
  // One textured quad: corners in output pixels, t0/t1 the picture's corners in texture pixels.
  // plain: the texture is opaque white between t0 and t1, so an upright copy may go as a filled rectangle.
  void Quad(SDL_Texture* texture, Vec2 textureSize, std::array<Vec2, 4> corners, Vec2 t0, Vec2 t1, Color color,
            bool plain = false);
  bool CopyQuad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, Vec2 t0, Vec2 t1, Color color, bool plain);
  // Whether a slot's raster is opaque white all over, looked at once (small rasters in software pages only).
  bool PlainWhite(Slot& slot);
  void DrawPicture(const DrawItem& item, PictureLibrary& pictures);
  const AtlasRegion* ExactRaster(PictureId id, PictureLibrary& pictures, float scale, bool flipX, bool flipY);
  void Flush();
  TexturePtr Upload(const SDL_Surface& surface);

  SDL_Renderer* renderer_;
  Log& log_;
  float rasterScale_ = 0.0f;
  Atlas atlas_;
  std::vector<Slot> slots_;
  std::vector<TexturePtr> pages_;
  std::vector<std::pair<uint64_t, AtlasRegion>> white_;  // raster's place -> its silhouette, sorted
  std::vector<Uint32> edgeRow_;  // a raster's top or bottom edge, repeated out
  std::vector<std::pair<PictureId, float>> toPrepare_;  // pictures first shown this frame
  std::vector<std::pair<PictureId, float>> batch_;      // the part of them made now
  std::vector<PictureLibrary::IntoJob> inPlace_;        // those made straight into their pages
  std::vector<std::pair<PictureId, float>> firstPass_;  // the top ones, made before the rest
  std::vector<SDL_Rect> solids_;                        // solid rectangles over the item looked at
  std::vector<uint8_t> skipped_;                        // items not drawn this frame (hidden, waiting)
  SDL_Rect clip_{0, 0, 0, 0};
  struct Pending {
    uint64_t key = 0;
    int frames = 0;
    uint64_t lastFrame = 0;
  };
  // (picture, size step) -> raster, sorted by key, its room kept: putting one in allocates nothing.
  std::vector<std::pair<uint64_t, AtlasRegion>> exact_;
  // Work on the workers: exact rasters (the scaled copy is drawn meanwhile) and new pictures made in
  // their places.
  struct InFlight {
    int slot = -1;
    PictureWorkers::Kind kind = PictureWorkers::Kind::Raster;
    uint64_t key = 0;  // an exact raster's
    RasterKey raster;
  };
  std::vector<InFlight> inFlight_;
  int exactInFlight_ = 0;
  bool deferNew_ = false;  // this frame, new pictures go to the workers
  // Sizes seen this frame and not yet given a raster: a few dozen, in a list that is reused, so
  // pictures whose size changes every frame (dust, shadows) allocate nothing.
  std::vector<Pending> pending_;
  bool software_ = false;
  std::vector<CachedText> texts_;  // by draw list text place
  CachedText unplaced_;              // a text without a place, made afresh each frame
  GlyphCache glyphs_;
  std::unique_ptr<TextWorker> worker_;  // made when a window first needs it
  uint64_t taken_ = 0, tickets_ = 0;
  uint64_t frame_ = 0;

  // The batch being built: quads sharing one texture go out in one geometry call.
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  float scale_ = 1.0f;
  Vec2 offset_;
  DrawStats stats_;
  // Last, so it goes first: no worker writes into a page that is gone.
  std::unique_ptr<PictureWorkers> workers_;
};

}  // namespace zz
