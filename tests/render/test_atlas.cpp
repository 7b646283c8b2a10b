// Atlas packing: pictures keep their pixels, never overlap, repeat their edges into the padding,
// and a picture larger than a page gets a page of its own.
#include <gtest/gtest.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/atlas.h"

namespace zz {
namespace {

SurfacePtr Filled(int w, int h, Uint32 argb) {
  SurfacePtr s = MakeSurface(w, h);
  SDL_FillRect(s.get(), nullptr, argb);
  return s;
}

Uint32 At(SDL_Surface& s, int x, int y) {
  return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4);
}

TEST(Atlas, PagesOpenedForPicturesShownMidLevelTakeNoMemory) {
  // Packing pages (their pixels live in textures): a shared page opened later, and its shelves, use
  // room the atlas made when it was made.
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "measured with glibc's own figures, which do not see the sanitiser's allocations";
#else
  Atlas atlas(512, 2);
  const size_t before = mallinfo2().uordblks;
  int pages = 0;
  for (int i = 0; i < 200; ++i) {
    const AtlasRegion r = atlas.Reserve(60 + i % 7 * 20, 40 + i % 5 * 30);
    ASSERT_GE(r.page, 0);
    pages = std::max(pages, r.page + 1);
  }
  EXPECT_GE(pages, 4);
  EXPECT_EQ(mallinfo2().uordblks, before);
#endif
}

TEST(Atlas, PacksWithoutOverlapAndKeepsPixels) {
  Atlas atlas(256, 2);
  struct Placed {
    AtlasRegion region;
    Uint32 colour;
  };
  std::vector<Placed> placed;
  for (int i = 0; i < 80; ++i) {
    int w = 10 + (i * 7) % 50, h = 8 + (i * 13) % 40;
    Uint32 colour = 0xFF000000u | static_cast<Uint32>(i * 5 + 1);
    placed.push_back({atlas.Add(*Filled(w, h, colour)), colour});
    ASSERT_GE(placed.back().region.page, 0);
  }
  EXPECT_GT(atlas.pageCount(), 1);  // 80 pictures do not fit one 256 px page
  for (size_t i = 0; i < placed.size(); ++i) {
    const AtlasRegion& a = placed[i].region;
    SDL_Surface& page = atlas.page(a.page);
    EXPECT_EQ(At(page, a.rect.x, a.rect.y), placed[i].colour);
    EXPECT_EQ(At(page, a.rect.x + a.rect.w - 1, a.rect.y + a.rect.h - 1), placed[i].colour);
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const AtlasRegion& b = placed[j].region;
      if (a.page != b.page) continue;
      // Apart by at least the padding.
      SDL_Rect ga{a.rect.x - 1, a.rect.y - 1, a.rect.w + 2, a.rect.h + 2};
      EXPECT_FALSE(SDL_HasIntersection(&ga, &b.rect)) << i << " and " << j;
    }
  }
}

TEST(Atlas, EdgesRepeatIntoThePadding) {
  Atlas atlas(64, 2);
  AtlasRegion r = atlas.Add(*Filled(10, 10, 0xFF123456u));
  SDL_Surface& page = atlas.page(r.page);
  EXPECT_EQ(At(page, r.rect.x - 1, r.rect.y), 0xFF123456u);
  EXPECT_EQ(At(page, r.rect.x + 10, r.rect.y + 9), 0xFF123456u);
  EXPECT_EQ(At(page, r.rect.x + 5, r.rect.y - 1), 0xFF123456u);
  EXPECT_EQ(At(page, r.rect.x - 1, r.rect.y + 10), 0xFF123456u);
  EXPECT_EQ(At(page, r.rect.x - 2, r.rect.y), 0u);  // only one pixel out
}

TEST(Atlas, OversizedPictureGetsItsOwnPageAndSilhouette) {
  Atlas atlas(64, 2);
  atlas.Add(*Filled(8, 8, 0xFF00FF00u));
  AtlasRegion big = atlas.Add(*Filled(100, 70, 0x80FF0000u));
  EXPECT_EQ(big.page, 1);
  EXPECT_EQ(atlas.page(1).w, 100);
  EXPECT_EQ(big.rect.x, 0);
  // Later small pictures still go to shared pages.
  EXPECT_EQ(atlas.Add(*Filled(8, 8, 0xFF0000FFu)).page, 0);
  // The silhouette keeps the alpha and makes the colour white.
  EXPECT_EQ(At(atlas.whitePage(1), 50, 30), 0x80FFFFFFu);
}

TEST(Atlas, APictureTakingMostOfAPageGetsAPageOfItsSize) {
  struct Case {
    int w, h;
    bool own;
  } cases[] = {{40, 36, true}, {60, 60, true}, {40, 20, false}, {20, 40, false}, {32, 32, false}};
  for (const Case& c : cases) {
    Atlas atlas(64, 2);
    atlas.Add(*Filled(8, 8, 0xFF00FF00u));
    AtlasRegion r = atlas.Add(*Filled(c.w, c.h, 0xFFFF0000u));
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(r.page, c.own ? 1 : 0);
    EXPECT_EQ(atlas.page(r.page).w, c.own ? c.w : 64);
    EXPECT_EQ(At(atlas.page(r.page), r.rect.x + c.w - 1, r.rect.y + c.h - 1), 0xFFFF0000u);
  }
}

// Pages that live in textures: packing without pixels here, and the bordered copy the caller writes
// must be exactly what Add would have written, cut the same way at the page's edge.
TEST(Atlas, ReservedPagesPackLikeAddAndTheBorderedCopyMatchesIt) {
  Atlas kept(64, 2), reserved(64, 2);
  for (int i = 0; i < 13; ++i) {
    // Twelve small ones on shared pages, then one on a page of its own (placed at its corner).
    SurfacePtr picture = i < 12 ? Filled(10, 6, 0xFF123456u) : Filled(40, 36, 0xFF654321u);
    AtlasRegion a = kept.Add(*picture);
    AtlasRegion r = reserved.Reserve(picture->w, picture->h);
    ASSERT_EQ(a.page, r.page);
    ASSERT_TRUE(SDL_RectEquals(&a.rect, &r.rect));
    SDL_Point from;
    SDL_Rect to = reserved.BorderedRect(r, from);
    SurfacePtr bordered = Atlas::Bordered(*picture, false);
    for (int y = 0; y < to.h; ++y)
      for (int x = 0; x < to.w; ++x)
        ASSERT_EQ(At(*bordered, from.x + x, from.y + y), At(kept.page(a.page), to.x + x, to.y + y)) << i;
  }
  EXPECT_EQ(reserved.bytes(), 0u) << "no pixels kept for reserved pages";
  EXPECT_EQ(reserved.pageBytes(), kept.bytes());
  EXPECT_EQ(At(*Atlas::Bordered(*Filled(4, 4, 0x80FF0000u), true), 0, 0), 0x80FFFFFFu);
}

// A page made for a few pictures keeps only the rows they use (whole bands of 64, at least the minimum
// asked): later pictures still fill its shelves sideways, and one taller than what is left opens a page.
TEST(Atlas, ATrimmedPageFitsWhatItHoldsAndStillTakesSmallerPictures) {
  struct Case {
    int minHeight, pictureHeight, expectRows;
  };
  for (const Case c : {Case{0, 30, 64}, Case{0, 70, 128}, Case{256, 30, 256}, Case{1000, 30, 512}}) {
    SCOPED_TRACE(c.pictureHeight);
    Atlas atlas(512, 2);
    const AtlasRegion first = atlas.Reserve(100, c.pictureHeight);
    atlas.Trim(first.page, c.minHeight);
    EXPECT_EQ(atlas.pageWidth(first.page), 512);
    EXPECT_EQ(atlas.pageHeight(first.page), c.expectRows);
    EXPECT_EQ(atlas.pageBytes(), size_t{512} * static_cast<size_t>(c.expectRows) * 4);
    const AtlasRegion beside = atlas.Reserve(100, c.pictureHeight);  // same shelf
    EXPECT_EQ(beside.page, first.page);
    EXPECT_EQ(beside.rect.y, first.rect.y);
    const AtlasRegion tall = atlas.Reserve(50, c.expectRows);  // cannot fit under the trimmed edge
    EXPECT_NE(tall.page, first.page);
    EXPECT_LE(tall.rect.y + tall.rect.h, atlas.pageHeight(tall.page));
  }
  // A page of its own already fits its picture; trimming leaves it be.
  Atlas atlas(512, 2);
  const AtlasRegion own = atlas.Reserve(400, 300);
  atlas.Trim(own.page, 0);
  EXPECT_EQ(atlas.pageHeight(own.page), 300);
}

}  // namespace
}  // namespace zz
