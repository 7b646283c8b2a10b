#pragma once
// The input model the game reads each frame: touches with phases, mouse, keyboard and a gamepad.
// A backend (the window, or scripted input) queues raw events; BeginFrame turns them into this
// frame's state. Positions are in logical screen pixels (1920x1080), origin bottom-left, y up.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/math.h"

namespace zz {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class Key : uint8_t {
  Unknown, Escape, Back, Space, Enter, Tab, Backspace, Left, Right, Up, Down, F11,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  // Gamepad buttons arrive as keys too.
  PadA, PadB, PadX, PadY, PadStart, PadBack, PadLeft, PadRight, PadUp, PadDown,
  Count
};

// "space", "escape", "a", "f11", "pad_a" ...; Key::Unknown when unknown.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

class Input {
 public:
  Input();
  static constexpr int kMouseButtons = 3;

  // Frame state.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* FindTouch(int fingerId) const;

  bool GetKey(Key k) const { return held_[Index(k)]; }
  bool GetKeyDown(Key k) const { return down_[Index(k)]; }
  bool GetKeyUp(Key k) const { return up_[Index(k)]; }
  bool GetMouseButton(int b) const { return b >= 0 && b < kMouseButtons && mouseHeld_[b]; }
  bool GetMouseButtonDown(int b) const { return b >= 0 && b < kMouseButtons && mouseDown_[b]; }
  bool GetMouseButtonUp(int b) const { return b >= 0 && b < kMouseButtons && mouseUp_[b]; }
  Vec2 mousePosition() const { return mousePosition_; }
  bool anyKeyDown() const;

  // When true (the desktop default) the left mouse button is also finger 0.
  bool mouseAsTouch = true;

  // Backend side: raw events, applied at the next BeginFrame in arrival order.
  void QueueTouchDown(int fingerId, Vec2 pos);
  void QueueTouchMove(int fingerId, Vec2 pos);
  void QueueTouchUp(int fingerId, Vec2 pos);
  void QueueTouchCancel(int fingerId);
  void QueueMouseButton(int button, bool pressed, Vec2 pos);
  void QueueMouseMove(Vec2 pos);
  void QueueKey(Key key, bool pressed);
  // Ends every touch and releases every key and button (focus loss).
  void QueueReleaseAll();

  void BeginFrame();

  // Finger records looked at so far: the yardstick for what a burst of events costs.
  size_t fingerRecordsVisited() const { return fingerVisits_; }

  // The raw events queued for the next frame, as they arrived (a session recorder reads them).
  enum class EventKind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseButton, MouseMove, KeyEvent, ReleaseAll };
  struct Event {
    EventKind kind;
    int id = 0;  // finger, mouse button or key
    bool pressed = false;
    Vec2 pos;
  };
  const std::vector<Event>& queued() const { return queue_; }

 private:
  struct Finger {
    int id;
    Vec2 position;
    Vec2 lastPosition;
    bool began = false;        // reported as Began this frame
    bool ending = false;       // up arrived; report Ended next
    bool cancelling = false;
  };

  static size_t Index(Key k) { return static_cast<size_t>(k); }
  Finger* FindFinger(int id);
  void FingerDown(int id, Vec2 pos);
  void FingerMove(int id, Vec2 pos);
  void FingerUp(int id, Vec2 pos, bool cancel);

  std::vector<Event> queue_;
  std::vector<Finger> fingers_;
  // Finger id -> its record in fingers_ that has not ended, sorted by id; ended records of the same
  // id may pile up behind it in a burst, so they are never searched. A kept list rather than a hash
  // map: a tap makes and frees no node.
  std::vector<std::pair<int, size_t>> live_;
  std::vector<std::pair<int, size_t>>::iterator LiveAt(int id);
  void SetLive(int id, size_t index);
  size_t fingerVisits_ = 0;
  std::vector<Touch> touches_;
  std::array<bool, static_cast<size_t>(Key::Count)> held_{}, down_{}, up_{};
  std::array<bool, kMouseButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  Vec2 mousePosition_;
};

}  // namespace zz
