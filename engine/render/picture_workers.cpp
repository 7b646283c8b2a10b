#include "engine/render/picture_workers.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace zz {

PictureWorkers::PictureWorkers(int threads) {
  for (int i = 0; i < kSlots; ++i) {
    // Room for the usual names and paths, so filling a slot in seldom grows a string.
    Job& j = slots_.job(i);
    j.picture.name.reserve(96);
    j.picture.path.reserve(256);
    j.cacheDir.reserve(256);
  }
  slots_.Start(threads, Make, kBusyBytes, RasterBytes, [] {
#ifdef __GLIBC__
    // Idle: what the pictures' parsing and rasters freed goes back to the system. glibc keeps a
    // thread's freed memory in its arena (and, once a large block is freed, serves blocks that
    // size from the arena instead of mapping them), so a burst of pictures would stay resident.
    malloc_trim(0);
#endif
  });
}

PictureWorkers::~PictureWorkers() { slots_.Stop(); }

void PictureWorkers::Release(int slot) {
  Job& j = job(slot);
  j.made = {};  // the raster goes now, not when the slot is next used
  j.into = {};
  j.pixels = nullptr;
  slots_.Release(slot);
}

size_t PictureWorkers::RasterBytes(const Job& j) {
  const SDL_Point size = PictureLibrary::SizeAt(j.picture, j.scale);
  return static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4;
}

void PictureWorkers::Make(Job& j) {
  if (j.kind == Kind::Raster) {
    j.made = PictureLibrary::MakeDetached(j.picture, j.scale, j.cacheDir);
    return;
  }
  const SDL_Point size = PictureLibrary::SizeAt(j.picture, j.scale);
  j.into = PictureLibrary::MakeInto(j.picture, j.scale, j.cacheDir, size.x, size.y, j.pixels, j.pitch, j.checkSolid);
}

}  // namespace zz
