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
    std::vector<SDL_Rect> added;
  };
  bool Place(Page& page, int w, int h, SDL_Rect& out) const;
  static void Copy(const SDL_Surface& src, SDL_Surface& dst, int x, int y, bool silhouette);

  int pageSize_;
  int padding_;
  std::vector<Page> pages_;
};

}  // namespace zz
