#include "engine/render/text_worker.h"

#include <system_error>

namespace zz {

TextWorker::TextWorker(const TextEngine& engine) : engine_(engine.ForAnotherThread(log_)) {
  // Room kept from job to job, so handing one over copies into buffers that are there already.
  for (Job& job : jobs_) {
    job.face.file.reserve(256);
    job.codePoints.reserve(256);
    job.item.text.reserve(512);
    job.item.font.reserve(128);
  }
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No thread to be had: running() says so, and the caller makes its texts itself.
  }
}

TextWorker::~TextWorker() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

TextWorker::Job* TextWorker::Claim() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t i = 0; i < jobs_.size(); ++i) {
    if (states_[i] != State::Free) continue;
    states_[i] = State::Claimed;
    return &jobs_[i];
  }
  return nullptr;
}

void TextWorker::Send(Job& job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    states_[static_cast<size_t>(&job - jobs_.data())] = State::Queued;
  }
  wake_.notify_one();
}

void TextWorker::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] {
    for (State s : states_)
      if (s == State::Queued || s == State::Working) return false;
    return true;
  });
}

size_t TextWorker::outstanding() const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t n = 0;
  for (State s : states_) n += s == State::Queued || s == State::Working;
  return n;
}

void TextWorker::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    size_t next = jobs_.size();
    wake_.wait(lock, [&] {
      for (size_t i = 0; i < jobs_.size() && next == jobs_.size(); ++i)
        if (states_[i] == State::Queued) next = i;
      return stop_ || next < jobs_.size();
    });
    if (stop_) return;
    states_[next] = State::Working;
    lock.unlock();
    Do(jobs_[next]);
    lock.lock();
    states_[next] = State::Done;
    idle_.notify_all();
  }
}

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
