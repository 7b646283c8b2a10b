/*
 * Runs one animation state at a time on a game object and shows its current frame. LateUpdate
 * hands the frame's delta to Step, which fires the entry frame's events or moves time_ and fires
 * the frames passed, then checks transitions and finally writes the picture. Frame index,
 * normalized time and exit marks are derived from time_, so playing a state comes down to Enter
 * setting it. Event handlers may play another state or swap the set in the middle of a step;
 * serial_ and the set pointer reveal that, and the step then stops.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/anim/animation_library.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_image.h"

namespace zz {

namespace {

const std::string kNone;

// Frames reached by a clip time. The small bias keeps float drift (six steps of 1/60 s summing to a
// hair under 0.1 s) from showing a frame one step late.
int64_t FrameCounter(double time, float rate) {
  if (!(rate > 0.0f)) return 0;
  double k = std::floor(time * rate + 1e-5);
  return static_cast<int64_t>(std::clamp(k, -1e15, 1e15));
}

// % takes the sign of the left operand, so a counter below zero needs the second step: k = -1 with
// n = 4 gives -1, then 3, the last frame. n must not be 0; callers return early for states without
// frames.
int64_t Wrap(int64_t k, int64_t n) { return ((k % n) + n) % n; }

}  // namespace

// ---- set ---------------------------------------------------------------------------------------

void Animator::SetSet(std::shared_ptr<const AnimationSet> set) {
  if (set == set_) return;
  // A copy, since CurrentState returns a reference into the set that may be freed below. The
  // normalized time is read first too, as it depends on the old clip's length.
  const std::string keep = CurrentState();
  const double normalized = NormalizedTime();
  set_ = std::move(set);
  stateIndex_ = -1;
  const AnimationState* same = (!keep.empty() && set_) ? set_->FindState(keep) : nullptr;
  if (same) {
    stateIndex_ = static_cast<int>(same - set_->states.data());
    // Progress carries over as a share of the clip: 0.3 s into a 0.6 s clip is 0.5, which becomes
    // 0.4 s in a 0.8 s clip. serial_ and entryPending_ stay as they are, because the state counts
    // as continued.
    time_ = normalized * same->ClipLength();
    if (!same->loop) time_ = std::clamp(time_, 0.0, static_cast<double>(same->ClipLength()));
  } else {
    EnterDefault();
  }
  if (isActiveAndEnabled()) ApplyPicture();
}

void Animator::SetSet(const AnimationSet& set) {
  if (set_ && *set_ == set) return;
  SetSet(std::make_shared<const AnimationSet>(set));
}

void Animator::SetSet(std::string_view name) { SetSet(AnimationLibrary::Of(world()).Get(name)); }

const std::string& Animator::setName() const { return set_ ? set_->name : kNone; }

// ---- playing -----------------------------------------------------------------------------------

void Animator::Play(std::string_view state, bool restart) {
  if (!CanPlay(state)) return;
  // Set even when the state already plays, so Awake does not replace an earlier Play with the
  // default state.
  begun_ = true;
  if (!restart && IsPlaying(state)) return;
  Enter(state, 0.0f);
  if (isActiveAndEnabled()) ApplyPicture();
}

void Animator::PlayAt(std::string_view state, float normalizedTime) {
  if (!CanPlay(state)) return;
  begun_ = true;
  // Values outside 0..1 are legal: 1.25 starts a looping state a quarter into its second pass,
  // while Enter clamps a one-shot state to its end.
  Enter(state, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
  if (isActiveAndEnabled()) ApplyPicture();
}

bool Animator::CanPlay(std::string_view state) const {
  if (!set_) {
    LogOnce("animator on '" + gameObject().name() + "' has no animation set to play '" + std::string(state) + "'");
    return false;
  }
  if (!set_->FindState(state)) {
    LogOnce("animation set '" + setName() + "' has no state '" + std::string(state) + "' to play");
    return false;
  }
  return true;
}

void Animator::Restart() {
  bools_.clear();
  ints_.clear();
  EnterDefault();
  if (isActiveAndEnabled()) ApplyPicture();
}

const AnimationState* Animator::Current() const {
  if (!set_ || stateIndex_ < 0 || stateIndex_ >= static_cast<int>(set_->states.size())) return nullptr;
  return &set_->states[static_cast<size_t>(stateIndex_)];
}

const std::string& Animator::CurrentState() const {
  const AnimationState* s = Current();
  return s ? s->name : kNone;
}

bool Animator::IsPlaying(std::string_view state) const {
  const AnimationState* s = Current();
  return s && s->name == state;
}

float Animator::StateLength() const {
  const AnimationState* s = Current();
  if (!s) return 0.0f;
  float rate = std::fabs(speed * s->speed);
  if (!(rate > 0.0f)) return std::numeric_limits<float>::infinity();
  return s->ClipLength() / rate;
}

float Animator::ClipLength() const {
  const AnimationState* s = Current();
  return s ? s->ClipLength() : 0.0f;
}

float Animator::ClipLength(std::string_view clip) const {
  const AnimationState* s = set_ ? set_->FindClip(clip) : nullptr;
  if (!s) {
    LogOnce("animation set '" + setName() + "' has no clip '" + std::string(clip) + "'");
    return 0.0f;
  }
  return s->ClipLength();
}

float Animator::NormalizedTime() const {
  const AnimationState* s = Current();
  if (!s) return 0.0f;
  float length = s->ClipLength();
  return length > 0.0f ? static_cast<float>(time_ / length) : 0.0f;
}

int Animator::CurrentFrame() const {
  const AnimationState* s = Current();
  if (!s || s->frames.empty()) return -1;
  const auto n = static_cast<int64_t>(s->frames.size());
  int64_t k = FrameCounter(time_, s->rate);
  // At the end of a one-shot clip of 4 frames the counter is 4, so the clamp holds frame 3; a
  // looping state wraps to 0.
  return static_cast<int>(s->loop ? Wrap(k, n) : std::clamp<int64_t>(k, 0, n - 1));
}

// ---- parameters --------------------------------------------------------------------------------

void Animator::SetBool(std::string_view name, bool value) {
  WarnKindMismatch(name, AnimationParameter::Kind::Bool);
  if (auto it = bools_.find(name); it != bools_.end())
    it->second = value;
  else
    bools_.emplace(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
  if (auto it = bools_.find(name); it != bools_.end()) return it->second;
  const AnimationParameter* p = set_ ? set_->FindParameter(name) : nullptr;
  return p && p->kind == AnimationParameter::Kind::Bool && p->defaultValue != 0;
}

void Animator::SetInt(std::string_view name, int value) {
  WarnKindMismatch(name, AnimationParameter::Kind::Int);
  if (auto it = ints_.find(name); it != ints_.end())
    it->second = value;
  else
    ints_.emplace(std::string(name), value);
}

int Animator::GetInt(std::string_view name) const {
  if (auto it = ints_.find(name); it != ints_.end()) return it->second;
  const AnimationParameter* p = set_ ? set_->FindParameter(name) : nullptr;
  return p && p->kind == AnimationParameter::Kind::Int ? p->defaultValue : 0;
}

void Animator::WarnKindMismatch(std::string_view name, AnimationParameter::Kind used) const {
  const AnimationParameter* p = set_ ? set_->FindParameter(name) : nullptr;
  if (!p || p->kind == used) return;
  LogOnce("animation set '" + setName() + "': parameter '" + std::string(name) + "' is " +
          (p->kind == AnimationParameter::Kind::Bool ? "a bool, not an int" : "an int, not a bool"));
}

// ---- lifecycle ---------------------------------------------------------------------------------

void Animator::Awake() {
  if (!begun_) EnterDefault();
}

void Animator::OnEnable() { ApplyPicture(); }

void Animator::LateUpdate() { Step(useUnscaledTime ? time().unscaledDeltaTime() : time().deltaTime()); }

void Animator::OnDisable() {
  if (keepStateOnDeactivate) return;
  const GameObject& o = gameObject();
  if (o.activeInHierarchy() || o.pendingRemoval()) return;  // only a hidden object starts over
  bools_.clear();
  ints_.clear();
  EnterDefault();
}

// ---- internals ---------------------------------------------------------------------------------

bool Animator::Enter(std::string_view state, float normalizedTime) {
  const AnimationState* s = set_ ? set_->FindState(state) : nullptr;
  // Counts failed entries too, since these also end the state a running event loop belongs to.
  ++serial_;
  entryPending_ = false;
  if (!s) {
    stateIndex_ = -1;
    LogOnce("animation set '" + setName() + "' names missing state '" + std::string(state) + "'; nothing plays");
    return false;
  }
  stateIndex_ = static_cast<int>(s - set_->states.data());
  const double length = s->ClipLength();
  time_ = normalizedTime * length;
  if (!s->loop) time_ = std::clamp(time_, 0.0, length);
  // Events wait for Step, so Play does not run onEvent from inside the caller's code.
  entryPending_ = true;
  inclusiveStart_ = true;
  world().trace().Emit("anim", {{"object", gameObject().name()}, {"state", s->name}});
  return true;
}

void Animator::EnterDefault() {
  begun_ = true;
  if (!set_ || set_->empty()) {  // an empty set was reported where it was read
    ++serial_;
    stateIndex_ = -1;
    entryPending_ = false;
    return;
  }
  Enter(set_->defaultState, 0.0f);
}

void Animator::Step(float dt) {
  if (!Current()) return;
  const std::shared_ptr<const AnimationSet> keep = set_;  // callbacks may swap the set
  const AnimationState& s = *Current();
  const uint64_t serial = serial_;
  // serial_ catches a new state; the pointer catches SetSet, which can carry the same state on
  // without raising serial_.
  auto changed = [&] { return serial != serial_ || keep != set_; };

  double before = NormalizedTime();
  // The entry step spends no time: it fires the events of the frame the state starts on, and time
  // moves from the next step.
  if (entryPending_) {
    entryPending_ = false;
    if (!FireEventsOf(s, CurrentFrame())) return;
  } else {
    const double step = static_cast<double>(dt) * speed * s.speed;
    if (std::isfinite(step) && step != 0.0) {
      const double from = time_;
      const double length = s.ClipLength();
      time_ += step;
      if (!s.loop) time_ = std::clamp(time_, 0.0, length);
      if (step > 0.0 && !s.events.empty()) {
        int64_t k0 = FrameCounter(from, s.rate), k1 = FrameCounter(time_, s.rate);
        bool end = false;
        if (!s.loop) {
          const auto last = static_cast<int64_t>(s.frames.size()) - 1;
          // At the end of a one-shot clip the counter equals the frame count, which FireFrames
          // would wrap to frame 0. With 2 frames at rate 10, going from 0.15 s to 0.2 s gives 1
          // and 2; the cap makes both 1, so just the end event fires.
          k0 = std::min(k0, last);
          k1 = std::min(k1, last);
          end = from < length && time_ >= length;
        }
        if (!FireFrames(s, k0, k1, end)) return;
      }
    }
  }
  if (changed()) return;

  if (CheckTransitions(before, NormalizedTime())) {
    // The new state starts in this frame, as if played.
    if (const AnimationState* next = Current(); next && entryPending_) {
      entryPending_ = false;
      const std::shared_ptr<const AnimationSet> hold = set_;
      if (!FireEventsOf(*next, CurrentFrame())) return;
    }
  }
  ApplyPicture();
}

bool Animator::FireFrames(const AnimationState& s, int64_t from, int64_t to, bool endOfPass) {
  const auto n = static_cast<int64_t>(s.frames.size());
  if (n == 0) return true;
  // With n = 4, a step from 3 to 13 starts at 9 instead and fires frames 2, 3, 0 and 1.
  from = std::max(from, to - n);  // a huge step fires each frame once, not once per skipped pass
  for (int64_t k = from + 1; k <= to; ++k) {
    const int frame = static_cast<int>(Wrap(k, n));
    // Passing into frame 0 of a loop ends the pass before it, so events at index n go first.
    if (s.loop && frame == 0 && !FireEventsOf(s, static_cast<int>(n))) return false;
    if (!FireEventsOf(s, frame)) return false;
  }
  if (endOfPass && !FireEventsOf(s, static_cast<int>(n))) return false;
  return true;
}

bool Animator::FireEventsOf(const AnimationState& s, int frame) {
  if (s.events.empty() || !onEvent) return true;
  const uint64_t serial = serial_;
  // A plain pointer is enough for the comparison: Step holds a shared reference, so the old set's
  // address cannot be reused meanwhile, and s stays valid.
  const AnimationSet* set = set_.get();
  for (const auto& e : s.events) {
    if (e.frame != frame) continue;
    // A copy, so a handler that replaces onEvent does not destroy the function it runs in.
    auto handler = onEvent;
    if (handler) handler(e.name);
    if (serial != serial_ || set != set_.get()) return false;
  }
  return true;
}

bool Animator::CheckTransitions(double prevNormalized, double normalized) {
  const AnimationState* s = Current();
  if (!s || set_->transitions.empty()) {
    inclusiveStart_ = false;
    return false;
  }
  // Pass 0 takes the "any" transitions, pass 1 those of the current state. The first match ends
  // the call, so a chain of states moves one link per step.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : set_->transitions) {
      const bool any = t.from == AnimationTransition::kAny;
      if (pass == 0 ? !any : (any || t.from != s->name)) continue;
      if (any && t.to == s->name) continue;
      if (!ConditionsHold(t)) continue;
      if (t.exitTime && !ExitReached(t, *s, prevNormalized, normalized)) continue;
      const std::string to = t.to;
      Enter(to, 0.0f);  // sets inclusiveStart_ for the new state
      return true;
    }
  }
  // The entry time counts as reachable for one check; kept longer, a mark the last step ended on
  // could be met twice.
  inclusiveStart_ = false;
  return false;
}

bool Animator::ConditionsHold(const AnimationTransition& t) const {
  for (const auto& c : t.conditions) {
    bool ok = false;
    switch (c.op) {
      case ConditionOp::True: ok = GetBool(c.parameter); break;
      case ConditionOp::False: ok = !GetBool(c.parameter); break;
      case ConditionOp::Equals: ok = GetInt(c.parameter) == c.value; break;
      case ConditionOp::NotEquals: ok = GetInt(c.parameter) != c.value; break;
      case ConditionOp::Greater: ok = GetInt(c.parameter) > c.value; break;
      case ConditionOp::Less: ok = GetInt(c.parameter) < c.value; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::ExitReached(const AnimationTransition& t, const AnimationState& s, double prev, double now) const {
  constexpr double kEps = 1e-6;
  const double e = *t.exitTime;
  // One-shot time stops at 1, so an exit time of 1.5 is met at the end instead of being out of
  // reach.
  if (!s.loop) return now >= std::min(e, 1.0) - kEps;
  if (e >= 1.0) return now >= e - kEps;
  // Each pass: the latest mark e + k at or below the newer end must lie inside this frame's span.
  const double lo = std::min(prev, now), hi = std::max(prev, now);
  // With e = 0.25, going from 1.2 to 1.3 gives mark 1.25, above 1.2, so the exit is reached. The
  // next step, from 1.3 to 1.4, gives 1.25 again, which now lies behind.
  const double mark = e + std::floor(hi - e + kEps);
  // Inclusive right after entry, so an exit time of 0 is met at time 0.
  return inclusiveStart_ ? mark >= lo - kEps : mark > lo + kEps;
}

void Animator::ApplyPicture() {
  const AnimationState* s = Current();
  if (!s || s->frames.empty()) return;
  const std::string& picture = s->frames[static_cast<size_t>(CurrentFrame())];
  if (pictureSetter) {
    pictureSetter(picture);
    return;
  }
  Sprite* sprite = sprite_.get();
  // Looked up again while the reference yields null, which also covers a Sprite added later.
  if (!sprite) {
    sprite_ = gameObject().GetComponent<Sprite>();
    sprite = sprite_.get();
  }
  if (sprite) {
    if (sprite->picture != picture) sprite->picture = picture;
    return;
  }
  // Interface icons animate their image the same way.
  UiImage* image = image_.get();
  if (!image) {
    image_ = gameObject().GetComponent<UiImage>();
    image = image_.get();
  }
  if (image) {
    if (image->picture != picture) image->picture = picture;
    return;
  }
  LogOnce("animator on '" + gameObject().name() + "' has no Sprite or image to show its frames");
}

void Animator::LogOnce(const std::string& message) const { world().log().Once(LogLevel::Warning, message); }

}  // namespace zz
