#pragma once
// Plays an animation set on the Sprite (or interface image) of its object: one current state at a time, advanced by frame
// time × speed in the late frame call (after every Update, so parameters and Play calls made this frame
// count), with transitions driven by bool and int parameters.
//
// Timing: a state starts at time 0 in the frame it is entered and advances from the next frame on.
// NormalizedTime is time / clip length: looping states keep counting past 1 (2.5 = halfway through the
// third pass; below 0 when playing backwards), one-shot states stop at 1 and hold their last frame.
// Transitions are checked once per frame, "any" transitions first, then the current state's, in set
// order; an "any" transition never re-enters the state already playing. An exit time e < 1 on a looping
// state is reached each pass when the time crosses e, e + 1, ...; otherwise when NormalizedTime >= e.
//
// Disabling the component keeps its frame on the sprite. Deactivating the object resets the state
// machine (default state, parameters back to their defaults) unless keepStateOnDeactivate is set, so
// pooled effects start over when shown again.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animation_set.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace zz {

class UiImage;

class Animator : public Component {
 public:
  // Playback speed; 0 freezes, negative plays backwards (frame events fire only forwards).
  float speed = 1.0f;
  // Real frame time instead of scaled (interface animations that run while the game is paused).
  bool useUnscaledTime = false;
  bool keepStateOnDeactivate = false;
  // Called with each frame event's name as its frame is reached (once per pass).
  std::function<void(std::string_view)> onEvent;
  // Where frames go; when empty, the picture of the Sprite on this object, or else of its UiImage.
  std::function<void(const std::string&)> pictureSetter;

  // Swaps the whole set: the state of the same name keeps playing at the same normalized time if the
  // new set has it, else the new default state starts. Giving the set already held changes nothing.
  void SetSet(std::shared_ptr<const AnimationSet> set);
  void SetSet(const AnimationSet& set);
  // A set of the world's AnimationLibrary (read from data/anim/<name>.json on first use).
  void SetSet(std::string_view name);
  const std::shared_ptr<const AnimationSet>& set() const { return set_; }
  const std::string& setName() const;

  // Starts a state; when it already plays it goes on unless restart is set. An unknown state is
  // logged once and the current state keeps playing.
  void Play(std::string_view state, bool restart = false);
  // Starts (or restarts) a state at a normalized time, e.g. a random point of a loop.
  void PlayAt(std::string_view state, float normalizedTime);
  // Resets the state machine: parameters to their defaults and the default state from its start.
  void Restart();

  // Empty when nothing plays.
  const std::string& CurrentState() const;
  bool IsPlaying(std::string_view state) const;
  // Seconds the current state takes for one pass at the current speed: frames / rate / |speed ×
  // state speed|; infinite while frozen, 0 when nothing plays.
  float StateLength() const;
  // Seconds of one pass of the current state's clip, or of the named clip of the set, at speed 1.
  float ClipLength() const;
  float ClipLength(std::string_view clip) const;
  float NormalizedTime() const;
  // Index into the current state's frames; -1 when nothing plays.
  int CurrentFrame() const;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInt(std::string_view name, int value);
  int GetInt(std::string_view name) const;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  const AnimationState* Current() const;
  bool CanPlay(std::string_view state) const;  // logs once why not
  // Enters the named state at a clip time; false (logged once) when the set lacks it, which leaves
  // nothing playing.
  bool Enter(std::string_view state, float normalizedTime);
  void EnterDefault();
  void Step(float dt);
  // Fires the events of frame counters (from, to]; false when a callback changed the state or set.
  bool FireFrames(const AnimationState& s, int64_t from, int64_t to, bool endOfPass);
  bool FireEventsOf(const AnimationState& s, int frame);
  bool CheckTransitions(double prevNormalized, double normalized);
  bool ConditionsHold(const AnimationTransition& t) const;
  bool ExitReached(const AnimationTransition& t, const AnimationState& s, double prev, double now) const;
  void ApplyPicture();
  void LogOnce(const std::string& message) const;
  void WarnKindMismatch(std::string_view name, AnimationParameter::Kind used) const;

  std::shared_ptr<const AnimationSet> set_;
  int stateIndex_ = -1;
  double time_ = 0.0;         // seconds into the current clip (already scaled by speed)
  bool entryPending_ = false;  // entered, its first frame's events not fired yet
  bool inclusiveStart_ = false;  // exit times may be met at exactly the entry time
  bool begun_ = false;           // the default state has been entered once
  uint64_t serial_ = 0;          // counts state entries, so callbacks that play something stop old work
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> ints_;
  Ref<Sprite> sprite_;
  Ref<UiImage> image_;
};

}  // namespace zz
