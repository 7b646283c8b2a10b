#include "engine/render/text_worker.h"

namespace zz {

TextWorker::TextWorker(const TextEngine& engine) : engine_(engine.ForAnotherThread(log_)) {
  // Room kept from job to job, so handing one over copies into buffers that are there already.
  for (size_t i = 0; i < kJobs; ++i) {
    Job& job = slots_.job(static_cast<int>(i));
    job.face.file.reserve(256);
    job.codePoints.reserve(256);
    job.item.text.reserve(512);
    job.item.font.reserve(128);
  }
  // With no thread to be had, running() says so, and the caller makes its texts itself.
  slots_.Start(1, [this](Job& job) { Do(job); });
}

TextWorker::~TextWorker() { slots_.Stop(); }

void TextWorker::Do(Job& job) {
  if (!engine_->ready()) {
    job.glyphs.Clear();
    job.whole = RenderedText{};
    return;
  }
  if (job.kind == Job::Kind::Whole) {
    job.whole = engine_->Render(job.item, job.pixelScale);
    return;
  }
  GlyphCache::Make(engine_->ResizedFont(job.face, job.px, job.outlinePx), job.px, job.outlinePx, job.codePoints, job.glyphs,
                   strip_);
}

}  // namespace zz
