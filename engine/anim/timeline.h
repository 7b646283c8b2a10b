#pragma once
// Timelines: keyed tracks on objects of the scene (position, scale, colour, activation) and named events,
// played by a TimelinePlayer. Used for scripted bits such as the shop's throw demonstration.
//
// Sampling: position, scale and colour blend linearly between the keys around the time and hold the
// first / last key outside them. An activation track holds the latest key at or before the time;
// before its first key the object has the opposite of that key (a track that shows an object at 0.5 s
// keeps it hidden until then). Keys need not be given in order; the player sorts them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

namespace zz {

struct Vec2Key {
  float time = 0.0f;
  Vec2 value;
};

struct ColorKey {
  float time = 0.0f;
  Color value;
};

struct ActiveKey {
  float time = 0.0f;
  bool active = true;
};

struct TimelineEvent {
  float time = 0.0f;
  std::string name;
};

// Local position of the target (relative to its parent).
struct PositionTrack {
  ObjectRef target;
  std::vector<Vec2Key> keys;
};

struct ScaleTrack {
  ObjectRef target;
  std::vector<Vec2Key> keys;
};

// Goes to the setter when there is one, else to the Sprite (or interface graphic) of the target. With a target given, a
// removed target skips the track even when a setter is set (the setter most likely writes into it).
struct ColorTrack {
  ObjectRef target;
  std::function<void(Color)> setter;
  std::vector<ColorKey> keys;
};

struct ActivationTrack {
  ObjectRef target;
  std::vector<ActiveKey> keys;
};

struct Timeline {
  std::string name;
  float duration = 0.0f;  // 0 or less: the time of the last key or event
  std::vector<PositionTrack> positionTracks;
  std::vector<ScaleTrack> scaleTracks;
  std::vector<ColorTrack> colorTracks;
  std::vector<ActivationTrack> activationTracks;
  std::vector<TimelineEvent> events;

  float Length() const;
  void SortKeys();

  // Values at a time; the key lists must be sorted and non-empty.
  static Vec2 Sample(const std::vector<Vec2Key>& keys, float time);
  static Color Sample(const std::vector<ColorKey>& keys, float time);
  static bool Sample(const std::vector<ActiveKey>& keys, float time);
};

enum class TimelineWrap {
  None,  // at the end: the final state is applied, playing stops and the time goes back to 0
  Hold,  // at the end: the time stays there and the final state holds until Stop
  Loop,  // starts over
};

class TimelinePlayer : public Component {
 public:
  TimelineWrap wrapMode = TimelineWrap::None;
  // Real frame time instead of scaled (the reward screen plays while the game may be slowed).
  bool useUnscaledTime = false;
  bool playOnAwake = false;
  // Called with each event's name as the time passes it, in time order.
  std::function<void(std::string_view)> onEvent;

  void SetTimeline(Timeline timeline);
  const Timeline& timeline() const { return *timeline_; }

  // Plays on from the current time and applies its state at once; nothing when already playing.
  void Play();
  // Stops where it is.
  void Pause();
  // Stops and goes back to time 0 without touching the targets.
  void Stop();
  // Back to time 0 and applies that state; keeps playing if it was.
  void Rewind();
  // Jumps to a time (clamped to the duration) without applying it or firing events on the way.
  void SetTime(float seconds);
  // Applies the state at the current time without advancing it.
  void Evaluate();

  float currentTime() const { return time_; }
  float duration() const { return length_; }
  bool playing() const { return playing_; }

  void Awake() override;
  void Update() override;

 private:
  void Advance(float dt);
  // Fires the events in (from, to], or [from, to] when inclusive; false when a handler moved the time.
  bool FireEvents(float from, float to, bool inclusive);

  std::shared_ptr<const Timeline> timeline_ = std::make_shared<const Timeline>();
  float length_ = 0.0f;  // the timeline's Length(), fixed once it is set
  float time_ = 0.0f;
  bool playing_ = false;
  bool includeStart_ = true;  // events at exactly the current time are still due
  uint64_t jumps_ = 0;        // counts jumps of the time, so handlers that jump stop the old pass
};

}  // namespace zz
