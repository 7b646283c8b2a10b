#pragma once
// A text component's place in a draw list's table of texts, held from frame to frame. Each renderer
// keeps its laid-out copy of a text at that place, so drawing a text finds it by index instead of a
// key built from the text and hashed every frame.
#include <cstdint>
#include <vector>

namespace zz {

struct TextSlot {
  int32_t index = -1;  // -1: none (the renderer lays the text out afresh)
  uint32_t generation = 0;
  bool operator==(const TextSlot&) const = default;
};

class TextSlots {
 public:
  // A place unused for this many frames goes to the next text that needs one.
  static constexpr uint64_t kIdleFrames = 600;
  // Room for the places of a busy screen's texts, so a text shown for the first time mid-level finds
  // one without the table growing.
  static constexpr size_t kRoomyPlaces = 256;

  TextSlots() { places_.reserve(kRoomyPlaces); }

  void NextFrame() { ++frame_; }
  // Marks the place as used this frame; false when it was handed to another text meanwhile.
  bool Touch(TextSlot slot) {
    if (slot.index < 0 || static_cast<size_t>(slot.index) >= places_.size()) return false;
    Place& p = places_[static_cast<size_t>(slot.index)];
    if (p.generation != slot.generation) return false;
    p.lastFrame = frame_;
    return true;
  }
  // A new place: a free one (never used, or idle long enough), else one more.
  TextSlot Claim() {
    for (size_t i = 0; i < places_.size(); ++i) {
      Place& p = places_[scan_];
      size_t at = scan_;
      scan_ = (scan_ + 1) % places_.size();
      if (frame_ - p.lastFrame > kIdleFrames) {
        ++p.generation;
        p.lastFrame = frame_;
        return {static_cast<int32_t>(at), p.generation};
      }
    }
    places_.push_back(Place{frame_, 1});
    return {static_cast<int32_t>(places_.size() - 1), 1};
  }
  size_t size() const { return places_.size(); }

 private:
  struct Place {
    uint64_t lastFrame = 0;
    uint32_t generation = 0;
  };
  std::vector<Place> places_;
  size_t scan_ = 0;
  uint64_t frame_ = kIdleFrames + 1;  // so a fresh table's first claims never look idle
};

// Kept by a text component: its place in the list it was last drawn into. A copy starts without a
// place, so two components never share one.
class TextHandle {
 public:
  TextHandle() = default;
  TextHandle(const TextHandle&) {}
  TextHandle& operator=(const TextHandle&) {
    slots_ = nullptr;
    slot_ = {};
    return *this;
  }

  TextSlot Resolve(TextSlots& slots) {
    if (slots_ != &slots || !slots.Touch(slot_)) {
      slots_ = &slots;  // compared, never followed
      slot_ = slots.Claim();
    }
    return slot_;
  }

 private:
  const TextSlots* slots_ = nullptr;
  TextSlot slot_;
};

}  // namespace zz
