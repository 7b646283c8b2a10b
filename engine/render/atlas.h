#pragma once
// Atlas pages: pictures packed onto large surfaces by shelves, so one texture serves many sprites.
#include <vector>

#include "engine/render/sdl_handles.h"

namespace zz {

struct AtlasRegion {
  int page = -1;
  SDL_Rect rect{0, 0, 0, 0};
};

class Atlas {
 public:
  explicit Atlas(int pageSize = 2048, int padding = 2);

  // Copies a kPixelFormat picture onto a page; a picture larger than half a page both ways gets a page
  // of its own, of its own size.
  AtlasRegion Add(const SDL_Surface& picture);

  // Packing only, for pages that live in textures: the place for a w x h picture on a page that keeps no
  // pixels here. The caller writes Bordered(picture) at BorderedRect(region) itself. Pages made this way
  // and pages made by Add are never shared.
  AtlasRegion Reserve(int w, int h);
  // Whether a w x h picture gets a page of its own.
  bool OwnPage(int w, int h) const;
  // The picture with its edge pixels repeated one step out (what Add writes), as a silhouette if asked.
  static SurfacePtr Bordered(const SDL_Surface& picture, bool silhouette);
  // Where Bordered(picture) goes for a region: one pixel round it, cut at the page's edges; `from` is
  // the first pixel of Bordered to write there.
  SDL_Rect BorderedRect(const AtlasRegion& region, SDL_Point& from) const;
  // A shared page not yet in a texture takes only the rows it has used, rounded up, and at least
  // minHeight: pages fit what they hold instead of being a whole page of mostly nothing. Later pictures
  // still fill its shelves sideways.
  void Trim(int index, int minHeight);
  // Repeats a region's edge pixels one step out on a page's pixels (what Add writes round a picture).
  static void RepeatEdges(Uint8* page, int pitch, int pageW, int pageH, const SDL_Rect& rect);
  bool dedicated(int index) const { return pages_[static_cast<size_t>(index)].dedicated; }
  int pageWidth(int index) const { return pages_[static_cast<size_t>(index)].w; }
  int pageHeight(int index) const { return pages_[static_cast<size_t>(index)].h; }
  // Pixels of every page: what Add keeps here, or what Reserve's pages take in their textures.
  size_t pageBytes() const;

  int pageCount() const { return static_cast<int>(pages_.size()); }
  SDL_Surface& page(int index) { return *pages_[static_cast<size_t>(index)].pixels; }
  // The page's silhouette (white, the pictures' alpha) for the solid-fill material, made on first use.
  SDL_Surface& whitePage(int index);
  bool hasWhitePage(int index) const { return pages_[static_cast<size_t>(index)].white != nullptr; }
  // Rectangles written to a page, in order: a texture that holds the first n needs only the rest.
  const std::vector<SDL_Rect>& added(int index) const { return pages_[static_cast<size_t>(index)].added; }
  size_t bytes() const;

 private:
  struct Shelf {
    int y, height, x;
  };
  struct Page {
    SurfacePtr pixels;
    SurfacePtr white;
    std::vector<Shelf> shelves;
    int nextY = 0;
    bool dedicated = false;
    bool reserved = false;  // packing only: the pixels live elsewhere
    int w = 0, h = 0;
    std::vector<SDL_Rect> added;
  };
  bool Place(Page& page, int w, int h, SDL_Rect& out) const;
  // The page and place for a w x h picture among pages of one kind, opening a page where none has room.
  AtlasRegion Pack(int w, int h, bool reserved);
  static void Copy(const SDL_Surface& src, SDL_Surface& dst, int x, int y, bool silhouette);

  static constexpr size_t kRoomyPages = 64, kRoomyShelves = 64;
  int pageSize_;
  int padding_;
  std::vector<Page> pages_;
  std::vector<std::vector<Shelf>> spareShelves_;  // made with the atlas, taken by the shared pages it opens
};

}  // namespace zz
