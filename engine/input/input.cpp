/*
 * Turns the raw events a backend queues into the touches, keys and mouse buttons the game reads
 * for one frame. The Queue methods append to a list, and BeginFrame does the rest: it drops
 * touches already reported as ended, clears the one-frame flags, applies the list in order, and
 * rebuilds the touch list from the finger records. Those records live in a vector, and a second
 * list sorted by finger id holds their indices, so the indices have to be rebuilt whenever records
 * are erased.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <string>

namespace zz {

namespace {
struct KeyNameRow {
  Key key;
  std::string_view name;
};
// Searched in both directions. Recordings store the name KeyName gives and scripts are read
// through KeyFromName, so a key without a row here would be written as "unknown" and refused on
// replay.
constexpr KeyNameRow kKeyNames[] = {
    {Key::Escape, "escape"}, {Key::Back, "back"},   {Key::Space, "space"},   {Key::Enter, "enter"},
    {Key::Tab, "tab"},       {Key::Backspace, "backspace"}, {Key::Left, "left"}, {Key::Right, "right"},
    {Key::Up, "up"},         {Key::Down, "down"},   {Key::F11, "f11"},
    {Key::A, "a"}, {Key::B, "b"}, {Key::C, "c"}, {Key::D, "d"}, {Key::E, "e"}, {Key::F, "f"}, {Key::G, "g"},
    {Key::H, "h"}, {Key::I, "i"}, {Key::J, "j"}, {Key::K, "k"}, {Key::L, "l"}, {Key::M, "m"}, {Key::N, "n"},
    {Key::O, "o"}, {Key::P, "p"}, {Key::Q, "q"}, {Key::R, "r"}, {Key::S, "s"}, {Key::T, "t"}, {Key::U, "u"},
    {Key::V, "v"}, {Key::W, "w"}, {Key::X, "x"}, {Key::Y, "y"}, {Key::Z, "z"},
    {Key::Num0, "0"}, {Key::Num1, "1"}, {Key::Num2, "2"}, {Key::Num3, "3"}, {Key::Num4, "4"},
    {Key::Num5, "5"}, {Key::Num6, "6"}, {Key::Num7, "7"}, {Key::Num8, "8"}, {Key::Num9, "9"},
    {Key::PadA, "pad_a"}, {Key::PadB, "pad_b"}, {Key::PadX, "pad_x"}, {Key::PadY, "pad_y"},
    {Key::PadStart, "pad_start"}, {Key::PadBack, "pad_back"}, {Key::PadLeft, "pad_left"},
    {Key::PadRight, "pad_right"}, {Key::PadUp, "pad_up"}, {Key::PadDown, "pad_down"},
};
}  // namespace

Key KeyFromName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The aliases stay out of the table so that each key has one name when written.
  if (lower == "esc") return Key::Escape;
  if (lower == "return") return Key::Enter;
  for (const auto& row : kKeyNames)
    if (row.name == lower) return row.key;
  return Key::Unknown;
}

std::string_view KeyName(Key key) {
  for (const auto& row : kKeyNames)
    if (row.key == key) return row.name;
  return "unknown";
}

const Touch* Input::FindTouch(int fingerId) const {
  // One id can have two touches in a frame, for example when an up is followed by a new down. The
  // older one comes first and is returned. The pointer lasts until the next BeginFrame.
  for (const auto& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool Input::anyKeyDown() const {
  // Looks at presses that arrived this frame, so a key that is merely still held does not count.
  return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }) ||
         std::any_of(mouseDown_.begin(), mouseDown_.end(), [](bool b) { return b; });
}

void Input::QueueTouchDown(int fingerId, Vec2 pos) { queue_.push_back({EventKind::TouchDown, fingerId, true, pos}); }
void Input::QueueTouchMove(int fingerId, Vec2 pos) { queue_.push_back({EventKind::TouchMove, fingerId, true, pos}); }
void Input::QueueTouchUp(int fingerId, Vec2 pos) { queue_.push_back({EventKind::TouchUp, fingerId, false, pos}); }
void Input::QueueTouchCancel(int fingerId) { queue_.push_back({EventKind::TouchCancel, fingerId, false, {}}); }
void Input::QueueMouseButton(int button, bool pressed, Vec2 pos) {
  queue_.push_back({EventKind::MouseButton, button, pressed, pos});
}
void Input::QueueMouseMove(Vec2 pos) { queue_.push_back({EventKind::MouseMove, 0, false, pos}); }
void Input::QueueKey(Key key, bool pressed) {
  // Count would index one past the end of the key arrays, and Unknown stands for no real key.
  if (key == Key::Unknown || key == Key::Count) return;
  queue_.push_back({EventKind::KeyEvent, static_cast<int>(key), pressed, {}});
}
void Input::QueueReleaseAll() { queue_.push_back({EventKind::ReleaseAll, 0, false, {}}); }

Input::Input() {
  // Room for a busy hand from the start: taps in play allocate nothing.
  constexpr size_t kRoom = 32;
  queue_.reserve(kRoom);
  fingers_.reserve(kRoom);
  live_.reserve(kRoom);
  touches_.reserve(kRoom);
}

std::vector<std::pair<int, size_t>>::iterator Input::LiveAt(int id) {
  // Gives the entry for the id or, when there is none, the place where inserting it keeps the list
  // sorted. Callers must therefore compare the id themselves.
  return std::lower_bound(live_.begin(), live_.end(), id, [](const auto& entry, int key) { return entry.first < key; });
}

void Input::SetLive(int id, size_t index) {
  auto it = LiveAt(id);
  if (it != live_.end() && it->first == id)
    it->second = index;
  else
    live_.insert(it, {id, index});
}

Input::Finger* Input::FindFinger(int id) {
  auto it = LiveAt(id);
  if (it == live_.end() || it->first != id) return nullptr;
  ++fingerVisits_;
  // Points into the vector, so it must not be used after a record is added or erased.
  return &fingers_[it->second];
}

void Input::FingerDown(int id, Vec2 pos) {
  if (Finger* f = FindFinger(id)) {
    // A second down without an up: the platform lost the up; end the old touch first.
    f->ending = true;
    f->cancelling = true;
  }
  // The size before the push is the index the new record will get. An older entry for the same id
  // is overwritten, which leaves the ended record out of reach of later events.
  SetLive(id, fingers_.size());
  fingers_.push_back({id, pos, pos, true, false, false});
}

void Input::FingerMove(int id, Vec2 pos) {
  // Moves within a frame collapse into the last position: 10, 12, 15 is reported as one move of 5.
  // A move for a finger that is not down is dropped.
  if (Finger* f = FindFinger(id)) f->position = pos;
}

void Input::FingerUp(int id, Vec2 pos, bool cancel) {
  if (Finger* f = FindFinger(id)) {
    // A cancel carries no position, so the finger stays where it was last seen.
    if (!cancel) f->position = pos;
    f->ending = true;
    f->cancelling = cancel;
    // Once the id is unlisted, a later down in the same queue starts a new record instead of
    // reviving this one.
    live_.erase(LiveAt(id));
  }
}

void Input::BeginFrame() {
  // Touches reported as ended last frame are gone now.
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                [](const Finger& f) { return f.ending && !f.began; }),
                 fingers_.end());
  // Erasing shifted the records, so the old indices no longer fit.
  live_.clear();
  for (size_t i = 0; i < fingers_.size(); ++i) {
    Finger& f = fingers_[i];
    ++fingerVisits_;
    // A tap that went down and up within one frame survived the erase above because began was
    // still set. With the flag cleared it is reported as Ended this frame and erased at the start
    // of the next.
    f.began = false;
    f.lastPosition = f.position;
    if (!f.ending) SetLive(f.id, i);
  }
  // These flags last one frame, while the held arrays carry over from frame to frame.
  down_.fill(false);
  up_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);

  for (const Event& e : queue_) {
    switch (e.kind) {
      case EventKind::TouchDown: FingerDown(e.id, e.pos); break;
      case EventKind::TouchMove: FingerMove(e.id, e.pos); break;
      case EventKind::TouchUp: FingerUp(e.id, e.pos, false); break;
      case EventKind::TouchCancel: FingerUp(e.id, {}, true); break;
      case EventKind::MouseMove:
        mousePosition_ = e.pos;
        // Without the button there is no finger to move, as a touch cannot hover.
        if (mouseAsTouch && mouseHeld_[0]) FingerMove(0, e.pos);
        break;
      case EventKind::MouseButton:
        // Button numbers are not checked when queued, so this guards the array accesses below.
        if (e.id < 0 || e.id >= kMouseButtons) break;
        mousePosition_ = e.pos;
        if (e.pressed && !mouseHeld_[e.id]) {
          mouseHeld_[e.id] = true;
          mouseDown_[e.id] = true;
          if (mouseAsTouch && e.id == 0) FingerDown(0, e.pos);
        } else if (!e.pressed && mouseHeld_[e.id]) {
          mouseHeld_[e.id] = false;
          mouseUp_[e.id] = true;
          if (mouseAsTouch && e.id == 0) FingerUp(0, e.pos, false);
        }
        break;
      case EventKind::KeyEvent: {
        size_t k = static_cast<size_t>(e.id);
        // Repeated presses of a held key make no new edge. A press and release in one frame set
        // both flags but leave the key not held, so GetKeyDown sees the tap and GetKey does not.
        if (e.pressed && !held_[k]) {
          held_[k] = true;
          down_[k] = true;
        } else if (!e.pressed && held_[k]) {
          held_[k] = false;
          up_[k] = true;
        }
        break;
      }
      case EventKind::ReleaseAll:
        for (size_t k = 0; k < held_.size(); ++k)
          if (held_[k]) { held_[k] = false; up_[k] = true; }
        for (int b = 0; b < kMouseButtons; ++b)
          if (mouseHeld_[b]) { mouseHeld_[b] = false; mouseUp_[b] = true; }
        for (auto& f : fingers_)
          if (!f.ending) { f.ending = true; f.cancelling = true; }
        // No finger is down any more, so later moves and ups in this queue are ignored until a new
        // down arrives.
        live_.clear();
        break;
    }
  }
  // Whoever reads queued() has to do so before this point.
  queue_.clear();

  touches_.clear();
  for (auto& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    if (f.began) {
      // A touch that began and ended in one frame reports Began now and Ended next frame.
      t.phase = TouchPhase::Began;
      t.deltaPosition = {};
    } else if (f.ending) {
      t.phase = f.cancelling ? TouchPhase::Cancelled : TouchPhase::Ended;
      t.deltaPosition = f.position - f.lastPosition;
    } else {
      t.deltaPosition = f.position - f.lastPosition;
      // Only the start and end of the frame are compared, so a finger that went out and came back
      // to the same point is Stationary.
      t.phase = (t.deltaPosition == Vec2{}) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    touches_.push_back(t);
  }
}

}  // namespace zz
