#pragma once
// A thread of its own that makes a window's new glyphs and whole-string texts, with fonts of its own,
// so a frame that shows a glyph for the first time (a new size, a new word) or a changed CJK text
// does none of FreeType's or HarfBuzz's work, nor their allocations. The frame hands over a job from
// a fixed set, whose buffers keep their room from job to job, and takes the done ones in at the start
// of a later frame; meanwhile it draws what it has. Screenshots make everything at once instead.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/glyph_cache.h"
#include "engine/render/job_slots.h"
#include "engine/render/text_engine.h"

namespace zz {

class TextWorker {
 public:
  struct Job {
    enum class Kind : uint8_t { Glyphs, Whole };
    Kind kind = Kind::Glyphs;
    // Glyphs: these code points of a face at a size and outline, for the cache's generation.
    FontFace face;
    int px = 0, outlinePx = 0;
    uint32_t generation = 0;
    std::vector<uint32_t> codePoints;
    MadeGlyphs glyphs;
    // Whole: a text rendered as one string at pixelScale, for a text place and the entry's ticket.
    TextItem item;
    float pixelScale = 1.0f, k = 0.0f;
    int32_t place = -1;
    uint32_t placeGeneration = 0;
    uint64_t ticket = 0;
    RenderedText whole;
  };

  // The thread's engine shares `engine`'s lock on opening and closing faces.
  explicit TextWorker(const TextEngine& engine);
  ~TextWorker();
  TextWorker(const TextWorker&) = delete;
  TextWorker& operator=(const TextWorker&) = delete;

  // False when the system gave no thread: nothing is ever made aside then.
  bool running() const { return slots_.threads() > 0; }
  // A free job to fill and Send, or null while every job is out.
  Job* Claim() {
    const int slot = slots_.Claim();
    return slot < 0 ? nullptr : &slots_.job(slot);
  }
  void Send(Job& job) { slots_.Submit(slots_.SlotOf(job)); }
  // Hands each done job to `take`, then frees it (its buffers keep their room).
  template <typename F>
  void TakeDone(F&& take) {
    slots_.TakeDone(take, [](Job& job) {
      job.glyphs.Clear();
      job.whole = RenderedText{};
    });
  }
  // Blocks until every job sent is done (tests and the bench).
  void WaitIdle() { slots_.WaitAll(); }
  size_t outstanding() const { return slots_.outstanding(); }

 private:
  static constexpr size_t kJobs = 16;
  void Do(Job& job);

  Log log_;  // the thread's own: Log is not shared between threads
  std::unique_ptr<TextEngine> engine_;
  std::string strip_;
  JobSlots<Job, kJobs, JobOrder::Slot> slots_;
};

}  // namespace zz
