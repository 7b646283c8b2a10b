/*
 * Packs pictures into pages by rows called shelves, and keeps a one-pixel copy of each picture's
 * edges around it. Add and Reserve both go through Pack, which tries Place on existing pages of
 * the same kind before it opens a new one. Add then copies the pixels and logs the written
 * rectangle, while Reserve only returns a place and its caller writes the pixels. Regions refer to
 * pages by index and no page is removed, so a page number stays good while the atlas lives.
 */
#include "engine/render/atlas.h"

#include <algorithm>
#include <cstring>

namespace zz {

Atlas::Atlas(int pageSize, int padding) : pageSize_(pageSize), padding_(padding) {
  // Room kept: a page opened mid-level moves no others, and finds its shelf list made.
  pages_.reserve(kRoomyPages);
  spareShelves_.resize(kRoomyPages);
  for (std::vector<Shelf>& shelves : spareShelves_) shelves.reserve(kRoomyShelves);
}

bool Atlas::Place(Page& page, int w, int h, SDL_Rect& out) const {
  if (page.dedicated) return false;
  for (Shelf& s : page.shelves) {
    // A shelf much taller than the picture wastes its height; let such pictures open a new shelf.
    if (h <= s.height && h * 10 >= s.height * 6 && s.x + w + padding_ <= page.w) {
      out = {s.x, s.y, w, h};
      // With padding 2, a 100-wide picture at x 2 covers columns 2 to 101 and the next starts at
      // 104, which leaves 102 and 103 for one repeated edge each.
      s.x += w + padding_;
      return true;
    }
  }
  int y = page.nextY + padding_;
  // Nothing on the page has changed yet, so after a refusal Pack can simply try the next page.
  if (y + h + padding_ > page.h || w + 2 * padding_ > page.w) return false;
  Shelf s{y, h, padding_};
  out = {s.x, y, w, h};
  s.x += w + padding_;
  page.nextY = y + h;
  page.shelves.push_back(s);
  return true;
}

bool Atlas::OwnPage(int w, int h) const {
  // A picture that would take most of a page (a full-screen background) gets a page of its own size:
  // what is left beside it on a shared page is too narrow and too short for much else.
  const bool big = w * 2 > pageSize_ && h * 2 > pageSize_;
  // With pageSize 2048 and padding 2, 1100x1100 is big, 1100x900 shares a page, and 2046x10 needs
  // 2050 columns and so gets its own. Whatever shares is sure to fit an empty page, which Pack
  // relies on when it ignores Place's result there.
  return big || w + 2 * padding_ > pageSize_ || h + 2 * padding_ > pageSize_;
}

AtlasRegion Atlas::Pack(int w, int h, bool reserved) {
  AtlasRegion region;
  const bool fits = !OwnPage(w, h);
  if (fits) {
    for (size_t i = 0; i < pages_.size(); ++i) {
      if (pages_[i].reserved == reserved && Place(pages_[i], w, h, region.rect)) {
        region.page = static_cast<int>(i);
        break;
      }
    }
  }
  if (region.page < 0) {
    Page page;
    if (fits && !spareShelves_.empty()) {
      page.shelves = std::move(spareShelves_.back());
      spareShelves_.pop_back();
    } else if (fits) {
      page.shelves.reserve(kRoomyShelves);
    }
    page.dedicated = !fits;
    page.reserved = reserved;
    page.w = fits ? pageSize_ : w;
    page.h = fits ? pageSize_ : h;
    if (!reserved) {
      page.pixels = MakeSurface(page.w, page.h);
      if (!page.pixels) return {};
      SDL_FillRect(page.pixels.get(), nullptr, 0);
    }
    pages_.push_back(std::move(page));
    region.page = static_cast<int>(pages_.size() - 1);
    if (fits) {
      Place(pages_.back(), w, h, region.rect);
    } else {
      region.rect = {0, 0, w, h};
    }
  }
  return region;
}

AtlasRegion Atlas::Reserve(int w, int h) { return Pack(w, h, true); }

void Atlas::Trim(int index, int minHeight) {
  Page& page = pages_[static_cast<size_t>(index)];
  if (page.dedicated || page.pixels) return;
  constexpr int kRows = 64;
  // nextY leaves out the padding under the last shelf, so it is added before rounding up: nextY 52
  // and padding 2 give 64 rows, and a minHeight of 256 raises that to 256. The clamp keeps the
  // page from growing.
  const int used = (page.nextY + padding_ + kRows - 1) / kRows * kRows;
  page.h = std::clamp(std::max(used, minHeight), 1, page.h);
}

void Atlas::RepeatEdges(Uint8* pixels, int pitch, int pageW, int pageH, const SDL_Rect& r) {
  auto rowOf = [&](int y) { return reinterpret_cast<Uint32*>(pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch)); };
  for (int y = r.y; y < r.y + r.h; ++y) {
    Uint32* row = rowOf(y);
    if (r.x > 0) row[r.x - 1] = row[r.x];
    if (r.x + r.w < pageW) row[r.x + r.w] = row[r.x + r.w - 1];
  }
  // The side columns are filled by now, and the rows are copied from x0 to x1 with them included,
  // so the corners get their pixels too.
  const int x0 = r.x > 0 ? r.x - 1 : r.x, x1 = std::min(r.x + r.w + 1, pageW);
  const size_t bytes = static_cast<size_t>(x1 - x0) * 4;
  if (r.y > 0) std::memcpy(rowOf(r.y - 1) + x0, rowOf(r.y) + x0, bytes);
  if (r.y + r.h < pageH) std::memcpy(rowOf(r.y + r.h) + x0, rowOf(r.y + r.h - 1) + x0, bytes);
}

SurfacePtr Atlas::Bordered(const SDL_Surface& picture, bool silhouette) {
  SurfacePtr out = MakeSurface(picture.w + 2, picture.h + 2);
  if (!out) return out;
  SDL_FillRect(out.get(), nullptr, 0);
  Copy(picture, *out, 1, 1, silhouette);
  return out;
}

SDL_Rect Atlas::BorderedRect(const AtlasRegion& region, SDL_Point& from) const {
  const Page& page = pages_[static_cast<size_t>(region.page)];
  SDL_Rect written{region.rect.x - 1, region.rect.y - 1, region.rect.w + 2, region.rect.h + 2};
  SDL_Rect bounds{0, 0, page.w, page.h};
  SDL_Rect cut;
  SDL_IntersectRect(&written, &bounds, &cut);
  // A region filling its own page loses the border on all sides, so from is {1, 1}; one at 2,2 on
  // a larger shared page keeps its top and left border, so from is {0, 0}.
  from = {cut.x - written.x, cut.y - written.y};
  return cut;
}

size_t Atlas::pageBytes() const {
  size_t total = 0;
  for (const Page& p : pages_) total += static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 4;
  return total;
}

AtlasRegion Atlas::Add(const SDL_Surface& picture) {
  AtlasRegion region = Pack(picture.w, picture.h, false);
  if (region.page < 0) return region;
  Page& page = pages_[static_cast<size_t>(region.page)];
  Copy(picture, *page.pixels, region.rect.x, region.rect.y, false);
  // A silhouette that exists must follow, as whitePage fills it only once.
  if (page.white) Copy(picture, *page.white, region.rect.x, region.rect.y, true);
  // The written area includes the one-pixel border Copy repeats the edges into.
  SDL_Rect written{region.rect.x - 1, region.rect.y - 1, region.rect.w + 2, region.rect.h + 2};
  SDL_Rect bounds{0, 0, page.pixels->w, page.pixels->h};
  SDL_IntersectRect(&written, &bounds, &written);
  page.added.push_back(written);
  return region;
}

SDL_Surface& Atlas::whitePage(int index) {
  Page& page = pages_[static_cast<size_t>(index)];
  // Needs a page made by Add, as a reserved page has no pixels to copy.
  if (!page.white) {
    page.white = MakeSurface(page.pixels->w, page.pixels->h);
    Copy(*page.pixels, *page.white, 0, 0, true);
  }
  return *page.white;
}

void Atlas::Copy(const SDL_Surface& src, SDL_Surface& dst, int x, int y, bool silhouette) {
  for (int row = 0; row < src.h; ++row) {
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) + row * src.pitch);
    Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst.pixels) + (y + row) * dst.pitch) + x;
    if (!silhouette) {
      std::memcpy(to, from, static_cast<size_t>(src.w) * 4);
    } else {
      // Keeps the alpha byte and turns the colour white: 0x80123456 becomes 0x80FFFFFF.
      for (int col = 0; col < src.w; ++col) to[col] = (from[col] & 0xFF000000u) | 0x00FFFFFFu;
    }
  }
  // Repeat the edge pixels one step out, so filtering at the edge never mixes in the neighbour's
  // padding (tiles placed side by side would show a seam).
  RepeatEdges(static_cast<Uint8*>(dst.pixels), dst.pitch, dst.w, dst.h, SDL_Rect{x, y, src.w, src.h});
}

size_t Atlas::bytes() const {
  size_t total = 0;
  for (const Page& p : pages_) {
    // Reserved pages add nothing here; pageBytes counts them by their width and height.
    if (!p.pixels) continue;
    total += static_cast<size_t>(p.pixels->pitch) * static_cast<size_t>(p.pixels->h);
    if (p.white) total += static_cast<size_t>(p.white->pitch) * static_cast<size_t>(p.white->h);
  }
  return total;
}

}  // namespace zz
