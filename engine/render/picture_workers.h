#pragma once
// Pictures made off the frame thread: a few threads kept for the renderer's life and a fixed set of
// job slots used again from job to job, so handing a picture out, and taking it back, allocates
// nothing on the frame thread (a slot's strings keep the room they grew to).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/job_slots.h"
#include "engine/render/picture_library.h"

namespace zz {

class PictureWorkers {
 public:
  enum class Kind : uint8_t {
    Raster,  // a raster of its own (PictureLibrary::MakeDetached)
    Into,    // straight into the caller's rows (PictureLibrary::MakeInto)
  };
  struct Job {
    // Filled in by the frame thread before Submit; a copy, so the job touches nothing of the library.
    Kind kind = Kind::Raster;
    PictureInfo picture;
    std::string cacheDir;
    float scale = 1.0f;
    uint64_t key = 0;   // the caller's own
    Uint8* pixels = nullptr;  // Into: where the rows go, `pitch` bytes apart
    int pitch = 0;
    bool checkSolid = false;
    // What came of it, read once Done.
    PictureLibrary::Detached made;  // Raster
    PictureLibrary::MadeInto into;  // Into
  };
  static constexpr int kSlots = 16;
  // The rasters being made at once stay within this (each needs a buffer of its own on the way, and a
  // level's first pictures are backgrounds of 10 MB each, made while its music is made too): one that
  // would go over waits its turn, and one alone always goes.
  static constexpr size_t kBusyBytes = size_t{8} << 20;

  // Starts `threads` threads (fewer when the system refuses; none: every Claim fails).
  explicit PictureWorkers(int threads);
  ~PictureWorkers();  // drops the jobs not started and waits for those under way
  PictureWorkers(const PictureWorkers&) = delete;
  PictureWorkers& operator=(const PictureWorkers&) = delete;

  // A free slot to fill in and Submit, or -1 when every slot is taken (or no thread runs).
  int Claim() { return slots_.Claim(); }
  Job& job(int slot) { return slots_.job(slot); }
  void Submit(int slot) { slots_.Submit(slot); }
  bool Done(int slot) const { return slots_.Done(slot); }
  // Gives a slot back (done, or claimed and never submitted).
  void Release(int slot);
  // Waits until a submitted job is done.
  void WaitFor(int slot) { slots_.WaitFor(slot); }
  // Waits until every submitted job is done.
  void WaitAll() { slots_.WaitAll(); }
  // Drops the jobs not started (they count as done, with nothing made) and waits for those under way.
  void Cancel() { slots_.Cancel(); }
  int threads() const { return slots_.threads(); }

 private:
  static void Make(Job& job);
  static size_t RasterBytes(const Job& job);

  JobSlots<Job, kSlots> slots_;
};

}  // namespace zz
